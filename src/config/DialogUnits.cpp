/*
 * Scales dialog template coordinates to pixels. The constructor measures the font once and every
 * conversion uses those two base values, so another font needs another object.
 */
#include "config/DialogUnits.h"

#include <QFontMetrics>

#include <cmath>

namespace velmora {
namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int ScaleRounded(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Adding 26, half of 52, rounds the average to the nearest pixel: a width of 338 gives 7, 337
    // gives 6.
    baseX_ = (metrics.horizontalAdvance(alphabet) + 26) / 52;
    baseY_ = metrics.height();
}

int DialogUnits::ToPixelsX(int units) const
{
    // With a base of 7, 10 units are 17.5 and become 18 pixels.
    return ScaleRounded(units, baseX_, 4);
}

int DialogUnits::ToPixelsY(int units) const
{
    return ScaleRounded(units, baseY_, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QSize DialogUnits::ToPixels(int width, int height) const
{
    return QSize(ToPixelsX(width), ToPixelsY(height));
}

}  // namespace velmora
