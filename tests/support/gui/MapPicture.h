#pragma once

#include <QImage>

namespace velmora::test {

// Whether the saver's map covers the whole picture: the background the
// window had (0xRRGGBB) shows nowhere, and the many colours of a map do.
bool CoveredByTheMap(const QImage& image, QRgb background);

// Whether the picture shows the map, whatever lies around it (a host's
// window, bars above and below): most of it is the ocean's dark blue, in many
// shades.
bool LooksLikeTheMap(const QImage& image);

}  // namespace velmora::test
