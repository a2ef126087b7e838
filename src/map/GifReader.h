#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "map/ByteInput.h"
#include "map/DibPicture.h"
#include "map/GifInfo.h"

namespace velmora {

// Reads the first image of a GIF 87a or 89a file into a bottom-up DIB of 1, 4
// or 8 bits. A code stream that breaks off or goes wrong leaves the rest of the
// image at colour 0; nothing is ever written outside the image.
class GifReader {
public:
    int Read(std::FILE* file, DibPicture& picture, GifInfo& gif);

private:
    struct ImageDescriptor {
        uint16_t width = 0;
        uint16_t height = 0;
        bool interlaced = false;
        bool hasLocalTable = false;
        int localColourCount = 0;
    };

    // Each step reads from the input of the one Read that calls it.
    int ReadScreen(ByteInput& input, GifInfo& gif);
    int ReadExtension(ByteInput& input, GifInfo& gif);
    int ReadImage(ByteInput& input, DibPicture& picture, const GifInfo& gif, bool keep);
    int DecodeImage(ByteInput& input, DibPicture& picture, const ImageDescriptor& image);
    int SkipSubBlocks(ByteInput& input);

    // The code stream, least significant bit first across data sub-blocks.
    int NextCode(ByteInput& input, int size);

    struct PixelCursor;

    bool imageStored_ = false;
    bool endOfData_ = false;
    bool truncated_ = false;
    std::array<uint8_t, 255> block_{};
    int blockLength_ = 0;
    int blockPosition_ = 0;
    uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::array<uint16_t, 4096> prefix_{};
    std::array<uint8_t, 4096> suffix_{};
    std::array<uint8_t, 4097> stack_{};
};

}  // namespace velmora
