// Any bytes as a BMP file, then drawn: a status, never a crash or a read past the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "map/BmpReader.h"
#include "map/DibStretcher.h"

#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::FILE* file = velmora::fuzz::OpenBytes(data, size);
    if (!file)
        return 0;
    velmora::DibPicture picture;
    const int status = velmora::BmpReader().Read(file, picture);
    std::fclose(file);
    velmora::fuzz::DrawScaled(picture, status);
    return 0;
}
