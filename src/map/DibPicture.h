#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace velmora {

// The fields of a Windows BITMAPINFOHEADER.
struct BitmapInfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;  // positive: bottom row first
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

inline constexpr uint32_t kBiRgb = 0;
inline constexpr uint32_t kBiBitfields = 3;

// One colour table entry as a DIB holds it.
struct DibColour {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;

    bool operator==(const DibColour&) const = default;
};

using ColourTable = std::array<DibColour, 256>;

// A device-independent bitmap: header, optional colour table, pixel rows bottom
// row first, each row padded to a multiple of 4 bytes. 16- and 32-bit pictures
// carry the red, green and blue masks of their pixels.
class DibPicture {
public:
    // Pictures larger than this are refused as if memory had run out: a few
    // header bytes must not be able to claim gigabytes. The world map needs 39 MB.
#ifdef VELMORA_FUZZ_PICTURE_LIMIT_MIB
    static constexpr uint64_t kMaxPixelBytes = uint64_t{VELMORA_FUZZ_PICTURE_LIMIT_MIB} << 20;
#else
    static constexpr uint64_t kMaxPixelBytes = uint64_t{256} << 20;
#endif
    // Bytes allocated past the last row.
    static constexpr uint64_t kSlackBytes = 4;

    static uint64_t StrideFor(int64_t width, int bitCount)
    {
        return ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    }

    // Sizes the header and allocates the pixel rows; zeroed when asked (else the
    // caller writes every byte). False when too large or out of memory.
    bool Allocate(int32_t width, int32_t height, uint16_t bitCount, bool zeroed);

    BitmapInfoHeader header;
    ColourTable colours{};
    bool hasColourTable = false;
    std::array<uint32_t, 3> masks{};  // red, green, blue for 16 and 32 bits

    uint8_t* Row(int32_t fromBottom) { return pixels_.get() + static_cast<size_t>(fromBottom) * stride_; }
    const uint8_t* Row(int32_t fromBottom) const
    {
        return pixels_.get() + static_cast<size_t>(fromBottom) * stride_;
    }
    const uint8_t* Pixels() const { return pixels_.get(); }
    size_t Stride() const { return stride_; }
    bool IsEmpty() const { return !pixels_; }

private:
    std::unique_ptr<uint8_t[]> pixels_;
    size_t stride_ = 0;
};

}  // namespace velmora
