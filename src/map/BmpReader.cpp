/*
 * Reads a BMP picture from an open file into a DibPicture with bottom-up rows. It checks the
 * headers, reads masks and colour table, and limits the pixel size before it allocates anything.
 * Plain rows are then read straight into place, while run-length codes are expanded into the same
 * layout. The final header, masks and colours are set last, and a failure on the way returns its
 * status at once.
 */
#include "map/BmpReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "map/ByteInput.h"
#include "map/ImageStatus.h"

namespace velmora {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kLargestHeaderBytes = 124;  // BITMAPV5HEADER
constexpr size_t kMaskBytes = 12;

// Picks each field by its offset, so that neither the struct's padding nor the machine's byte
// order matters. Needs 40 readable bytes.
BitmapInfoHeader ParseInfoHeader(const uint8_t* b)
{
    BitmapInfoHeader h;
    h.size = LittleEndian32(b);
    h.width = static_cast<int32_t>(LittleEndian32(b + 4));
    h.height = static_cast<int32_t>(LittleEndian32(b + 8));
    h.planes = LittleEndian16(b + 12);
    h.bitCount = LittleEndian16(b + 14);
    h.compression = LittleEndian32(b + 16);
    h.sizeImage = LittleEndian32(b + 20);
    h.xPelsPerMeter = static_cast<int32_t>(LittleEndian32(b + 24));
    h.yPelsPerMeter = static_cast<int32_t>(LittleEndian32(b + 28));
    h.clrUsed = LittleEndian32(b + 32);
    h.clrImportant = LittleEndian32(b + 36);
    return h;
}

constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;

bool IsRunLength(const BitmapInfoHeader& h)
{
    return (h.bitCount == 8 && h.compression == kBiRle8) || (h.bitCount == 4 && h.compression == kBiRle4);
}

// Depth and compression must fit together: masks go with 16 and 32 bits, each run-length coding
// with its own depth. Other depths, such as 2, are refused.
bool IsSupportedLayout(const BitmapInfoHeader& h)
{
    switch (h.bitCount) {
    case 4:
    case 8:
        return h.compression == kBiRgb || IsRunLength(h);
    case 1:
    case 24:
        return h.compression == kBiRgb;
    case 16:
    case 32:
        return h.compression == kBiRgb || h.compression == kBiBitfields;
    default:
        return false;
    }
}

// Red, green, blue: five bits each in 16-bit pixels, otherwise a byte each.
std::array<uint32_t, 3> DefaultMasks(uint16_t bitCount)
{
    if (bitCount == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

// Writes 4- or 8-bit indices into zeroed bottom-up rows; pixels that would
// fall outside a row or the picture are dropped.
class RunLengthRows {
public:
    explicit RunLengthRows(DibPicture& picture) : picture_(picture) {}

    void Put(uint8_t index)
    {
        // Both positions start at 0 and only grow, so the upper bounds are enough.
        if (x_ < picture_.header.width && y_ < picture_.header.height) {
            uint8_t* row = picture_.Row(y_);
            // Two 4-bit pixels share a byte, the left one in the high half: x = 5 goes to the low
            // half of byte 2. The OR relies on that half still being zero.
            if (picture_.header.bitCount == 8)
                row[x_] = index;
            else
                row[x_ >> 1] |= static_cast<uint8_t>((index & 0x0F) << (x_ & 1 ? 0 : 4));
        }
        // Counts dropped pixels too, so that a following jump starts from the coded position.
        ++x_;
    }
    void EndOfLine()
    {
        x_ = 0;
        ++y_;
    }
    void Move(uint8_t dx, uint8_t dy)
    {
        x_ += dx;
        y_ += dy;
    }
    bool Finished() const { return y_ >= picture_.header.height; }

private:
    DibPicture& picture_;
    // 64 bits wide, as codes may push the position far beyond the row.
    int64_t x_ = 0;
    int64_t y_ = 0;
};

// Run-length coded pixels: (count, value) runs, and escapes for the end of a
// line, the end of the picture, a jump, or a literal stretch.
void DecodeRunLength(const uint8_t* data, size_t size, DibPicture& picture)
{
    const bool fourBits = picture.header.bitCount == 4;
    RunLengthRows rows(picture);
    size_t at = 0;
    // Each code takes two bytes, so a single byte left over is ignored. Pixels that the data does
    // not reach stay zero.
    while (at + 1 < size && !rows.Finished()) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            // A 4-bit run alternates the two halves of its value: count 5 with 0x12 gives 1, 2, 1,
            // 2, 1.
            for (int i = 0; i < count; ++i)
                rows.Put(fourBits ? (i & 1 ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            rows.EndOfLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            // A jump carries two more bytes, the steps right and up.
            if (at + 1 >= size)
                return;
            rows.Move(data[at], data[at + 1]);
            at += 2;
        } else {
            // Five 4-bit pixels take 3 bytes, and 4 with the padding skipped below.
            const size_t bytes = fourBits ? (value + 1u) / 2 : value;
            // The padding byte is not asked for, so data may end right after the stretch.
            if (at + bytes > size)
                return;
            for (int i = 0; i < value; ++i)
                rows.Put(fourBits ? (i & 1 ? data[at + i / 2] & 0x0F : data[at + i / 2] >> 4) : data[at + i]);
            at += (bytes + 1) & ~size_t{1};  // literal stretches keep 16-bit alignment
        }
    }
}

}  // namespace

int BmpReader::Read(std::FILE* file, DibPicture& picture)
{
    ByteInput input(file);
    // The picture may begin anywhere in the file; the pixel offset is counted from here.
    const int64_t start = input.Position();
    uint8_t fileHeader[kFileHeaderBytes];
    const size_t got = std::fread(fileHeader, 1, sizeof fileHeader, file);
    // Tested before the length, so that a short file of another kind is reported as a bad
    // signature and a cut-off BMP as a bad layout.
    if (got < 2 || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return ImageStatus::kBadSignature;
    if (got < sizeof fileHeader)
        return ImageStatus::kBadLayout;
    const uint32_t pixelOffset = LittleEndian32(fileHeader + 10);

    uint8_t info[kLargestHeaderBytes] = {};
    if (!input.Read(info, 4))
        return ImageStatus::kBadLayout;
    const uint32_t headerBytes = LittleEndian32(info);
    // The lower bound keeps the subtraction from wrapping, the upper one keeps the read within the
    // buffer.
    if (headerBytes < kInfoHeaderBytes || headerBytes > kLargestHeaderBytes ||
        !input.Read(info + 4, headerBytes - 4))
        return ImageStatus::kBadLayout;
    const BitmapInfoHeader header = ParseInfoHeader(info);
    // INT32_MIN has no positive counterpart, so it could not be negated below.
    if (!IsSupportedLayout(header) || header.width <= 0 || header.height == 0 || header.height == INT32_MIN)
        return ImageStatus::kBadLayout;

    // Three masks follow a plain 40-byte header; larger headers hold them.
    std::array<uint32_t, 3> masks = DefaultMasks(header.bitCount);
    uint64_t tableStart = kFileHeaderBytes + headerBytes;
    if (header.compression == kBiBitfields) {
        const uint8_t* stored = info + kInfoHeaderBytes;
        uint8_t following[kMaskBytes];
        // From 52 bytes on, the header itself holds the masks, at offset 40.
        if (headerBytes < kInfoHeaderBytes + kMaskBytes) {
            if (!input.Read(following, sizeof following))
                return ImageStatus::kBadLayout;
            stored = following;
            tableStart += kMaskBytes;
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = LittleEndian32(stored + 4 * i);
    }
    // Also keeps the subtraction for the table's room from wrapping.
    if (pixelOffset < tableStart)
        return ImageStatus::kBadLayout;

    // The colour table lies between the headers and the pixels; a table that
    // claims more than 256 entries cannot be right, padding after it is skipped.
    size_t tableEntries = 0;
    if (header.bitCount <= 8) {
        // A count of zero stands for the full table, 16 entries at 4 bits.
        const uint32_t declared = header.clrUsed ? header.clrUsed : 1u << header.bitCount;
        if (declared > 256)
            return ImageStatus::kBadLayout;
        // Pixels that start early shorten the table: from 54 to offset 1,014 there is room for 240
        // entries, even if 256 are declared.
        tableEntries = std::min<uint64_t>(declared, (pixelOffset - tableStart) / 4);
    }
    uint8_t table[256 * 4];
    if (!input.Read(table, tableEntries * 4))
        return ImageStatus::kBadLayout;

    const bool runLength = IsRunLength(header);
    const bool topDown = header.height < 0;
    // The decoder fills rows from the bottom up only.
    if (runLength && topDown)
        return ImageStatus::kBadLayout;
    const int32_t height = topDown ? -header.height : header.height;
    const uint64_t pixelBytes =
        DibPicture::StrideFor(header.width, header.bitCount) * static_cast<uint64_t>(height);
    if (pixelBytes > DibPicture::kMaxPixelBytes)
        return ImageStatus::kNoMemory;
    if (!input.SeekFromStart(start, pixelOffset))
        return ImageStatus::kBadLayout;
    const uint64_t available = input.Remaining();
    // Tested before allocating, so that a short file claiming a large picture costs no memory.
    // Coded data has no fixed length to compare.
    if (!runLength && available < pixelBytes)
        return ImageStatus::kBadLayout;
    if (!picture.Allocate(header.width, height, header.bitCount, runLength))
        return ImageStatus::kNoMemory;
    if (runLength) {
        // Never more than the worst case of the coding: literal stretches and line ends.
        const uint64_t longest = pixelBytes * 2 + uint64_t{static_cast<uint32_t>(height)} * 4 + 16;
        const size_t coded = static_cast<size_t>(std::min(available, longest));
        std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[coded]);
        if (!data)
            return ImageStatus::kNoMemory;
        if (!input.Read(data.get(), coded))
            return ImageStatus::kBadLayout;
        DecodeRunLength(data.get(), coded, picture);
    } else {
        // Row 0 is the bottom one: in a top-down file of 10 rows the first row read goes to row 9.
        for (int32_t row = 0; row < height; ++row) {
            if (!input.Read(picture.Row(topDown ? height - 1 - row : row), picture.Stride()))
                return ImageStatus::kBadLayout;
        }
    }

    // Kept across the header copy, as the file's own value may be zero or the length of the coded
    // data.
    const uint32_t sizeImage = picture.header.sizeImage;
    picture.header = header;
    picture.header.height = height;
    picture.header.sizeImage = sizeImage;
    // The run-length codes are expanded by now, so the header must describe plain pixels.
    picture.header.compression = header.compression == kBiBitfields ? kBiBitfields : kBiRgb;
    picture.masks = masks;
    picture.hasColourTable = header.bitCount <= 8;
    for (size_t i = 0; i < tableEntries; ++i)
        std::memcpy(&picture.colours[i], table + 4 * i, 4);
    return ImageStatus::kDecoded;
}

}  // namespace velmora
