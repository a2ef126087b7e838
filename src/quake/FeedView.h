#pragma once

#include <string>

#include "quake/QuakeList.h"

namespace velmora {

// What a feed refresh needs of the map view: the list to fill, the feed's
// date text, the top text band and a repaint.
class FeedView {
public:
    virtual ~FeedView() = default;

    // Drawn at once, not at the next repaint: a download blocks the display.
    virtual void SetTopText(const std::string& text) = 0;
    virtual QuakeList& Events() = 0;
    virtual void SetFeedDateText(const std::string& text) = 0;
    virtual const std::string& FeedDateText() const = 0;
    // The whole view, map and discs, is drawn anew.
    virtual void Invalidate() = 0;
};

}  // namespace velmora
