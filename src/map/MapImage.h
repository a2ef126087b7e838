#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "map/DibPicture.h"
#include "map/GifInfo.h"
#include "map/PixelSurface.h"

namespace velmora {

// One decoded picture (JPEG, BMP or GIF, told apart by the first two bytes)
// held as a bottom-up device-independent bitmap, drawn scaled into a 32-bit
// surface.
class MapImage {
public:
    // An ImageStatus code; replaces what the object held before.
    int Load(const std::string& path);

    // Draws the source rectangle, whose rows count upward from the bottom row
    // (a map's crop rectangle as it stands: left, bottom, right, top), into the
    // destination rectangle of the surface, dropping or repeating pixels. An
    // all-zero source means the whole picture. Parts of the source outside the
    // picture and of the destination outside the surface are left alone.
    void Draw(const PixelSurface& target, const PixelRect& destination, const PixelRect& source) const;

    bool IsEmpty() const { return picture_.IsEmpty(); }
    int32_t Width() const { return picture_.header.width; }
    int32_t Height() const { return picture_.header.height; }
    const BitmapInfoHeader& Header() const { return picture_.header; }
    // Null when the picture has no colour table.
    const DibColour* ColourTable() const
    {
        return picture_.hasColourTable ? picture_.colours.data() : nullptr;
    }
    const uint8_t* Pixels() const { return picture_.Pixels(); }
    size_t Stride() const { return picture_.Stride(); }
    const GifInfo& Gif() const { return gif_; }

private:
    int Load(std::FILE* file);

    DibPicture picture_;
    GifInfo gif_;
};

}  // namespace velmora
