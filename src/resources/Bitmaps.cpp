#include "resources/Bitmaps.h"

namespace velmora {

QString BitmapResourcePath(int id)
{
    switch (id) {
    case kSplashBitmap:
        return QStringLiteral(":/art/splash.png");
    default:
        return {};
    }
}

}  // namespace velmora
