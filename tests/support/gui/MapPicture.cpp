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
            if (seen.size() < 32 && !seen.contains(pixel))
                seen.append(pixel);
        }
    }
    return seen.size() >= 32;
}

}  // namespace velmora::test
