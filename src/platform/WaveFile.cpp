#include "platform/WaveFile.h"

#include "platform/LockedFile.h"

#include <cstdint>

namespace velmora::platform {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Little(std::string_view bytes, std::size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The kind of sample of a "fmt " chunk, if it is one that plays.
std::optional<WaveSound::Sample> SampleOf(std::string_view format)
{
    if (format.size() < 16)
        return std::nullopt;
    uint16_t tag = static_cast<uint16_t>(Little(format, 0, 2));
    const uint32_t bits = Little(format, 14, 2);
    if (tag == kFormatExtensible) {
        if (format.size() < 26)  // the sub-format's tag starts at byte 24
            return std::nullopt;
        tag = static_cast<uint16_t>(Little(format, 24, 2));
    }
    if (tag == kFormatPcm && bits == 8)
        return WaveSound::Sample::UInt8;
    if (tag == kFormatPcm && bits == 16)
        return WaveSound::Sample::Int16;
    if (tag == kFormatPcm && bits == 32)
        return WaveSound::Sample::Int32;
    if (tag == kFormatFloat && bits == 32)
        return WaveSound::Sample::Float;
    return std::nullopt;
}

}  // namespace

std::optional<WaveSound> ParseWave(std::string_view file)
{
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WaveSound> sound;
    std::string_view data;
    bool haveData = false;
    // Chunks: a four-letter id, a 32-bit size, the bytes, a pad byte after an odd size.
    for (std::size_t at = 12; file.size() - at >= 8;) {
        const std::string_view id = file.substr(at, 4);
        const std::size_t size = Little(file, at + 4, 4);
        at += 8;
        if (size > file.size() - at)
            return std::nullopt;
        const std::string_view body = file.substr(at, size);
        if (id == "fmt ") {
            const auto sample = SampleOf(body);
            const uint32_t channels = Little(body, 2, 2);
            const uint32_t rate = sample ? Little(body, 4, 4) : 0;
            if (!sample || channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
                return std::nullopt;
            sound = WaveSound{static_cast<int>(rate), static_cast<int>(channels), *sample, {}};
        } else if (id == "data") {
            data = body;
            haveData = true;
        }
        at += size + (size & 1);
        if (at > file.size())
            break;
    }
    if (!sound || !haveData)
        return std::nullopt;
    const std::size_t sampleBytes = sound->sample == WaveSound::Sample::UInt8   ? 1
                                    : sound->sample == WaveSound::Sample::Int16 ? 2
                                                                                : 4;
    const std::size_t frame = sampleBytes * static_cast<std::size_t>(sound->channels);
    sound->samples = std::string(data.substr(0, data.size() - data.size() % frame));
    return sound;
}

std::optional<WaveSound> ReadWaveFile(const std::string& path)
{
    const FileContent content = ReadWholeFile(path, kMaxWaveFileBytes);
    if (content.status != FileReadStatus::Ok)
        return std::nullopt;
    return ParseWave(content.bytes);
}

}  // namespace velmora::platform
