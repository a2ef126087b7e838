#include "map/PngWriter.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace velmora {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng reports a failure by jumping back to the setjmp in Encode: nothing
// there may own memory that a jump would leak, so the rows and the output
// are owned by the caller.
bool Encode(int32_t width, int32_t height, std::vector<png_bytep>& rows, std::string& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // A native 0xFFRRGGBB is B, G, R, 0xFF in memory on a little-endian
    // machine and 0xFF, R, G, B on a big-endian one.
    constexpr bool kLittleEndian = std::endian::native == std::endian::little;
    if (kLittleEndian)
        png_set_bgr(png);
    png_set_filler(png, 0, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool EncodePng(const uint8_t* bits, int32_t width, int32_t height, int32_t stride, std::string& png)
{
    png.clear();
    if (!bits || width <= 0 || height <= 0)
        return false;
    // libpng only reads the rows, but names them without const.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = const_cast<png_bytep>(bits + row * static_cast<std::size_t>(stride));
    if (Encode(width, height, rows, png))
        return true;
    png.clear();
    return false;
}

}  // namespace velmora
