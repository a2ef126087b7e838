/*
 * Walks a GIF block by block, decoding its first image and stepping over later ones. Read takes
 * the screen header first, then lets each introducer byte choose the next step until the trailer
 * or an error. ReadImage sizes the picture before DecodeImage expands the LZW codes that NextCode
 * cuts from the sub-blocks, and PixelCursor puts each pixel in its row. The bit buffer and block
 * position are members that DecodeImage resets before the first code.
 */
#include "map/GifReader.h"

#include <cstring>

#include "map/ImageStatus.h"

namespace velmora {

namespace {

constexpr int kTrailer = 0x3B;
constexpr int kExtension = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kGraphicControl = 0xF9;
constexpr int kLargestCodeSize = 12;
constexpr int kTableSize = 1 << kLargestCodeSize;

bool ReadColourTable(ByteInput& input, int count, ColourTable& table)
{
    uint8_t rgb[256 * 3];
    if (!input.Read(rgb, static_cast<size_t>(count) * 3))
        return false;
    // The file holds red, green, blue; DibColour starts with blue.
    for (int i = 0; i < count; ++i)
        table[i] = {rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 0};
    return true;
}

uint16_t BitsForColours(int count)
{
    // Rounds up to a depth the cursor can write: 4 or 8 colours take 4 bits, 32 or more take 8.
    return count < 3 ? 1 : count < 17 ? 4 : 8;
}

}  // namespace

// Where the next decoded pixel goes: rows in file order, or in the four
// interlace passes, each stored counted from the bottom.
struct GifReader::PixelCursor {
    // For 10 rows the passes give 0, 8; then 4; then 2, 6; then 1, 3, 5, 7, 9.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};

    PixelCursor(DibPicture& target, bool isInterlaced)
        : picture(target),
          width(target.header.width),
          height(target.header.height),
          bits(target.header.bitCount),
          interlaced(isInterlaced)
    {
        row = picture.Row(height - 1);
    }

    void Put(unsigned index)
    {
        if (!row)
            return;  // more pixels than the image holds: dropped
        switch (bits) {
        case 8:
            row[x] = static_cast<uint8_t>(index);
            break;
        case 4:
            // Or-ing works because the rows start zeroed. The even column takes the high half:
            // indices 5 and 3 make 0x53.
            row[x >> 1] |= static_cast<uint8_t>((index & 0x0F) << (x & 1 ? 0 : 4));
            break;
        default:
            row[x >> 3] |= static_cast<uint8_t>((index & 1) << (7 - (x & 7)));
            break;
        }
        if (++x == width)
            NextRow();
    }

    void NextRow()
    {
        x = 0;
        y += interlaced ? kPassStep[pass] : 1;
        // A loop, because a low image can skip whole passes: with 3 rows, pass 1 would start at
        // row 4, so pass 2 follows at once.
        while (y >= height && interlaced && pass < 3) {
            ++pass;
            y = kPassStart[pass];
        }
        // Once the last row is full, row stays null and Put ignores whatever else the codes yield.
        row = y < height ? picture.Row(height - 1 - y) : nullptr;
    }

    DibPicture& picture;
    const int32_t width;
    const int32_t height;
    const int bits;
    const bool interlaced;
    int32_t x = 0;
    int32_t y = 0;
    int pass = 0;
    uint8_t* row = nullptr;
};

int GifReader::Read(std::FILE* file, DibPicture& picture, GifInfo& gif)
{
    ByteInput input(file);
    imageStored_ = false;
    const int screen = ReadScreen(input, gif);
    if (screen != ImageStatus::kDecoded)
        return screen;
    for (;;) {
        const int introducer = input.Byte();
        int status = ImageStatus::kDecoded;
        if (introducer == EOF)
            return ImageStatus::kGifTruncated;
        if (introducer == kTrailer)
            return imageStored_ ? ImageStatus::kDecoded : ImageStatus::kBadLayout;
        // Any other introducer byte matches neither branch and is passed over, one byte per turn.
        if (introducer == kExtension)
            status = ReadExtension(input, gif);
        else if (introducer == kImageSeparator)
            status = ReadImage(input, picture, gif, !imageStored_);
        if (status != ImageStatus::kDecoded)
            return status;
    }
}

int GifReader::ReadScreen(ByteInput& input, GifInfo& gif)
{
    uint8_t signature[6];
    if (!input.Read(signature, sizeof signature))
        return ImageStatus::kBadSignature;
    if (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0)
        return ImageStatus::kUnknownFormat;
    uint8_t screen[7];
    if (!input.Read(screen, sizeof screen))
        return ImageStatus::kUnknownFormat;
    gif.screenWidth = LittleEndian16(screen);
    gif.screenHeight = LittleEndian16(screen + 2);
    const uint8_t packed = screen[4];
    // Gives 2 to 256 colours, so the count never exceeds the table or the buffer in
    // ReadColourTable.
    gif.globalColourCount = 2 << (packed & 7);
    gif.colourResolution = ((packed >> 4) & 7) * 2 + 1;
    gif.backgroundIndex = screen[5];
    gif.aspect = screen[6];
    if ((packed & 0x80) && !ReadColourTable(input, gif.globalColourCount, gif.globalColours))
        return ImageStatus::kGifTruncated;
    return ImageStatus::kDecoded;
}

int GifReader::ReadExtension(ByteInput& input, GifInfo& gif)
{
    const int label = input.Byte();
    if (label == EOF)
        return ImageStatus::kGifTruncated;
    if (label != kGraphicControl)
        return SkipSubBlocks(input);
    const int length = input.Byte();
    uint8_t fields[255];
    if (length == EOF || !input.Read(fields, static_cast<size_t>(length)))
        return ImageStatus::kGifTruncated;
    if (length == 0)
        return ImageStatus::kDecoded;  // that was already the terminator
    gif.disposal = (fields[0] >> 2) & 7;
    gif.userInput = (fields[0] >> 1) & 1;
    if (length >= 3)
        gif.delay = LittleEndian16(fields + 1);
    if (length >= 4 && (fields[0] & 1))
        gif.transparentIndex = fields[3];
    return SkipSubBlocks(input);
}

int GifReader::SkipSubBlocks(ByteInput& input)
{
    for (;;) {
        const int length = input.Byte();
        // A length byte is at most 255, the size of block_. Length 0 reads nothing and succeeds,
        // then ends the chain below.
        if (length == EOF || !input.Read(block_.data(), static_cast<size_t>(length)))
            return ImageStatus::kGifTruncated;
        if (length == 0)
            return ImageStatus::kDecoded;
    }
}

int GifReader::ReadImage(ByteInput& input, DibPicture& picture, const GifInfo& gif, bool keep)
{
    uint8_t descriptor[9];
    if (!input.Read(descriptor, sizeof descriptor))
        return ImageStatus::kGifTruncated;
    ImageDescriptor image;
    image.width = LittleEndian16(descriptor + 4);
    image.height = LittleEndian16(descriptor + 6);
    const uint8_t packed = descriptor[8];
    image.hasLocalTable = packed & 0x80;
    image.interlaced = packed & 0x40;
    image.localColourCount = 2 << (packed & 7);

    ColourTable local{};
    if (image.hasLocalTable && !ReadColourTable(input, image.localColourCount, local))
        return ImageStatus::kGifTruncated;
    // A later image is still read to its end, so that the next byte Read sees is an introducer.
    if (!keep) {
        if (input.Byte() == EOF)  // the minimum code size
            return ImageStatus::kGifTruncated;
        return SkipSubBlocks(input);
    }
    if (image.width == 0 || image.height == 0)
        return ImageStatus::kBadLayout;

    const int colourCount = image.hasLocalTable ? image.localColourCount : gif.globalColourCount;
    const uint16_t bits = BitsForColours(colourCount);
    // Zeroed rows give undecoded pixels colour 0 and let the cursor set 1- and 4-bit pixels by
    // or-ing.
    if (!picture.Allocate(image.width, image.height, bits, true))
        return ImageStatus::kNoMemory;
    const uint32_t used = 1u << bits;
    picture.header.clrUsed = used;
    picture.header.clrImportant = used;
    picture.hasColourTable = true;
    const ColourTable& active = image.hasLocalTable ? local : gif.globalColours;
    // Copies as many entries as the depth can index, which may be more than the file gave: 8
    // colours at 4 bits copy 16 of the 256 entries.
    std::copy(active.begin(), active.begin() + used, picture.colours.begin());
    imageStored_ = true;
    return DecodeImage(input, picture, image);
}

int GifReader::NextCode(ByteInput& input, int size)
{
    // A code may straddle bytes and sub-blocks. At most 11 bits are waiting when a byte is added,
    // so 32 bits are ample.
    while (bitCount_ < size) {
        if (blockPosition_ == blockLength_) {
            const int length = input.Byte();
            if (length == EOF || !input.Read(block_.data(), static_cast<size_t>(length))) {
                truncated_ = true;
                return -1;
            }
            if (length == 0) {
                endOfData_ = true;
                return -1;
            }
            blockLength_ = length;
            blockPosition_ = 0;
        }
        bitBuffer_ |= uint32_t{block_[blockPosition_++]} << bitCount_;
        bitCount_ += 8;
    }
    // The low bits come first: with size 3, byte 0x8C yields 4, then 1, and leaves two bits for
    // the next code.
    const int code = static_cast<int>(bitBuffer_ & ((1u << size) - 1));
    bitBuffer_ >>= size;
    bitCount_ -= size;
    return code;
}

int GifReader::DecodeImage(ByteInput& input, DibPicture& picture, const ImageDescriptor& image)
{
    const int minimumCodeSize = input.Byte();
    if (minimumCodeSize == EOF)
        return ImageStatus::kGifTruncated;
    // The first code is one bit longer than this, so 11 is the most that keeps codes within 12
    // bits and the tables.
    if (minimumCodeSize < 1 || minimumCodeSize >= kLargestCodeSize)
        return ImageStatus::kBadLayout;
    endOfData_ = false;
    truncated_ = false;
    blockLength_ = blockPosition_ = 0;
    bitBuffer_ = 0;
    bitCount_ = 0;

    // With a minimum size of 2, codes 0 to 3 are pixels, 4 clears, 5 ends, 6 is the first free
    // entry and codes start at 3 bits.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    for (int i = 0; i < clear; ++i) {
        prefix_[i] = 0;
        suffix_[i] = static_cast<uint8_t>(i);
    }
    PixelCursor cursor(picture, image.interlaced);
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    uint8_t first = 0;  // first pixel of the previous code's string
    for (;;) {
        const int code = NextCode(input, codeSize);
        if (code < 0 || code == end)
            break;
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        // The first code after a clear has no predecessor, so it must be a single pixel and adds
        // no entry.
        if (previous < 0) {
            if (code > clear)
                break;  // refers to a string that does not exist yet
            first = suffix_[code];
            cursor.Put(first);
            previous = code;
            continue;
        }
        if (code > next)
            break;
        int depth = 0;
        int walk = code;
        // The code may name the entry about to be made: the previous string plus its own first
        // pixel. With minimum size 2, code 1 followed by 6 gives pixel 1, then 1, 1.
        if (code == next) {
            stack_[depth++] = first;
            walk = previous;
        }
        // Each prefix is a smaller code than its own entry, so the walk must reach a single pixel.
        // It collects the string backwards, hence the stack.
        while (walk >= clear) {
            stack_[depth++] = suffix_[walk];
            walk = prefix_[walk];
        }
        stack_[depth++] = suffix_[walk];
        first = suffix_[walk];
        while (depth > 0)
            cursor.Put(stack_[--depth]);
        // A full table takes no more entries, but its codes stay usable until a clear.
        if (next < kTableSize) {
            prefix_[next] = static_cast<uint16_t>(previous);
            suffix_[next] = first;
            ++next;
            // Codes widen as soon as the next entry needs it: after entry 7, next is 8 and 3 bits
            // become 4. At 12 bits the size stays.
            if (next == 1 << codeSize && codeSize < kLargestCodeSize)
                ++codeSize;
        }
        previous = code;
    }
    if (truncated_)
        return ImageStatus::kGifTruncated;
    // If NextCode already consumed the zero-length block, skipping again would swallow the blocks
    // after this image. Otherwise the remaining sub-blocks are still to be passed.
    return endOfData_ ? ImageStatus::kDecoded : SkipSubBlocks(input);
}

}  // namespace velmora
