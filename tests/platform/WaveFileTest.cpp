/*
 * Puts wave files together in memory and checks which of them ParseWave accepts and what it
 * reports about them. Format or Extensible makes the body of a format chunk, Chunk adds the id and
 * size, and Riff wraps the chunks into a file; Little writes the numbers for all of them. A last
 * test reads the program's own sound files from disk through ReadWaveFile.
 */
#include "platform/WaveFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace velmora::platform {
namespace {

// Writes the lowest byte first, as RIFF does: 22050 is 0x5622 and becomes 22 56.
std::string Little(uint32_t value, int size)
{
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The size in the header is the body's own unless "claimed" gives a false one. A body of odd
// length gets a padding byte that the size doesn't count: "abc" claims 3 but takes up 4, and a
// reader that forgets this misses the next chunk.
std::string Chunk(const std::string& id, const std::string& body, uint32_t claimed = UINT32_MAX)
{
    std::string chunk =
        id + Little(claimed == UINT32_MAX ? static_cast<uint32_t>(body.size()) : claimed, 4) + body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

// The 16 bytes of a plain format. A frame is one sample for each channel: 16-bit stereo has frames
// of 4 bytes, so 22050 Hz makes 88200 bytes a second.
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    const uint32_t frame = channels * bits / 8u;
    return Little(tag, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * frame, 4) +
           Little(frame, 2) + Little(bits, 2);
}

// The tag 0xFFFE says that the real one comes later, here as the first two bytes of a 16-byte id.
// The 22 counts what follows it: 2 + 4 + 16 bytes, 40 in all with the plain format.
std::string Extensible(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    return Format(0xFFFE, channels, rate, bits) + Little(22, 2) + Little(bits, 2) + Little(0, 4) +
           Little(subTag, 2) + std::string(14, '\x10');
}

std::string Riff(const std::string& chunks)
{
    // The size leaves out the 8 bytes of "RIFF" and the size itself but includes "WAVE", hence the
    // 4.
    return "RIFF" + Little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

TEST(WaveFile, ReadsThePcmOfEveryFormatThatPlaysAndNothingElse)
{
    using Sample = WaveSound::Sample;
    const std::string samples = "0123456789ab";  // 12 bytes
    // The defaults describe 12 bytes of 16-bit mono, so a row gives only what differs, and refused
    // rows give nothing more.
    struct Case {
        const char* what;
        std::string file;
        bool sound;
        Sample sample = Sample::Int16;
        int channels = 1;
        std::size_t bytes = 12;
    };
    // Only whole frames count: 14 bytes of 16-bit stereo make three frames of 4, so 12 bytes
    // remain. The short formats are cut just before a field that is needed, at 14 bytes before the
    // bit depth and at 24 before the real tag. Data that claims more than the file holds is
    // refused, not shortened.
    const Case cases[] = {
        {"16-bit mono", Riff(Chunk("fmt ", Format(1, 1, 22050, 16)) + Chunk("data", samples)), true},
        {"8-bit stereo", Riff(Chunk("fmt ", Format(1, 2, 8000, 8)) + Chunk("data", samples)), true,
         Sample::UInt8, 2},
        {"32-bit integers", Riff(Chunk("fmt ", Format(1, 1, 48000, 32)) + Chunk("data", samples)), true,
         Sample::Int32},
        {"float", Riff(Chunk("fmt ", Format(3, 1, 44100, 32)) + Chunk("data", samples)), true, Sample::Float},
        {"extensible float",
         Riff(Chunk("fmt ", Extensible(3, 2, 44100, 32)) + Chunk("data", samples + "cdef")), true,
         Sample::Float, 2, 16},
        {"other chunks first, one of odd size",
         Riff(Chunk("LIST", "abc") + Chunk("fmt ", Format(1, 1, 22050, 16)) + Chunk("data", samples)), true},
        {"a broken-off last frame is left out",
         Riff(Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", samples + "cd")), true, Sample::Int16, 2,
         12},
        {"data before the format", Riff(Chunk("data", samples) + Chunk("fmt ", Format(1, 1, 22050, 16))),
         true},
        {"ADPCM", Riff(Chunk("fmt ", Format(2, 1, 22050, 4)) + Chunk("data", samples)), false},
        {"24 bits", Riff(Chunk("fmt ", Format(1, 1, 22050, 24)) + Chunk("data", samples)), false},
        {"no channels", Riff(Chunk("fmt ", Format(1, 0, 22050, 16)) + Chunk("data", samples)), false},
        {"nine channels", Riff(Chunk("fmt ", Format(1, 9, 22050, 16)) + Chunk("data", samples)), false},
        {"no rate", Riff(Chunk("fmt ", Format(1, 1, 0, 16)) + Chunk("data", samples)), false},
        {"a short format",
         Riff(Chunk("fmt ", Format(1, 1, 22050, 16).substr(0, 14)) + Chunk("data", samples)), false},
        {"a short extensible format",
         Riff(Chunk("fmt ", Extensible(1, 1, 22050, 16).substr(0, 24)) + Chunk("data", samples)), false},
        {"no format", Riff(Chunk("data", samples)), false},
        {"no data", Riff(Chunk("fmt ", Format(1, 1, 22050, 16))), false},
        {"data larger than the file",
         Riff(Chunk("fmt ", Format(1, 1, 22050, 16)) + Chunk("data", samples, 0xFFFFFFF0u)), false},
        {"no RIFF", "RIFX" + Riff(Chunk("fmt ", Format(1, 1, 22050, 16))).substr(4), false},
        {"RIFF but not a sound", "RIFF but not a sound", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sound = ParseWave(c.file);
        // Stops the test on a mismatch, since the checks below read through the optional.
        ASSERT_EQ(sound.has_value(), c.sound);
        if (!sound)
            continue;
        EXPECT_EQ(sound->sample, c.sample);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->samples.size(), c.bytes);
    }
}

TEST(WaveFile, TheShippedSoundsAre16BitMonoAt22050Hz)
{
    for (const char* name : {"Tremors.wav", "Event.wav", "Receive.wav"}) {
        SCOPED_TRACE(name);
        const auto sound = ReadWaveFile(std::string(VELMORA_SOURCE_DIR) + "/data/" + name);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->sampleRate, 22050);
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->sample, WaveSound::Sample::Int16);
        // At 2 bytes a sample this is a little over a fifth of a second, enough to tell a real
        // sound from a nearly empty one.
        EXPECT_GT(sound->samples.size(), 10000u);
    }
    // A file that doesn't exist gives an empty result, just like one that can't be parsed.
    EXPECT_FALSE(ReadWaveFile(std::string(VELMORA_SOURCE_DIR) + "/data/NoSuch.wav").has_value());
}

}  // namespace
}  // namespace velmora::platform
