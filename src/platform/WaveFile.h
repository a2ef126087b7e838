#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// The PCM samples of a RIFF WAVE file, as a sound output plays them.
struct WaveSound {
    enum class Sample { UInt8, Int16, Int32, Float };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::Int16;
    std::string samples;  // interleaved, little-endian, whole frames only
};

// Sound files are small; a larger file is no sound of ours.
inline constexpr std::size_t kMaxWaveFileBytes = 64u << 20;

// The sound in the bytes of a WAVE file: integer PCM of 8, 16 or 32 bits or
// 32-bit float (plain or in the extensible form), 1 to 8 channels. Nothing for
// any other file, and for a file whose chunks do not fit in it.
std::optional<WaveSound> ParseWave(std::string_view file);

// ParseWave of a regular file of at most kMaxWaveFileBytes.
std::optional<WaveSound> ReadWaveFile(const std::string& path);

}  // namespace velmora::platform
