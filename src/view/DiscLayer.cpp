/*
 * Walks the event list and paints an outlined disc into the frame's pixels for each event the map
 * contains. The colour comes from a table indexed by kind and age class, the radius from the
 * magnitude, Scale and the device pixel ratio. The flash reads the same sizes, so SetSizes changes
 * both.
 */
#include "view/DiscLayer.h"

#include <algorithm>
#include <cmath>

#include "map/DiscRaster.h"

namespace velmora {

void DiscLayer::SetFillColour(int kind, int ageClass, QRgb colour)
{
    if (kind >= 0 && kind < kKindCount && ageClass >= 0 && ageClass < kAgeClassCount)
        fill_[kind][ageClass] = colour;
}

void DiscLayer::SetSizes(double scale, double miniatureShare, double minShare, double ratio)
{
    scale_ = scale;
    miniatureShare_ = std::max(miniatureShare, minShare);
    ratio_ = ratio;
}

void DiscLayer::Draw(const LayerFrame& frame)
{
    if (!frame.placement.Map())
        return;
    const PixelSurface surface = frame.Surface();
    const double s = Scale();
    for (int index = 0; index < events_.Count(); ++index) {
        const QuakeEvent& event = *events_.At(index);
        if (!frame.placement.Map()->Contains(event.Latitude(), event.Longitude()))
            continue;
        const int kind = KindRow(event);
        const int ageClass = AgeClass(event.AgeHours(frame.now));
        const MapPlacement::Pixel centre = frame.placement.PixelAt(event.Latitude(), event.Longitude());
        // At scale 1.5 and ratio 2 a magnitude of 4.5 gives 13.5, cut to 13, plus 1: a radius of
        // 14. The sum is 64 bits wide so that adding 1 to the largest 32-bit value cannot
        // overflow.
        const int64_t r = int64_t{TruncateToInt32(s * event.Magnitude() * ratio_)} + 1;
        BoxEllipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r)
            .Draw(surface, fill_[kind][ageClass], outline_, OutlineWidth());
    }
}

// The configured size counts as 1 at the least; a miniature shrinks it.
double DiscLayer::Scale() const
{
    return (scale_ < 1.0 ? 1.0 : scale_) * miniatureShare_;
}

int DiscLayer::OutlineWidth() const
{
    return std::max(1, static_cast<int>(std::lround(ratio_)));
}

int DiscLayer::AgeClass(int64_t ageHours)
{
    if (ageHours <= 0)
        return 0;
    // The upper bounds are exclusive: hour 24 falls in class 2 and hour 168, a full week, in class
    // 3.
    if (ageHours < 24)
        return 1;
    if (ageHours < 168)
        return 2;
    return 3;
}

int DiscLayer::KindRow(const QuakeEvent& event)
{
    return event.Kind() >= 0 && event.Kind() < kKindCount ? event.Kind() : 0;
}

}  // namespace velmora
