#pragma once

#include <fstream>
#include <string>

namespace velmora::test {

// AddressSanitizer keeps freed blocks in quarantine, so there the peak
// counts memory that was long given back.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeakMemoryIsMeaningful = false;
#else
inline constexpr bool kPeakMemoryIsMeaningful = true;
#endif

// Peak resident memory of this process, in kilobytes.
inline long PeakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

}  // namespace velmora::test
