#pragma once

#include <QRgb>

#include <array>
#include <cstdint>

#include "quake/QuakeList.h"
#include "view/FrameLayer.h"

namespace velmora {

// One disc per event on the map, sized by its magnitude and filled by its
// kind and age, in list order: later discs lie on top.
class DiscLayer : public FrameLayer {
public:
    static constexpr int kKindCount = 2;
    static constexpr int kAgeClassCount = 4;

    // events is not copied: the view's own list.
    DiscLayer(const QuakeList& events, QRgb outline) : events_(events), outline_(outline) {}

    void SetFillColour(int kind, int ageClass, QRgb colour);
    // The configured scale (under 1 counts as 1), the miniature's share
    // (kept to no less than minShare) and the device pixel ratio.
    void SetSizes(double scale, double miniatureShare, double minShare, double ratio);

    void Draw(const LayerFrame& frame) override;

    // Radius of a disc per unit of magnitude, in logical pixels.
    double Scale() const;
    double Ratio() const { return ratio_; }
    int OutlineWidth() const;
    QRgb Outline() const { return outline_; }

    static int AgeClass(int64_t ageHours);
    static int KindRow(const QuakeEvent& event);

private:
    const QuakeList& events_;
    QRgb outline_;
    std::array<std::array<QRgb, kAgeClassCount>, kKindCount> fill_{};
    double scale_ = 1.5;
    double miniatureShare_ = 1;
    double ratio_ = 1;
};

}  // namespace velmora
