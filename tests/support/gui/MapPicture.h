#pragma once

#include <QImage>

namespace velmora::test {

// Whether the saver's map covers the whole picture: the background the
// window had (0xRRGGBB) shows nowhere, and the many colours of a map do.
bool CoveredByTheMap(const QImage& image, QRgb background);

}  // namespace velmora::test
