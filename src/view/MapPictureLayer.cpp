#include "view/MapPictureLayer.h"

#include "map/MapImage.h"

namespace velmora {

void MapPictureLayer::Draw(const LayerFrame& frame)
{
    const MapDef* map = frame.placement.Map();
    if (!image_ || !frame.placement.HasArea())
        return;
    image_->Draw(frame.Surface(), frame.placement.Area(),
                 PixelRect{map->cropLeft, map->cropBottom, map->cropRight, map->cropTop});
}

}  // namespace velmora
