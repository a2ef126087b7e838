// Any bytes as a JPEG file, then drawn: a status, never a crash, a leak or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "map/JpegReader.h"

#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::FILE* file = velmora::fuzz::OpenBytes(data, size);
    if (!file)
        return 0;
    velmora::DibPicture picture;
    const int status = velmora::JpegReader().Read(file, picture);
    std::fclose(file);
    velmora::fuzz::DrawScaled(picture, status);
    return 0;
}
