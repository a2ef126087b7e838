/*
 * Drives a colour picker button and its pop-up with simulated mouse and keyboard input. The
 * fixture puts a picker in a shown window and logs its signals as "number:colour" strings, so
 * tests can check which notifications came, in what order and with which colour. Most tests go
 * through Open, which sets the colour and clicks the button, then steer the pop-up and compare the
 * picker's colour with the log. Layout, drawing and the palette's order are checked as well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/CColourPicker.h"
#include "controls/ColourPopup.h"
#include "controls/WindowMetrics.h"

namespace velmora {
namespace {

constexpr ColourRef kRed = MakeColourRef(255, 0, 0);
// Stands for a colour without a cell of its own, for which the pop-up starts at the custom choice.
constexpr ColourRef kNotInPalette = MakeColourRef(1, 2, 3);

// A picker in a window, with a log of the notifications its parent receives.
class PickerFixture : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        picker = new CColourPicker(&window);
        picker->setText("last hour");
        picker->Attach(QRect(20, 20, 120, 30));
        window.show();
        // Makes one logging slot per signal. The inner lambda keeps just the pointer to the name,
        // which stays valid because string literals last for the whole run.
        const auto log = [this](const char* name) {
            return [this, name](ColourRef colour) {
                events.push_back(std::string(name) + ":" + std::to_string(colour));
            };
        };
        QObject::connect(picker, &CColourPicker::SelChange, log("2025"));
        QObject::connect(picker, &CColourPicker::DropDown, log("2026"));
        QObject::connect(picker, &CColourPicker::CloseUp, log("2027"));
        QObject::connect(picker, &CColourPicker::SelEndOk, log("2028"));
        QObject::connect(picker, &CColourPicker::SelEndCancel, log("2029"));
    }

    // The colour has to be set before the click, since the pop-up takes its initial choice from
    // it. The returned pointer goes stale once the pop-up has closed and deleted itself, so
    // callers fetch a new one for each opening.
    ColourPopup* Open(ColourRef colour)
    {
        picker->SetColour(colour);
        QTest::mouseClick(picker, Qt::LeftButton);
        return picker->Popup();
    }

    // Builds a string in the same form as the log's, so colour 0 under "2028" gives "2028:0"; the
    // two formats must change together.
    static std::string Note(const char* number, ColourRef colour)
    {
        return std::string(number) + ":" + std::to_string(colour);
    }

    QWidget window;
    CColourPicker* picker = nullptr;
    std::vector<std::string> events;
};

TEST_F(PickerFixture, ButtonTakesTheArrowHeightAndKeepsItsWidth)
{
    const int arrow = picker->ArrowSize();
    EXPECT_GE(arrow, std::max(5 * kEdgeWidth, ScrollArrowSize(picker)));
    EXPECT_GE(arrow, picker->fontMetrics().height());  // the caption fits
    EXPECT_EQ(picker->height(), arrow + 2 * kEdgeWidth);
    EXPECT_EQ(picker->width(), 120);
    // The button is centred vertically in the 30 pixel high rectangle: a height of 24 would put it
    // at y = 20 + (30 - 24) / 2 = 23.
    EXPECT_EQ(picker->pos(), QPoint(20, 20 + (30 - picker->height()) / 2));
    // QRect::right() is the last column inside the rectangle, hence the extra -1.
    EXPECT_EQ(picker->ArrowRect().right(), picker->width() - kEdgeWidth - 1);

    picker->Attach(QRect(0, 0, 5, 40));
    // A rectangle too narrow for the button is widened to this minimum, twice the sum of edge and
    // arrow.
    EXPECT_EQ(picker->width(), 2 * (kEdgeWidth + arrow));
}

TEST_F(PickerFixture, ClickOpensThePopupBelowTheButton)
{
    ColourPopup* popup = Open(kRed);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker->IsPopupOpen());
    EXPECT_EQ(popup->pos(), picker->mapToGlobal(QPoint(0, picker->height())));
    // Opening sends one notification, with the picker's current colour; setting the colour
    // beforehand from code is not reported.
    EXPECT_EQ(events, std::vector<std::string>{Note("2026", kRed)});
    EXPECT_EQ(popup->InitialIndex(), 16);  // "Red"
}

TEST_F(PickerFixture, InitialChoiceFollowsTheColour)
{
    struct Case {
        ColourRef colour;
        int initial;
    } cases[] = {{kAutomaticColour, ColourPopup::kDefaultChoice},
                 {kNotInPalette, ColourPopup::kCustomChoice},
                 {MakeColourRef(255, 255, 255), 39},
                 {0, 0}};
    // Each pop-up is closed with Escape, so that the next click opens a new one. Black and white
    // check both ends of the grid, cells 0 and 39.
    for (const Case& c : cases) {
        ColourPopup* popup = Open(c.colour);
        EXPECT_EQ(popup->InitialIndex(), c.initial) << c.colour;
        QTest::keyClick(popup, Qt::Key_Escape);
    }
}

TEST_F(PickerFixture, EscapeRestoresTheColourAndReportsCancel)
{
    ColourPopup* popup = Open(kRed);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(picker->GetColour(), kRed);
    EXPECT_FALSE(picker->IsPopupOpen());
    const ColourRef black = ColourPopup::Palette()[0].colour;
    // Moving the highlight reports the colour under it, here black. The closing and cancel notes
    // that follow already carry the restored red, so the colour is put back before they are sent.
    EXPECT_EQ(events, (std::vector<std::string>{Note("2026", kRed), Note("2025", black), Note("2027", kRed),
                                                Note("2029", kRed)}));
    QApplication::processEvents();
    EXPECT_EQ(picker->Popup(), nullptr);  // the pop-up deleted itself
}

TEST_F(PickerFixture, ClickOutsideRestoresTheColour)
{
    ColourPopup* popup = Open(kRed);
    // Highlights another cell first, so that the release outside has a choice to undo.
    QTest::mouseMove(popup, popup->CellRect(3).center());
    EXPECT_EQ(popup->Highlighted(), 3);
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_TRUE(picker->IsPopupOpen());  // the choice ends when the button is released
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(picker->GetColour(), kRed);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], Note("2027", kRed));
    EXPECT_EQ(events.back(), Note("2029", kRed));
}

TEST_F(PickerFixture, ClickOnACellChoosesIt)
{
    ColourPopup* popup = Open(kRed);
    QTest::mouseMove(popup, popup->CellRect(25).center());
    // Cell 25 is row 3, column 1 of the eight-column grid, counted from 0 (3 * 8 + 1).
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(25).center());
    const ColourRef gold = MakeColourRef(255, 215, 0);
    EXPECT_EQ(picker->GetColour(), gold);
    EXPECT_EQ(events.back(), Note("2028", gold));
}

TEST_F(PickerFixture, AutomaticIsChosenAsTheMarker)
{
    ColourPopup* popup = Open(kRed);
    QTest::mouseMove(popup, popup->DefaultRect().center());
    EXPECT_EQ(popup->Highlighted(), ColourPopup::kDefaultChoice);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(picker->GetColour(), kAutomaticColour);
    // As a signed number the marker is -16777216, bits 0xFF000000. That lies above white,
    // 0xFFFFFF, so the marker cannot be mistaken for black, which is 0.
    EXPECT_EQ(static_cast<std::int32_t>(picker->GetColour()), -16777216);
}

// Each row: the keys pressed from a fresh pop-up and where the highlight ends.
TEST_F(PickerFixture, KeyboardWalk)
{
    using K = Qt::Key;
    // The walk runs in a ring: automatic choice, cells 0 to 39, custom choice, and back. A fresh
    // pop-up has nothing highlighted, even though red has an initial index, so Right starts at
    // cell 0 and Left at the automatic choice. Up and Down move by a row of eight: Right, Right,
    // Down gives 0, 1, 9. Down from the last row goes to the custom choice, as in 0, 8, 16, 24,
    // 32, custom.
    struct Case {
        std::vector<K> keys;
        int highlighted;
    } cases[] = {
        {{K::Key_Right}, 0},
        {{K::Key_Down}, 0},
        {{K::Key_Left}, ColourPopup::kDefaultChoice},
        {{K::Key_Up}, ColourPopup::kDefaultChoice},
        {{K::Key_Right, K::Key_Right, K::Key_Down}, 9},
        {{K::Key_Right, K::Key_Left}, ColourPopup::kDefaultChoice},
        {{K::Key_Left, K::Key_Left}, ColourPopup::kCustomChoice},
        {{K::Key_Left, K::Key_Left, K::Key_Left}, 39},
        {{K::Key_Left, K::Key_Left, K::Key_Left, K::Key_Right}, ColourPopup::kCustomChoice},
        {{K::Key_Left, K::Key_Left, K::Key_Right}, ColourPopup::kDefaultChoice},
        {{K::Key_Left, K::Key_Right}, 0},
        {{K::Key_Left, K::Key_Left, K::Key_Left, K::Key_Up}, 31},
        {{K::Key_Left, K::Key_Left, K::Key_Left, K::Key_Down}, ColourPopup::kCustomChoice},
        {{K::Key_Right, K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down, K::Key_Down},
         ColourPopup::kCustomChoice},
        {{K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right,
          K::Key_Right, K::Key_Right},
         8},
        {{K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right,
          K::Key_Right, K::Key_Right, K::Key_Left},
         7},
    };
    int row = 0;
    for (const Case& c : cases) {
        // A new pop-up for each row, so that no highlight carries over from the row before.
        ColourPopup* popup = Open(kRed);
        for (K key : c.keys) {
            QTest::keyClick(popup, key);
        }
        EXPECT_EQ(popup->Highlighted(), c.highlighted) << "row " << row;
        QTest::keyClick(popup, Qt::Key_Escape);
        ++row;
    }
}

TEST_F(PickerFixture, WalkWithoutTheChoicesWrapsRoundTheGrid)
{
    // Without the two text choices the ring is the grid alone: Left from nothing gives 39, Right
    // from 39 gives 0, and Up from 0 returns to 39. A colour outside the palette then has no
    // initial choice either.
    picker->SetDefaultText("");
    picker->SetCustomText("");
    ColourPopup* popup = Open(kNotInPalette);
    EXPECT_EQ(popup->InitialIndex(), ColourPopup::kNoChoice);
    QTest::keyClick(popup, Qt::Key_Left);
    EXPECT_EQ(popup->Highlighted(), 39);
    QTest::keyClick(popup, Qt::Key_Right);
    EXPECT_EQ(popup->Highlighted(), 0);
    QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(popup->Highlighted(), 39);
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->Highlighted(), 0);
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(PickerFixture, SpaceEndsWithTheHighlightedColourAndTrackingFollowsIt)
{
    picker->SetTrackSelection(true);
    ColourPopup* popup = Open(kRed);
    QTest::keyClick(popup, Qt::Key_Right);
    // With tracking on, the picker takes the highlighted colour before anything is chosen.
    EXPECT_EQ(picker->GetColour(), ColourPopup::Palette()[0].colour);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Space);
    EXPECT_EQ(picker->GetColour(), ColourPopup::Palette()[1].colour);
}

TEST_F(PickerFixture, MoreColorsCancelledIsACancelledChoice)
{
    ColourPopup* popup = Open(kNotInPalette);
    QTest::mouseMove(popup, popup->CustomRect().center());
    EXPECT_EQ(popup->Highlighted(), ColourPopup::kCustomChoice);
    bool sawDialog = false;
    // The dialog runs its own event loop inside the keyClick below, so that call does not return
    // until the dialog closes. The timer is therefore queued first and fires within that loop;
    // without it the test would hang.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            sawDialog = dialog->currentColor() == ToQColor(kNotInPalette);
            dialog->reject();
        }
    });
    QTest::keyClick(popup, Qt::Key_Return);
    // Shows that the dialog did open, and with the picker's colour; otherwise the cancel note
    // alone could pass for a dialog that was never shown.
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(picker->GetColour(), kNotInPalette);
    EXPECT_EQ(events.back(), Note("2029", kNotInPalette));
}

TEST_F(PickerFixture, MoreColorsAcceptedChoosesTheDialogColour)
{
    ColourPopup* popup = Open(kRed);
    QTest::keyClick(popup, Qt::Key_Left);
    QTest::keyClick(popup, Qt::Key_Left);
    ASSERT_EQ(popup->Highlighted(), ColourPopup::kCustomChoice);
    // Queued before the key press for the same reason as in the cancelled case: the dialog blocks
    // until it is answered.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(QColor(10, 20, 30));
            dialog->accept();
        }
    });
    // Space opens the dialog here where the cancelled case uses Return, so both keys are covered.
    QTest::keyClick(popup, Qt::Key_Space);
    EXPECT_EQ(picker->GetColour(), MakeColourRef(10, 20, 30));
    EXPECT_EQ(events.back(), Note("2028", MakeColourRef(10, 20, 30)));
}

TEST_F(PickerFixture, PopupStaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Leaves just 60 pixels to the corner of the screen, too little for the pop-up to open below
    // the button.
    window.move(screen.right() - 60, screen.bottom() - 60);
    QApplication::processEvents();
    ColourPopup* popup = Open(kRed);
    const QRect placed = popup->geometry();
    EXPECT_LE(placed.right(), screen.right());
    // QRect::bottom() is the last row inside, so +1 makes the pop-up touch the button: with the
    // button's top at y = 500, the pop-up's last row is 499.
    EXPECT_EQ(placed.bottom() + 1, picker->mapToGlobal(QPoint(0, 0)).y());  // above the button
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(PickerFixture, CellsShowTheirNamesAsToolTips)
{
    ColourPopup* popup = Open(kRed);
    const QPoint cell = popup->CellRect(35).center();
    // Sent directly, so the test need not wait for the hover delay. The trailing space in the
    // expected text belongs to the palette's name.
    QHelpEvent help(QEvent::ToolTip, cell, popup->mapToGlobal(cell));
    QApplication::sendEvent(popup, &help);
    EXPECT_EQ(QToolTip::text(), "Pale green ");
    QTest::keyClick(popup, Qt::Key_Escape);
}

// A focused picker marks the focus with a dotted frame one pixel inside the
// swatch; the swatch itself keeps the colour exactly, whatever the style
// does for focus.
TEST_F(PickerFixture, TheFocusFrameLeavesTheSwatchItsExactColour)
{
    // No caption, so that text cannot put pixels of another colour into the swatch.
    picker->setText("");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.setAttribute(Qt::WA_KeyboardFocusChange);  // as after Tab, when styles show focus
    picker->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picker->hasFocus());
    const QRect swatch = picker->SwatchRect();
    const QRect frame = swatch.adjusted(1, 1, -1, -1);
    for (const ColourRef colour : {MakeColourRef(255, 255, 255), MakeColourRef(0, 0, 0), kRed}) {
        SCOPED_TRACE(colour);
        picker->SetColour(colour);
        const QImage shot = picker->grab().toImage();
        int framePixels = 0;
        int ringPixels = 0;
        for (int y = swatch.top(); y <= swatch.bottom(); ++y) {
            for (int x = swatch.left(); x <= swatch.right(); ++x) {
                // The one pixel wide outline of the frame: inside the frame, but not inside the
                // frame shrunk by one on each side. Pixels of the swatch off this ring must match
                // the colour exactly.
                const bool onFrame = frame.contains(x, y) && !frame.adjusted(1, 1, -1, -1).contains(x, y);
                if (onFrame) {
                    ++ringPixels;
                    framePixels += shot.pixelColor(x, y) != ToQColor(colour);
                } else
                    ASSERT_EQ(shot.pixelColor(x, y), ToQColor(colour)) << x << "," << y;
            }
        }
        // More than a third of the ring must differ from the colour. A swatch of 60 by 20 has a
        // ring of 58 * 18 - 56 * 16 = 148 pixels, so at least 50 have to show the frame.
        EXPECT_GT(3 * framePixels, ringPixels);  // the frame shows, dotted
    }
}

// The keyboard walk's highlight must stand out from the items round it: the
// ring about the highlighted swatch, and the highlighted text choice, differ
// clearly from a plain item's ground.
TEST_F(PickerFixture, TheHighlightStandsOutFromPlainItems)
{
    // Sums the differences of the three channels, from 0 to 765; a grey 40 levels away in each
    // channel just reaches the 120 asked for below.
    const auto difference = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    ColourPopup* popup = Open(kNotInPalette);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Right);
    ASSERT_EQ(popup->Highlighted(), 1);
    QImage shot = popup->grab().toImage();
    // Samples one pixel in from the cell's left edge at mid-height. It reads shot by reference, so
    // it uses the new picture once shot is assigned again.
    const auto ring = [&](int cell) {
        const QRect rect = popup->CellRect(cell);
        return shot.pixelColor(rect.left() + 1, rect.center().y());
    };
    EXPECT_GE(difference(ring(1), ring(2)), 120);

    QTest::keyClick(popup, Qt::Key_Left);
    QTest::keyClick(popup, Qt::Key_Left);
    ASSERT_EQ(popup->Highlighted(), ColourPopup::kDefaultChoice);
    // The highlight has moved, so a new picture is needed; cell 2 is plain in both and serves as
    // the ground to compare with.
    shot = popup->grab().toImage();
    const QRect automatic = popup->DefaultRect();
    EXPECT_GE(difference(shot.pixelColor(automatic.left() + 1, automatic.top() + 1), ring(2)), 120);
    QTest::keyClick(popup, Qt::Key_Escape);
}

// Positions matter, since cell numbers are indices into this table; spot checks at 0, 25, 35 and
// 39 catch an entry inserted or moved.
TEST(ColourPopupPalette, FortyNamedColoursInGridOrder)
{
    const auto& palette = ColourPopup::Palette();
    EXPECT_STREQ(palette[0].name, "Black");
    EXPECT_STREQ(palette[35].name, "Pale green ");
    EXPECT_EQ(palette[25].colour, MakeColourRef(255, 215, 0));
    EXPECT_EQ(palette[39].colour, 0xFFFFFFu);
}

}  // namespace
}  // namespace velmora
