/*
 * Scans the part of an area that lies inside the picture in 2 x 2 squares, skips the flat ones and
 * returns the uniform ones as a share of the rest: 3 uniform among 12 detailed squares give 0.25.
 */
#include "support/gui/DoubledPixels.h"

#include <cstdlib>

namespace velmora::test {

namespace {

// Within a few levels: the steps of a smooth gradient are no detail.
bool Alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8 && std::abs(qAlpha(a) - qAlpha(b)) <= 8;
}

}  // namespace

double DoubledShare(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRect inside = area & image.rect();
    int detailed = 0;
    int uniform = 0;
    // Squares are counted from the clipped area's top left corner, so to recognise a doubled
    // picture that corner must fall on the corner of a doubled pixel. An odd last row or column is
    // left out.
    for (int y = inside.top(); y + 1 <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x + 1 <= inside.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            const bool same = image.pixel(x + 1, y) == p && image.pixel(x, y + 1) == p &&
                              image.pixel(x + 1, y + 1) == p;
            // A square of unequal pixels counts as detail at once; only a uniform one has its
            // surroundings looked at, with pixels outside the area ignored.
            bool surroundingsAlike = same;
            for (int v = y - 1; surroundingsAlike && v <= y + 2; ++v) {
                for (int u = x - 1; surroundingsAlike && u <= x + 2; ++u) {
                    if (inside.contains(u, v))
                        surroundingsAlike = Alike(image.pixel(u, v), p);
                }
            }
            if (surroundingsAlike)
                continue;  // flat: no detail to tell a doubled picture by
            ++detailed;
            uniform += same;
        }
    }
    return detailed ? static_cast<double>(uniform) / detailed : 0;
}

}  // namespace velmora::test
