#pragma once

#include <QRect>
#include <QRgb>

#include "quake/QuakeList.h"
#include "view/DiscLayer.h"
#include "view/FrameLayer.h"

namespace velmora {

// The flash over the event being presented: a larger disc in the flash
// colour, drawn only while the view holds it.
class FlashLayer : public FrameLayer {
public:
    // Neither is copied: the view's own list and discs, whose sizes it follows.
    FlashLayer(const QuakeList& events, const DiscLayer& discs) : events_(events), discs_(discs) {}

    void SetColour(QRgb colour) { colour_ = colour; }
    // The event at index flashes until Release.
    void Hold(int index) { held_ = index; }
    void Release() { held_ = -1; }
    // The part of bounds the held flash covers; empty when none is held.
    QRect Area(const MapPlacement& placement, const QRect& bounds) const;

    void Draw(const LayerFrame& frame) override;

private:
    struct Box {
        int64_t left = 0;
        int64_t top = 0;
        int64_t right = 0;
        int64_t bottom = 0;
    };
    bool HeldBox(const MapPlacement& placement, Box& box) const;

    const QuakeList& events_;
    const DiscLayer& discs_;
    QRgb colour_ = 0xFFFF00FF;
    int held_ = -1;
};

}  // namespace velmora
