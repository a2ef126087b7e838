/*
 * Checks a label that acts as a link: its colours, cursor, shortened text and tool tip, and what a
 * click opens. Colours are judged from the pixels of a grabbed image, and hovering is simulated by
 * sending enter and leave events. Click tests that expect a target create an OpenedUrls first and
 * then read the address from its list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "controls/HyperlinkLabel.h"
#include "support/gui/OpenedUrls.h"

namespace velmora {
namespace {

// Whether any pixel of the label shows that colour.
bool Shows(HyperlinkLabel& label, ColourRef colour)
{
    const QImage image = label.grab().toImage();
    const QRgb wanted = ToQColor(colour).rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so only red, green and blue are compared. The match
            // is exact: blended pixels at the edges of letters do not count, and one fully
            // coloured pixel is enough.
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) {
                return true;
            }
        }
    }
    return false;
}

TEST(HyperlinkLabel, TextIsBlueAndRedWhileHovered)
{
    HyperlinkLabel label;
    label.setText("Velmora on the web");
    label.resize(200, 20);
    label.show();
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(Shows(label, HyperlinkLabel::kLinkColour));
    EXPECT_FALSE(Shows(label, HyperlinkLabel::kHoverColour));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers at once, so the next grab already shows the hover colour, wherever the
    // real pointer is.
    QApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(Shows(label, HyperlinkLabel::kHoverColour));
    EXPECT_FALSE(Shows(label, HyperlinkLabel::kLinkColour));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_TRUE(Shows(label, HyperlinkLabel::kLinkColour));
}

TEST(HyperlinkLabel, ClickOpensTheTarget)
{
    test::OpenedUrls opened;
    HyperlinkLabel label;
    label.setText("USGS RSS feeds");
    label.SetTarget("https://earthquake.example/recenteqsww/rss.html");
    label.resize(200, 20);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), "https://earthquake.example/recenteqsww/rss.html");
    // A null override cursor means that each one set during the click was restored; one left
    // behind would change the pointer for the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone again
}

TEST(HyperlinkLabel, PictureKeepsItsPictureAndOpensItsTarget)
{
    test::OpenedUrls opened;
    QPixmap logo(40, 12);
    logo.fill(QColor(0, 128, 0));
    HyperlinkLabel label;
    label.setPixmap(logo);
    label.SetTarget("www.example.org");
    label.resize(40, 12);
    label.show();
    // The picture's own green must survive, not be replaced by the link colour.
    EXPECT_TRUE(Shows(label, MakeColourRef(0, 128, 0)));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(opened.urls.size(), 1);
    // A target given without a scheme is opened with http in front.
    EXPECT_EQ(opened.urls[0].toString(), "http://www.example.org");
}

TEST(HyperlinkLabel, TooNarrowTextEndsInAnEllipsisAndTheTipTellsTheTarget)
{
    HyperlinkLabel label;
    label.setText("https://www.example.org/a/rather/long/address/");
    label.SetTarget("https://www.example.org/a/rather/long/address/");
    label.resize(label.fontMetrics().horizontalAdvance(label.text()), 20);
    // At exactly the text's own width nothing is cut.
    EXPECT_EQ(label.ShownText(), label.text());
    label.resize(label.width() / 2, 20);
    // At half the width the shown text ends in U+2026, the single ellipsis character, while the
    // tip still gives the full target.
    EXPECT_TRUE(label.ShownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(label.toolTip(), label.Target());
}

TEST(HyperlinkLabel, TargetNobodyCanOpenChangesNothing)
{
    HyperlinkLabel label;
    label.setText("broken");
    label.SetTarget("");
    // With no target to open, the click must leave the text as it was and no wait cursor behind.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(label.text(), "broken");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velmora
