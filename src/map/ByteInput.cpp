/*
 * Offsets are checked against what a long can hold, so the sum handed to fseek cannot overflow.
 */
#include "map/ByteInput.h"

#include <limits>

namespace velmora {

bool ByteInput::SeekFromStart(int64_t start, uint64_t offset)
{
    if (start < 0 || offset > static_cast<uint64_t>(std::numeric_limits<long>::max() - start))
        return false;
    return std::fseek(file_, static_cast<long>(start + static_cast<int64_t>(offset)), SEEK_SET) == 0;
}

uint64_t ByteInput::Remaining()
{
    const long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file_);
    // Puts the position back, so that measuring does not disturb the next read.
    std::fseek(file_, here, SEEK_SET);
    return end > here ? static_cast<uint64_t>(end - here) : 0;
}

}  // namespace velmora
