/*
 * Passes drawing and the delayed stretch on to a borrowed picture; without one, calls do nothing
 * or answer false.
 */
#include "view/MapPictureLayer.h"

#include "map/MapPicture.h"

namespace velmora {

bool MapPictureLayer::HasPicture() const
{
    return picture_ && !picture_->IsEmpty();
}

void MapPictureLayer::Draw(const LayerFrame& frame)
{
    const MapDef* map = frame.placement.Map();
    // The map is dereferenced only past this check, once there is an area.
    if (!picture_ || !frame.placement.HasArea())
        return;
    picture_->Draw(frame.Surface(), frame.placement.Area(), map->PictureCrop());
}

void MapPictureLayer::FinishStretch()
{
    if (picture_)
        picture_->FinishStretch();
}

bool MapPictureLayer::HasPendingStretch() const
{
    return picture_ && picture_->HasPendingStretch();
}

}  // namespace velmora
