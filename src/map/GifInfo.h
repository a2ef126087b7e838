#pragma once

#include <cstdint>

#include "map/DibPicture.h"

namespace velmora {

// What a GIF file says about its screen and its last graphic control
// extension, kept as read; the display uses none of it.
struct GifInfo {
    uint16_t screenWidth = 0;
    uint16_t screenHeight = 0;
    ColourTable globalColours{};
    int globalColourCount = 0;
    int colourResolution = 0;  // bits 4-6 of the screen descriptor, times 2, plus 1
    uint8_t backgroundIndex = 0;
    uint8_t aspect = 0;
    int transparentIndex = -1;
    int delay = -1;
    int userInput = -1;
    int disposal = 0;
};

}  // namespace velmora
