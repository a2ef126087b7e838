#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "controls/GroupFrame.h"

namespace velmora {
namespace {

// The frame's top edge runs through the middle of the title, not below it.
TEST(GroupFrame, TopEdgeRunsThroughTheTitle)
{
    GroupFrame frame("Sources");
    frame.resize(300, 80);
    const QImage image = frame.grab().toImage();
    const int middle = QFontMetrics(frame.font()).height() / 2;
    const QRgb background = image.pixel(150, 40);
    EXPECT_NE(image.pixel(250, middle), background);  // the edge, right of the title
    EXPECT_NE(image.pixel(0, 60), background);        // the left edge
    EXPECT_EQ(image.pixel(250, middle - 2), background);
    EXPECT_EQ(image.pixel(250, middle + 3), background);
}

}  // namespace
}  // namespace velmora
