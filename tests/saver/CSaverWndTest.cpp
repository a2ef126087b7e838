/*
 * Drives a real CSaverWnd with Qt cursor, mouse, key and activation events and checks which of
 * them end it. A test first writes the registry values it needs, then calls Start to create the
 * window, sends input, and asks ClosedAfterEvents whether the window object is gone. The order
 * matters because the window has to find the values when it starts. Table tests delete the window
 * at the end of each case, so each case starts a new one.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QPointer>
#include <QTest>

#include <cstring>
#include <string>

#include "app/CSaverApp.h"
#include "platform/Registry.h"
#include "saver/CSaverWnd.h"
#include "support/RegistrySandbox.h"
#include "support/WaitUntil.h"

namespace velmora {
namespace {

using platform::Hive;
using platform::RegistryKey;

// Copies the four bytes in the machine's own order, so on a little-endian machine 7 becomes 07 00
// 00 00.
std::string Dword(uint32_t number)
{
    std::string data(4, '\0');
    std::memcpy(data.data(), &number, 4);
    return data;
}

// A failed ASSERT leaves only this helper; the calling test still runs on.
void SetScreenSaverValue(const char* name, uint32_t type, const std::string& data)
{
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, CSaverWnd::kScreenSaverKey, key), platform::kRegSuccess);
    ASSERT_EQ(key.SetValue(name, type, data), platform::kRegSuccess);
}

// A saver window over a 640 x 480 desktop with the cursor resting at (100, 100).
class SaverWindowTest : public testing::Test {
protected:
    void Start()
    {
        // The cursor is placed before the window exists, so the offsets in MoveCursorBy count from
        // a known resting point.
        QCursor::setPos(kStart);
        window = new CSaverWnd(CSaverApp::Instance().Settings(), CSaverApp::Instance().GetProgramFolder());
        window->Create({0, 0, 640, 480});
    }

    // If the saver has already closed itself the QPointer is null, and deleting null does nothing.
    void TearDown() override { delete window.data(); }

    // Lets queued close requests run.
    bool ClosedAfterEvents()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return window.isNull();
    }

    // Offsets count from kStart, not from the last position, so successive calls do not add up.
    // QTest::mouseMove expects widget coordinates, hence the mapping.
    void MoveCursorBy(int dx, int dy)
    {
        const QPoint to = kStart + QPoint(dx, dy);
        QCursor::setPos(to);
        QTest::mouseMove(window.data(), window->mapFromGlobal(to));
    }

    static constexpr QPoint kStart{100, 100};
    test::RegistrySandbox registry;
    QPointer<CSaverWnd> window;
};

TEST_F(SaverWindowTest, ReadsTheSystemScreenSaverValues)
{
    struct Case {
        const char* what;
        uint32_t type;
        std::string threshold;
        int expectedThreshold;
    };
    // The explicit length 3 keeps the terminating zero in the text value. 0xFFFFFFFF is -1 as a
    // signed number and falls back to the default 3, as does binary data, although its byte is 7.
    const Case cases[] = {
        {"number", platform::kRegDword, Dword(7), 7},
        {"text", platform::kRegSz, std::string("12\0", 3), 12},
        {"negative", platform::kRegDword, Dword(0xFFFFFFFF), 3},
        {"binary", platform::kRegBinary, "\x07", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreenSaverValue("Mouse Threshold", c.type, c.threshold);
        Start();
        EXPECT_EQ(window->MouseThreshold(), c.expectedThreshold);
        delete window.data();
    }
}

TEST_F(SaverWindowTest, WithoutTheKeyTheDefaultsHold)
{
    Start();
    EXPECT_EQ(window->MouseThreshold(), 3);
}

// The session's locker owns the password: once the system's password delay
// has passed, the saver still closes without asking for one.
TEST_F(SaverWindowTest, ClosingNeverAsksForAPassword)
{
    SetScreenSaverValue("Password Delay", platform::kRegDword, Dword(0));
    Start();
    // With a delay of 0, these 50 ms put the close request after the delay has run out.
    QTest::qWait(50);
    window->RequestClose();
    EXPECT_TRUE(ClosedAfterEvents());
}

TEST_F(SaverWindowTest, CoversTheGivenRectangleFramelessAndOnTop)
{
    Start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
}

// The limit is inclusive and holds for each axis alone: (3, -3) is about 4.2 pixels away, yet
// stays within the default of 3, while 4 on one axis ends the saver.
TEST_F(SaverWindowTest, MouseJitterWithinTheThresholdKeepsTheSaver)
{
    Start();
    MoveCursorBy(3, -3);
    MoveCursorBy(-3, 3);
    ASSERT_FALSE(ClosedAfterEvents());
    MoveCursorBy(4, 0);
    EXPECT_TRUE(ClosedAfterEvents());
}

TEST_F(SaverWindowTest, ThresholdComesFromTheSystemValue)
{
    SetScreenSaverValue("Mouse Threshold", platform::kRegDword, Dword(10));
    Start();
    // Under the default of 3 this move would already close the window, so surviving it shows that
    // the value 10 was read.
    MoveCursorBy(0, 10);
    ASSERT_FALSE(ClosedAfterEvents());
    MoveCursorBy(0, 11);
    EXPECT_TRUE(ClosedAfterEvents());
}

TEST_F(SaverWindowTest, ButtonsEndTheSaver)
{
    struct Case {
        Qt::MouseButton button;
        bool left, right, ends;
    };
    // The left and right buttons each follow their own switch; the middle button needs both.
    const Case cases[] = {
        {Qt::LeftButton, true, true, true},     {Qt::RightButton, true, true, true},
        {Qt::MiddleButton, true, true, true},   {Qt::MiddleButton, false, true, false},
        {Qt::MiddleButton, true, false, false}, {Qt::LeftButton, false, true, false},
        {Qt::RightButton, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " left " << c.left << " right " << c.right);
        Start();
        window->SetExitSwitches(true, c.left, c.right, true);
        // Pressing at the resting point keeps mouse movement from being what ends the saver.
        QTest::mousePress(window.data(), c.button, {}, window->mapFromGlobal(kStart));
        EXPECT_EQ(ClosedAfterEvents(), c.ends);
        delete window.data();
    }
}

TEST_F(SaverWindowTest, EscapeEndsTheSaverEvenWhenKeysAreIgnored)
{
    struct Case {
        bool exitOnKey;
        int key;
        bool ends;
    };
    // Tab has its own rows because Qt may use it to move the focus. Shift shows that a modifier
    // alone counts as a key.
    const Case cases[] = {{false, Qt::Key_Escape, true}, {false, Qt::Key_A, false},
                          {false, Qt::Key_Tab, false},   {true, Qt::Key_A, true},
                          {true, Qt::Key_Tab, true},     {true, Qt::Key_Shift, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " exit on key " << c.exitOnKey);
        Start();
        window->SetExitSwitches(true, true, true, c.exitOnKey);
        QTest::keyPress(window.data(), static_cast<Qt::Key>(c.key));
        EXPECT_EQ(ClosedAfterEvents(), c.ends);
        delete window.data();
    }
}

TEST_F(SaverWindowTest, ACloseTheSaverDidNotRequestIsIgnored)
{
    Start();
    // QWidget::close returns false when the widget refuses the close event.
    EXPECT_FALSE(window->close());
    ASSERT_FALSE(ClosedAfterEvents());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Ended());

    window->RequestClose();
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_TRUE(ClosedAfterEvents());
}

TEST_F(SaverWindowTest, LosingActivationEndsTheSaver)
{
    Start();
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation changes arrive from the window system in their own time, so this waits up to a
    // limit instead of making two event passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, test::kEventLimitMs));
}

TEST_F(SaverWindowTest, TheMapViewGoesOnThePrimaryScreen)
{
    Start();
    window->PostCommand(CSaverWnd::kStartDisplayCommand);
    QCoreApplication::processEvents();
    ASSERT_NE(window->MapView().Window(), nullptr);
    EXPECT_EQ(window->MapView().Window()->parentWidget(), window.data());
    // A child's geometry is relative to its parent, so the area is compared in the saver window's
    // coordinates.
    EXPECT_EQ(window->MapView().Window()->geometry(), window->PrimaryScreenArea());
    EXPECT_EQ(window->MapView().Frame().size(), window->PrimaryScreenArea().size());
}

}  // namespace
}  // namespace velmora
