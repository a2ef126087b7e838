/*
 * Checks how dialog units become pixels and how a table of control templates becomes widgets.
 * Units are measured by a font: four horizontal units make one BaseX and eight vertical units make
 * one BaseY. The form tests build one shared template on a bare host widget and fetch the controls
 * by id. They compare positions with the form's own units, so the expected values follow whatever
 * font is in use.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/DialogForm.h"
#include "config/DialogUnits.h"
#include "controls/CColourPicker.h"
#include "controls/HyperlinkLabel.h"

namespace velmora {
namespace {

TEST(DialogUnits, QuarterCharacterAndEighthLine)
{
    QFont font("Liberation Sans");
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    font.setPixelSize(13);
    const DialogUnits units(font);
    const QFontMetrics metrics(font);
    EXPECT_EQ(units.BaseY(), metrics.height());
    EXPECT_GT(units.BaseX(), 3);
    EXPECT_EQ(units.ToPixelsX(4), units.BaseX());
    EXPECT_EQ(units.ToPixelsY(8), units.BaseY());
    // Half the divisor is added so that the division rounds to the nearest pixel. With a BaseY of
    // 14, 197 units are 2758 / 8 = 344.75: (2758 + 4) / 8 gives 345, where plain division gives
    // 344.
    EXPECT_EQ(units.ToPixels(400, 197), QSize((400 * units.BaseX() + 2) / 4, (197 * units.BaseY() + 4) / 8));
    EXPECT_EQ(units.ToPixelsX(0), 0);
}

TEST(DialogUnits, LargerFontLargerDialog)
{
    QFont small("Liberation Sans");
    small.setPixelSize(11);
    QFont large = small;
    large.setPixelSize(22);
    EXPECT_GT(DialogUnits(large).ToPixelsX(100), DialogUnits(small).ToPixelsX(100));
    EXPECT_GT(DialogUnits(large).ToPixelsY(100), DialogUnits(small).ToPixelsY(100));
}

// Each row holds an id, a kind, then x, y, width and height in dialog units, the built-in text and
// a language key, which is null where there is none.
constexpr ControlTemplate kControls[] = {
    {10, ControlKind::GroupBox, 7, 7, 200, 80, "Frame", "x.st.frame"},
    {11, ControlKind::LabelRight, 13, 19, 80, 8, "Label:", "x.st.label"},
    {12, ControlKind::DropList, 100, 17, 90, 102, "", nullptr},
    {13, ControlKind::NumberEdit, 100, 40, 40, 14, "", nullptr},
    {14, ControlKind::CheckBox, 13, 60, 100, 10, "Tick", "x.bt.tick"},
    {15, ControlKind::ColourButton, 100, 60, 80, 14, "colour", "x.bt.colour"},
    {16, ControlKind::Link, 13, 90, 80, 8, "site", nullptr},
    {17, ControlKind::DefaultButton, 150, 90, 50, 14, "OK", nullptr},
    {18, ControlKind::Frame, 0, 0, 20, 20, "", nullptr},
};
const DialogTemplate kTemplate{1, "Test", 220, 110, kControls};

TEST(DialogForm, BuildsEveryControlAtItsConvertedPosition)
{
    QWidget host;
    DialogForm form(kTemplate, &host);
    const DialogUnits& units = form.Units();
    EXPECT_EQ(form.Size(), units.ToPixels(220, 110));

    ASSERT_NE(form.ItemAs<QGroupBox>(10), nullptr);
    EXPECT_EQ(form.Item(10)->geometry(), units.ToPixels(7, 7, 200, 80));
    auto* label = form.ItemAs<QLabel>(11);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_EQ(label->geometry(), units.ToPixels(13, 19, 80, 8));

    auto* list = form.ItemAs<QComboBox>(12);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pos(), units.ToPixels(100, 17, 0, 0).topLeft());
    EXPECT_EQ(list->width(), units.ToPixelsX(90));
    EXPECT_LT(list->height(), units.ToPixelsY(102));  // the template gives the open height

    auto* edit = form.ItemAs<QLineEdit>(13);
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(edit->validator(), nullptr);
    ASSERT_NE(form.ItemAs<QCheckBox>(14), nullptr);
    ASSERT_NE(form.ItemAs<CColourPicker>(15), nullptr);
    EXPECT_EQ(form.Item(15)->x(), units.ToPixelsX(100));
    ASSERT_NE(form.ItemAs<HyperlinkLabel>(16), nullptr);
    ASSERT_NE(form.ItemAs<QPushButton>(17), nullptr);
    EXPECT_TRUE(form.ItemAs<QPushButton>(17)->isDefault());
    // The host is never shown, so isVisible() would be false for all the controls. isHidden()
    // picks out the one hidden on purpose.
    EXPECT_TRUE(form.Item(18)->isHidden());
    EXPECT_EQ(form.Item(99), nullptr);
}

TEST(DialogForm, TextsOfEveryKindReadAndWrite)
{
    QWidget host;
    DialogForm form(kTemplate, &host);
    EXPECT_EQ(form.ItemText(10), "Frame");
    EXPECT_EQ(form.ItemText(11), "Label:");
    EXPECT_EQ(form.ItemText(14), "Tick");
    EXPECT_EQ(form.ItemText(15), "colour");
    // The digits-only edit, 13, takes "new" as well: a validator restrains what the user types,
    // not text set by the program.
    for (int id : {10, 11, 13, 14, 15, 16, 17}) {
        EXPECT_TRUE(form.SetItemText(id, "new"));
        EXPECT_EQ(form.ItemText(id), "new") << id;
    }
    EXPECT_FALSE(form.SetItemText(99, "new"));
}

TEST(DialogForm, DigitsOnlyEditRefusesTypedLetters)
{
    QWidget host;
    DialogForm form(kTemplate, &host);
    auto* edit = form.ItemAs<QLineEdit>(13);
    // The validator is asked directly, and since it takes both arguments by reference they have to
    // be variables. Leading zeros, as in "0080", are accepted.
    QString typed = "12a";
    int position = 0;
    EXPECT_EQ(edit->validator()->validate(typed, position), QValidator::Invalid);
    typed = "0080";
    EXPECT_EQ(edit->validator()->validate(typed, position), QValidator::Acceptable);
}

}  // namespace
}  // namespace velmora
