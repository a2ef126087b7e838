#pragma once

#include <malloc.h>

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

// A value of this process's status, in kilobytes.
inline long StatusKilobytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == name) {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// Peak resident memory of this process, in kilobytes.
inline long PeakResidentKilobytes()
{
    return StatusKilobytes("VmHWM:");
}

// Sets the peak to what the process holds now, so that the growth of what
// follows shows even below an earlier peak; that memory, in kilobytes. Freed
// memory the allocator still holds is given back first: what follows would
// otherwise reuse it unseen.
inline long ResetPeakResident()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKilobytes("VmRSS:");
}

}  // namespace velmora::test
