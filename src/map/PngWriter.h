#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// Encodes a frame laid out as a PixelSurface (rows top-down, `stride` bytes
// apart, each pixel 0xFFRRGGBB in a native uint32) as an 8-bit RGB PNG
// at zlib level 1 with no row filter: the same pixels as any encoder, in a
// fraction of the time of trying every filter on every row (a map's flat
// colours and fine lines gain little from filters: about as many bytes at
// 1920 x 1080, 6% more at 3840 x 2160). False, with `png` empty, for an empty frame or when libpng
// fails.
bool EncodePng(const uint8_t* bits, int32_t width, int32_t height, int32_t stride, std::string& png);

}  // namespace velmora
