#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace velmora {

// The focus mark of the controls that draw themselves: a one-pixel frame
// of every other pixel along the edge of `rect`, in `ink`, that leaves
// what it encloses as it was drawn (styles' focus frames tint it).
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& ink);

}  // namespace velmora
