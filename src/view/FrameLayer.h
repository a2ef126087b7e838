#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

#include "map/MapPlacement.h"
#include "map/PixelSurface.h"

namespace velmora {

// What a layer draws on: the frame, where the map lies in it, the time of the
// frame and the part of the frame being drawn again (a layer may leave out
// what lies outside it).
struct LayerFrame {
    QImage& image;
    const MapPlacement& placement;
    int64_t now = 0;
    QRect area;

    PixelSurface Surface() const
    {
        return {image.bits(), image.width(), image.height(), static_cast<int32_t>(image.bytesPerLine())};
    }
};

// One layer of the map view's frame. The view draws its layers in order, each
// over the ones before it.
class FrameLayer {
public:
    virtual ~FrameLayer() = default;
    virtual void Draw(const LayerFrame& frame) = 0;
};

}  // namespace velmora
