/*
 * Drives real splash windows through creation, picture, shape, fade and closing, with no main
 * event loop running. The tests pump events themselves for a set time or until the window is gone.
 * A splash may delete itself, so each test that makes one holds it through a QPointer, which turns
 * null when the object dies.
 */
#include "controls/CSplashScreenEx.h"

#include "resources/Bitmaps.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>
#include "support/WaitUntil.h"

namespace velmora {
namespace {

void ProcessEventsFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Returns early once the splash is destroyed; false means it outlived the limit.
bool WaitUntilGone(const QPointer<CSplashScreenEx>& splash, int ms)
{
    QDeadlineTimer deadline(ms);
    while (splash && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Deferred deletions are sent explicitly, because processEvents can leave them queued when
        // no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return splash.isNull();
}

TEST(RegionWithoutColour, LeavesOutExactlyThePixelsOfTheColour)
{
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    image.setPixel(1, 0, qRgb(10, 20, 30));
    image.setPixel(2, 0, qRgb(254, 0, 255));  // near magenta is still picture
    for (int x = 0; x < 6; ++x)
        image.setPixel(x, 2, qRgb(0, 0, 0));  // a run that reaches the last column

    const QRegion region = RegionWithoutColour(image, qRgb(255, 0, 255));
    // An empty xor means that the two regions are equal: columns 1 and 2 of the top row, and all
    // six of the bottom one. A run still open at the right edge has to be closed there to be
    // counted.
    EXPECT_TRUE(region.xored(QRegion(1, 0, 2, 1) + QRegion(0, 2, 6, 1)).isEmpty());

    // With no pixel of the colour left, the region is the whole 6 by 3 rectangle.
    image.fill(qRgb(1, 2, 3));
    EXPECT_TRUE(RegionWithoutColour(image, qRgb(255, 0, 255)).xored(QRegion(0, 0, 6, 3)).isEmpty());
}

TEST(CSplashScreenEx, ProductSplashIsCentredShapedAndClosesItselfAfterItsTime)
{
    QWidget owner;
    auto* splash = new CSplashScreenEx;
    QPointer<CSplashScreenEx> alive(splash);
    ASSERT_TRUE(splash->Create(&owner, "", 300, 13));
    ASSERT_TRUE(splash->SetBitmap(kSplashBitmap, 255, 0, 255));

    const QImage picture(BitmapResourcePath(kSplashBitmap));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(splash->size(), picture.size());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred in the available area, not the full screen. For an area 1920 wide starting at x = 0
    // and a picture 400 wide, x is (1920 - 400) / 2 = 760.
    EXPECT_EQ(splash->ShowPosition(), QPoint(work.x() + (work.width() - picture.width()) / 2,
                                             work.y() + (work.height() - picture.height()) / 2));
    // Our picture has magenta corners and a solid middle.
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_FALSE(splash->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(splash->mask().contains(QPoint(picture.width() / 2, picture.height() / 2)));

    splash->Show();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(splash->isActiveWindow());
    EXPECT_LT(splash->windowOpacity(), 1.0);  // fading in
    EXPECT_TRUE(WaitUntilGone(alive, test::kEventLimitMs));
}

TEST(CSplashScreenEx, FadesInToFullOpacity)
{
    auto* splash = new CSplashScreenEx;
    QPointer<CSplashScreenEx> alive(splash);
    splash->Create(nullptr, "", 0, CSplashScreenEx::kFadeIn | CSplashScreenEx::kCloseOnInput);
    // Colour parts of -1 ask for no transparent colour, so the mask stays empty.
    splash->SetBitmap(kSplashBitmap, -1, -1, -1);
    EXPECT_TRUE(splash->mask().isEmpty());  // unshaped
    splash->Show();
    // The extra 200 ms leave room for late timer ticks; a display time of 0 keeps the splash alive
    // for the opacity check.
    ProcessEventsFor(CSplashScreenEx::kFadeInMs + 200);
    EXPECT_DOUBLE_EQ(splash->windowOpacity(), 1.0);
    delete splash;
}

TEST(CSplashScreenEx, WithoutDisplayTimeItStaysUntilAClickWhenAllowed)
{
    for (bool closeOnInput : {false, true}) {
        SCOPED_TRACE(closeOnInput ? "close on input" : "input ignored");
        auto* splash = new CSplashScreenEx;
        QPointer<CSplashScreenEx> alive(splash);
        splash->Create(nullptr, "hello", 0, closeOnInput ? CSplashScreenEx::kCloseOnInput : 0);
        ASSERT_TRUE(splash->SetBitmap(kSplashBitmap, 255, 0, 255));
        splash->Show();
        ProcessEventsFor(300);
        // Dereferencing the splash below needs it alive; 300 ms without input must not have closed
        // it.
        ASSERT_TRUE(alive);

        const QPointF at(splash->width() / 2.0, splash->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, splash->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(splash, &press);
        // The result has to equal the flag: gone within 500 ms when input closes it, still there
        // after the full wait when it does not.
        EXPECT_EQ(WaitUntilGone(alive, 500), closeOnInput);
        // Removes the splash that ignored the click; for the other one the pointer is null and
        // delete does nothing.
        delete alive.data();
    }
}

TEST(CSplashScreenEx, ParentTakesItAlongAndUnknownBitmapsFail)
{
    auto* owner = new QWidget;
    auto* splash = new CSplashScreenEx;
    QPointer<CSplashScreenEx> alive(splash);
    splash->Create(owner, "", 0, 0);
    EXPECT_FALSE(splash->SetBitmap(9999, 255, 0, 255));
    // Deleting the owner destroys the splash at once, so no events need pumping before the check.
    delete owner;
    EXPECT_TRUE(alive.isNull());
}

}  // namespace
}  // namespace velmora
