/*
 * Turns a size and depth into one block holding all padded rows, and sets the matching header
 * fields only once the memory is there.
 */
#include "map/DibPicture.h"

#include <new>

namespace velmora {

bool DibPicture::Allocate(int32_t width, int32_t height, uint16_t bitCount, bool zeroed)
{
    // The old rows go first, so a refused size leaves the picture empty.
    pixels_.reset();
    stride_ = 0;
    if (width <= 0 || height <= 0)
        return false;
    // Five pixels at 24 bits are 120 bits, rounded up to 16 bytes.
    const uint64_t stride = StrideFor(width, bitCount);
    // Up to 32 bits a pixel, this product stays below 2^64.
    const uint64_t bytes = stride * static_cast<uint64_t>(height);
    if (bytes > kMaxPixelBytes)
        return false;
    // The slack lets Draw read any 24-bit pixel as one 4-byte word.
    const uint64_t allocated = bytes + kSlackBytes;
    uint8_t* block = zeroed ? new (std::nothrow) uint8_t[allocated]() : new (std::nothrow) uint8_t[allocated];
    if (!block)
        return false;
    if (!zeroed)
        block[allocated - 1] = block[allocated - 2] = block[allocated - 3] = block[allocated - 4] = 0;
    pixels_.reset(block);
    stride_ = static_cast<size_t>(stride);
    header.size = 40;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = bitCount;
    header.sizeImage = static_cast<uint32_t>(bytes);
    return true;
}

}  // namespace velmora
