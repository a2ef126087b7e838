#pragma once

#include <QPixmap>
#include <QString>

namespace velmora {

// Bitmap resources by their numbers, compiled in from src/resources/art/.
inline constexpr int kSplashBitmap = 205;
inline constexpr int kTrueTypeGlyphBitmap = 215;

// The Qt resource path of a bitmap; empty for an unknown number.
QString BitmapResourcePath(int id);

// The picture at a path for a screen of this device pixel ratio. Above 1, a
// drawing at twice the size beside it ("splash@2x.png" beside "splash.png")
// comes in its place, marked with ratio 2 so that it takes the same logical
// size and stays sharp; without one, the picture itself.
QPixmap SharpPicture(const QString& path, qreal ratio);

}  // namespace velmora
