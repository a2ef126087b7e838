#pragma once

#include <QString>

namespace velmora {

// Bitmap resources by their numbers, compiled in from src/resources/art/.
inline constexpr int kSplashBitmap = 205;
inline constexpr int kTrueTypeGlyphBitmap = 215;

// The Qt resource path of a bitmap; empty for an unknown number.
QString BitmapResourcePath(int id);

}  // namespace velmora
