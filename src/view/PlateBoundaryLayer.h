#pragma once

#include <QRgb>

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "view/FrameLayer.h"

namespace velmora {

class PlateBoundaries;
struct BoundarySegment;

// The plates' boundaries as thin lines over the map: subduction zones and the
// other convergent boundaries in one colour, subduction with small teeth on
// the side of the plate that stays on top; ridges, rifts and transforms in
// another. The lines are drawn once for a map, a size and a frame, and kept
// as the pixels they cover, so a repaint only lays those pixels over the map
// again.
class PlateBoundaryLayer : public FrameLayer {
public:
    static constexpr QRgb kConvergentColour = 0xFFF08A4B;  // warm orange
    static constexpr QRgb kSpreadingColour = 0xFF4FC6D6;   // cool cyan
    // Logical pixels at full size.
    static constexpr double kLineWidth = 1.25;
    static constexpr double kToothSpacing = 13;
    static constexpr double kToothHalfBase = 2.5;
    static constexpr double kToothHeight = 4;

    // Not copied nor owned: it must outlive the layer's use of it. Null, or
    // not shown: the layer draws nothing.
    void SetBoundaries(const PlateBoundaries* boundaries);
    void SetShown(bool shown) { shown_ = shown; }
    // The device pixel ratio and the share of a miniature (teeth shrink with it).
    void SetSizes(double ratio, double share);

    void Draw(const LayerFrame& frame) override;

private:
    // What the kept pixels were drawn for: the boundaries, the map's bounds,
    // scales and cut-out, its area, the frame's size and row length, the
    // ratio and the share.
    using Drawn = std::tuple<const PlateBoundaries*, std::array<double, 5>, std::array<int64_t, 2>, PixelRect,
                             std::array<int64_t, 3>, std::array<double, 2>>;
    // A frame pixel (as an offset from the first) and the premultiplied colour laid over it.
    struct Ink {
        int64_t offset;
        QRgb colour;
    };

    Drawn WhatToDraw(const LayerFrame& frame) const;
    void Rasterise(const LayerFrame& frame);

    const PlateBoundaries* boundaries_ = nullptr;
    bool shown_ = false;
    double ratio_ = 1;
    double share_ = 1;
    Drawn drawn_;
    std::vector<Ink> inks_;
};

}  // namespace velmora
