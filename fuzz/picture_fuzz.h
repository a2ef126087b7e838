#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "map/DibPicture.h"
#include "map/DibStretcher.h"
#include "map/ImageStatus.h"

namespace velmora::fuzz {

// The bytes as a read-only file, as the readers get the map file.
inline std::FILE* OpenBytes(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return nullptr;
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// Draws a picture that MapImage would keep, scaled up and down and partly off
// the surface, so that every pixel format's fetch meets the picture's real rows.
inline void DrawScaled(const DibPicture& picture, int status)
{
    if (picture.IsEmpty() || (status != ImageStatus::kDecoded && status != ImageStatus::kJpegWarnings))
        return;
    std::vector<uint32_t> frame(64 * 48);
    const PixelSurface surface{reinterpret_cast<uint8_t*>(frame.data()), 64, 48, 64 * 4};
    const int32_t width = picture.header.width;
    const int32_t height = picture.header.height;
    DibStretcher(picture).Draw(surface, {-5, -3, 70, 50}, {0, 0, width, height});
    DibStretcher(picture).Draw(surface, {0, 0, 64, 48}, {width / 2, height / 3, width + 3, height});
}

}  // namespace velmora::fuzz
