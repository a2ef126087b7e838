#pragma once

#include "view/FrameLayer.h"

namespace velmora {

// Darkens the map where the sun is down at the frame's time.
class NightShadeLayer : public FrameLayer {
public:
    void SetShown(bool shown) { shown_ = shown; }

    void Draw(const LayerFrame& frame) override;

private:
    bool shown_ = false;
};

}  // namespace velmora
