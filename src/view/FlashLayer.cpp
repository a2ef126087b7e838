/*
 * Computes one box around the held event and uses it both to draw the enlarged disc and to tell
 * which part of the frame it covers. Scale, ratio and outline are read from the disc layer at each
 * call, so no size is stored here.
 */
#include "view/FlashLayer.h"

#include <algorithm>

#include "map/DiscRaster.h"

namespace velmora {

bool FlashLayer::HeldBox(const MapPlacement& placement, Box& box) const
{
    if (held_ < 0 || held_ >= events_.Count() || !placement.Map())
        return false;
    const QuakeEvent& event = *events_.At(held_);
    const MapPlacement::Pixel centre = placement.PixelAt(event.Latitude(), event.Longitude());
    // Magnitude 4 at scale 1.5 and ratio 1 gives (6 + 2) * 1.3 = 10.4, cut to 10, against a disc
    // radius of 7.
    const int64_t f = TruncateToInt32((discs_.Scale() * event.Magnitude() + 2.0) * 1.3 * discs_.Ratio());
    box = {centre.x - f, centre.y - f, centre.x + f, centre.y + f};
    return true;
}

QRect FlashLayer::Area(const MapPlacement& placement, const QRect& bounds) const
{
    Box box;
    if (!HeldBox(placement, box))
        return {};
    const int64_t left = std::max<int64_t>(box.left, bounds.left());
    const int64_t top = std::max<int64_t>(box.top, bounds.top());
    // These edges are exclusive; QRect::right() would be one less than left plus width.
    const int64_t right = std::min<int64_t>(box.right, bounds.left() + bounds.width());
    const int64_t bottom = std::min<int64_t>(box.bottom, bounds.top() + bounds.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

void FlashLayer::Draw(const LayerFrame& frame)
{
    Box box;
    if (!HeldBox(frame.placement, box))
        return;
    BoxEllipse(box.left, box.top, box.right, box.bottom)
        .Draw(frame.Surface(), colour_, discs_.Outline(), discs_.OutlineWidth());
}

}  // namespace velmora
