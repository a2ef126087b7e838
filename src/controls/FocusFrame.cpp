/*
 * Draws a dotted rectangle along the inner edge of an area and hands the painter back in its
 * former state.
 */
#include "controls/FocusFrame.h"

#include <QPainter>
#include <QPen>

namespace velmora {

void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Width 0 is a cosmetic pen, one pixel wide under any scaling.
    QPen dots(ink, 0);
    dots.setDashPattern({1.0, 1.0});
    painter.setPen(dots);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));  // drawRect covers one pixel more each way
    painter.restore();
}

}  // namespace velmora
