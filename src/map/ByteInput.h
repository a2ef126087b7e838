#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace velmora {

// Reads a picture file from its current position; every read says whether
// the bytes were there, so a short file can never be read past its end.
class ByteInput {
public:
    explicit ByteInput(std::FILE* file) : file_(file) {}

    bool Read(void* target, size_t count) { return std::fread(target, 1, count, file_) == count; }
    int Byte() { return std::getc(file_); }  // EOF at the end
    // Moves to an offset from where the picture started.
    bool SeekFromStart(int64_t start, uint64_t offset);
    int64_t Position() const { return std::ftell(file_); }
    // Bytes from the current position to the end of the file.
    uint64_t Remaining();

private:
    std::FILE* file_;
};

inline uint16_t LittleEndian16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t LittleEndian32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

}  // namespace velmora
