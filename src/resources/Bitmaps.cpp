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

}  // namespace velmora
