#pragma once

#include <cstdio>

#include "map/DibPicture.h"

namespace velmora {

// Reads a Windows BMP (1, 4, 8, 16, 24 or 32 bits; run-length coded 4 and 8
// bits; bit-field masks for 16 and 32) into an uncompressed bottom-up DIB,
// checking every size against the file before a byte is read.
class BmpReader {
public:
    int Read(std::FILE* file, DibPicture& picture);
};

}  // namespace velmora
