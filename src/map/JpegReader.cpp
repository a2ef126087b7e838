#include "map/JpegReader.h"

#include <csetjmp>
#include <cstring>

#include <jpeglib.h>

#include "map/ImageStatus.h"

namespace velmora {

namespace {

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings are only counted; the saver writes no diagnostics.
void StayQuiet(j_common_ptr) {}

// The decoder's working memory beyond our own pixel block (progressive files
// keep all coefficients); keeps hostile headers from exhausting memory.
constexpr long kDecoderMemoryLimit = 512L << 20;

// Adobe CMYK files store inverted ink values, which makes this a plain product.
void CmykRowToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3];
        bgr[0] = static_cast<uint8_t>(cmyk[2] * k / 255);
        bgr[1] = static_cast<uint8_t>(cmyk[1] * k / 255);
        bgr[2] = static_cast<uint8_t>(cmyk[0] * k / 255);
    }
}

}  // namespace

// Every jpeg_* call sits in this one function, beside its setjmp, and nothing
// here has a destructor: a fatal error jumps straight back to the setjmp.
int JpegReader::Read(std::FILE* file, DibPicture& picture)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &JumpBack;
    errors.manager.output_message = &StayQuiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return ImageStatus::kJpegFatal;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kDecoderMemoryLimit;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);

    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);

    const JDIMENSION width = info.output_width;
    const JDIMENSION height = info.output_height;
    if (width > INT32_MAX || height > INT32_MAX ||
        !picture.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height), 24, false)) {
        jpeg_destroy_decompress(&info);
        return ImageStatus::kNoMemory;
    }
    const size_t rowBytes = size_t{width} * 3;
    const size_t padding = picture.Stride() - rowBytes;
    JSAMPARRAY inkRow =
        inks ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, width * 4, 1)
             : nullptr;
    while (info.output_scanline < height) {
        uint8_t* target = picture.Row(static_cast<int32_t>(height - 1 - info.output_scanline));
        if (inkRow) {
            jpeg_read_scanlines(&info, inkRow, 1);
            CmykRowToBgr(inkRow[0], target, width);
        } else {
            JSAMPROW rows[1] = {target};
            jpeg_read_scanlines(&info, rows, 1);
        }
        if (padding)
            std::memset(target + rowBytes, 0, padding);
    }
    jpeg_finish_decompress(&info);
    const bool damaged = info.err->num_warnings != 0;
    jpeg_destroy_decompress(&info);
    return damaged ? ImageStatus::kJpegWarnings : ImageStatus::kDecoded;
}

}  // namespace velmora
