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

    // Keeps the stretch the last Draw made in the cache, if it made one.
    void SaveStretch();
    bool HasUnsavedStretch() const;

private:
    MapPicture* picture_ = nullptr;
};

}  // namespace velmora
