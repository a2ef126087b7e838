#pragma once

#include <QImage>
#include <QRect>

namespace velmora::test {

// How much of a picture looks blown up from half its size: the share of the
// aligned 2 x 2 squares of `area` whose four pixels are the same, among the
// squares where the picture has detail (the 4 x 4 pixels round the square are
// not all within a few levels of each other, as in a smooth gradient). A picture doubled pixel by pixel gives 1, one drawn at its
// own size far less; 0 where the area has no detail at all.
double DoubledShare(const QImage& image, const QRect& area);

}  // namespace velmora::test
