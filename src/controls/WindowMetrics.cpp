/*
 * Asks the widget's own style for its scroll bar thickness.
 */
#include "controls/WindowMetrics.h"

#include <QStyle>
#include <QWidget>

namespace velmora {

int ScrollArrowSize(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

}  // namespace velmora
