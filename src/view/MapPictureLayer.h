#pragma once

#include "view/FrameLayer.h"

namespace velmora {

class MapImage;

// The map's cut-out of its picture, scaled into the map's area.
class MapPictureLayer : public FrameLayer {
public:
    // Not copied nor owned: it must outlive the layer's use of it.
    void SetPicture(const MapImage* image) { image_ = image; }
    bool HasPicture() const { return image_ != nullptr; }

    void Draw(const LayerFrame& frame) override;

private:
    const MapImage* image_ = nullptr;
};

}  // namespace velmora
