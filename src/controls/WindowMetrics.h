#pragma once

class QWidget;

namespace velmora {

// Width of a three-dimensional edge round buttons, frames and cells, in pixels.
inline constexpr int kEdgeWidth = 2;

// Width of a vertical scroll bar's arrow box in the widget's style.
int ScrollArrowSize(const QWidget* widget);

}  // namespace velmora
