#pragma once

#include "view/FrameLayer.h"

namespace velmora {

class MapPicture;

// The map's cut-out of its picture, scaled into the map's area.
class MapPictureLayer : public FrameLayer {
public:
    // Not copied nor owned: it must outlive the layer's use of it.
    void SetPicture(MapPicture* picture) { picture_ = picture; }
    bool HasPicture() const;

    void Draw(const LayerFrame& frame) override;

    // The stretch the last Draw wanted (MapPicture::FinishStretch).
    void FinishStretch();
    bool HasPendingStretch() const;

private:
    MapPicture* picture_ = nullptr;
};

}  // namespace velmora
