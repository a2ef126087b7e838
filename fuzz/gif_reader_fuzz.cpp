// Any bytes as a GIF file, then drawn: a status, never a crash or a write outside the image.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "map/GifReader.h"

#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::FILE* file = velmora::fuzz::OpenBytes(data, size);
    if (!file)
        return 0;
    velmora::DibPicture picture;
    velmora::GifInfo gif;
    auto reader = std::make_unique<velmora::GifReader>();
    const int status = reader->Read(file, picture, gif);
    std::fclose(file);
    velmora::fuzz::DrawScaled(picture, status);
    return 0;
}
