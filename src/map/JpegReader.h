#pragma once

#include <cstdio>

#include "map/DibPicture.h"

namespace velmora {

// Decodes a JPEG file in one pass straight into a 24-bit bottom-up DIB.
class JpegReader {
public:
    // Returns an ImageStatus code; the picture is complete for kDecoded and
    // kJpegWarnings.
    int Read(std::FILE* file, DibPicture& picture);
};

}  // namespace velmora
