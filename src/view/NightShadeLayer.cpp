/*
 * Works out the sun's position anew from the frame's time at each draw, unless hidden or without
 * area.
 */
#include "view/NightShadeLayer.h"

#include "map/NightShade.h"
#include "map/SolarPosition.h"

namespace velmora {

void NightShadeLayer::Draw(const LayerFrame& frame)
{
    if (shown_ && frame.placement.HasArea())
        NightShade::Draw(frame.Surface(), frame.placement.Area(), *frame.placement.Map(),
                         SolarPosition(frame.now));
}

}  // namespace velmora
