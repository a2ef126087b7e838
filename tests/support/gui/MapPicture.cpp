/*
 * Judges a screenshot by its pixel colours alone, without a reference picture; a null image fails
 * both tests.
 */
#include "support/gui/MapPicture.h"

#include <QList>

namespace velmora::test {

bool CoveredByTheMap(const QImage& image, QRgb background)
{
    if (image.isNull())
        return false;
    QList<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel == (background & 0xFFFFFF))
                return false;
            // Stops collecting at 32 colours to keep the search short, but the scan goes on, as a
            // later pixel may still be background.
            if (seen.size() < 32 && !seen.contains(pixel))
                seen.append(pixel);
        }
    }
    return seen.size() >= 32;
}

bool LooksLikeTheMap(const QImage& image)
{
    if (image.isNull())
        return false;
    long blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            blue += qBlue(pixel) > qRed(pixel) + 8;
        }
    }
    // True when more than a quarter of the pixels have blue above red by more than 8: 2501 pixels
    // of a 100 x 100 picture pass, 2500 do not.
    return blue * 4 > static_cast<long>(image.width()) * image.height();
}

}  // namespace velmora::test
