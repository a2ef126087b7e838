/*
 * Turns bitmap numbers into resource paths and loads pictures, preferring a double-size drawing on
 * dense screens.
 */
#include "resources/Bitmaps.h"

namespace velmora {

QString BitmapResourcePath(int id)
{
    switch (id) {
    case kSplashBitmap:
        return QStringLiteral(":/art/splash.png");
    case kTrueTypeGlyphBitmap:
        return QStringLiteral(":/art/truetype-glyph.xpm");
    default:
        return {};
    }
}

QPixmap SharpPicture(const QString& path, qreal ratio)
{
    if (ratio > 1) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // The dot must come after at least one character of the file name, so a dot in a folder
        // name or a leading one is not taken for the start of the extension.
        if (dot > slash + 1) {
            QPixmap twice(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
            if (!twice.isNull()) {
                twice.setDevicePixelRatio(2);
                return twice;
            }
        }
    }
    return QPixmap(path);
}

}  // namespace velmora
