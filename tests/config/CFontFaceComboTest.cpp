/*
 * Exercises a font face combo box from filling its list to painting its entries. Some tests list
 * the installed faces, others pass a fixed list so that the expected rows are known. Selection is
 * checked through the face the box reports back, layout through its column widths, and painting by
 * drawing entries into an image and searching it for dark pixels. The pixel tests set a font
 * height and a black on white palette before they draw.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "config/CFontFaceCombo.h"

using velmora::CFontFaceCombo;
using velmora::platform::FontFace;
using velmora::platform::kRasterFontType;
using velmora::platform::kTrueTypeFontType;

namespace {

std::vector<std::string> Entries(const CFontFaceCombo& combo)
{
    std::vector<std::string> names;
    for (int row = 0; row < combo.count(); ++row)
        names.push_back(combo.itemText(row).toStdString());
    return names;
}

// Deliberately unsorted and in mixed case: "arimo" belongs between "Arial Black" and "DejaVu Sans"
// when case is ignored, but would come last in a plain byte order.
const std::vector<FontFace> kFaces = {
    {"Liberation Sans", kTrueTypeFontType}, {"arimo", kTrueTypeFontType}, {"Arial Black", kTrueTypeFontType},
    {"Arial", kTrueTypeFontType},           {"Fixed", kRasterFontType},   {"DejaVu Sans", kTrueTypeFontType},
};

}  // namespace

TEST(CFontFaceCombo, SetFontHeightFillsOnceForANewHeight)
{
    CFontFaceCombo combo;
    EXPECT_EQ(combo.count(), 0);
    combo.SetFontHeight(20, true);
    ASSERT_GT(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.itemData(0, Qt::SizeHintRole).toSize().height(), 24);

    // A refill would put the selection back on row 0, so standing on the last row makes one
    // visible. This needs at least two installed faces to prove anything.
    combo.setCurrentIndex(combo.count() - 1);
    combo.SetFontHeight(20, true);  // same height: no refill, the selection stays
    EXPECT_EQ(combo.currentIndex(), combo.count() - 1);

    combo.SetFontHeight(12, false);  // new height without refill: entries kept
    EXPECT_EQ(combo.FontHeight(), 12);
    EXPECT_EQ(combo.currentIndex(), combo.count() - 1);
}

TEST(CFontFaceCombo, ListsInstalledFacesOnceEachSortedWithTheirFormat)
{
    CFontFaceCombo combo;
    combo.FillFontList();
    const std::vector<std::string> names = Entries(combo);
    // Strictly less, not less or equal: two neighbours that differ only in case compare as 0 and
    // fail, so this covers duplicates as well as order.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::fromStdString(names[i - 1])
                      .compare(QString::fromStdString(names[i]), Qt::CaseInsensitive),
                  0)
            << names[i - 1] << " / " << names[i];

    // The test machine has the Liberation fonts: TrueType files.
    const int row = combo.findText("Liberation Sans", Qt::MatchExactly);
    ASSERT_GE(row, 0);
    // The entry's user data holds the font type as flags, hence the bit test instead of a
    // comparison.
    EXPECT_TRUE(combo.itemData(row).toInt() & kTrueTypeFontType);
}

TEST(CFontFaceCombo, SelectFaceByCaseInsensitivePrefix)
{
    CFontFaceCombo combo;
    combo.FillFontList(kFaces);
    ASSERT_EQ(Entries(combo), (std::vector<std::string>{"Arial", "Arial Black", "arimo", "DejaVu Sans",
                                                        "Fixed", "Liberation Sans"}));
    // "ARIA" begins both "Arial" and "Arial Black", and the earlier row wins. The stored text must
    // be a prefix of the entry, not the reverse: "Liberation Sans Narrow" is longer than
    // "Liberation Sans", so it does not match and the first row is taken.
    const struct {
        std::string stored;
        std::string selected;
    } cases[] = {
        {"Arial Black", "Arial Black"},
        {"ARIA", "Arial"},
        {"Arim", "arimo"},
        {"dejavu", "DejaVu Sans"},
        {"Liberation Sans Narrow", "Arial"},
        {"Wingdings", "Arial"},
        {"", "Arial"},
    };
    for (const auto& c : cases) {
        // Row 4 is "Fixed", which no case expects, so a SelectFace that left the selection alone
        // would fail.
        combo.setCurrentIndex(4);
        combo.SelectFace(c.stored);
        EXPECT_EQ(combo.GetSelectedFace(), c.selected) << "stored \"" << c.stored << '"';
    }
}

TEST(CFontFaceCombo, AMissingFaceSelectsItsMetricStandIn)
{
    CFontFaceCombo combo;
    combo.FillFontList({{"C059", kTrueTypeFontType},
                        {"DejaVu Sans", kTrueTypeFontType},
                        {"Liberation Sans", kTrueTypeFontType},
                        {"Liberation Serif", kTrueTypeFontType}});
    const struct {
        std::string stored;
        std::string selected;
    } cases[] = {
        {"Arial", "Liberation Sans"},  // fontconfig's metric alias
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "C059"},  // its stand-in is not installed: the first entry
        {"Wingdings", "C059"},    // no stand-in with the same metrics
    };
    for (const auto& c : cases) {
        // Row 1, "DejaVu Sans", is not an expected answer, so the selection has to move in each
        // case.
        combo.setCurrentIndex(1);
        combo.SelectFace(c.stored);
        EXPECT_EQ(combo.GetSelectedFace(), c.selected) << "stored \"" << c.stored << '"';
    }
}

TEST(CFontFaceCombo, NoSelectionGivesTheEmptyFace)
{
    CFontFaceCombo combo;
    EXPECT_EQ(combo.GetSelectedFace(), "");
    combo.SelectFace("Arial");  // an empty list has nothing to select
    EXPECT_EQ(combo.GetSelectedFace(), "");

    combo.FillFontList(kFaces);
    // Index -1 is Qt's "nothing selected". Even with a filled list this must not be reported as
    // the first face.
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.GetSelectedFace(), "");
}

TEST(CFontFaceCombo, ColumnsOnlyGrowAndSetTheDroppedWidth)
{
    CFontFaceCombo combo;
    // Passing false sets the height without listing the installed faces, so the widths below come
    // from kFaces alone.
    combo.SetFontHeight(20, false);
    combo.FillFontList(kFaces);
    const int nameWidth = combo.NameColumnWidth();
    EXPECT_GE(nameWidth, QFontMetrics(QApplication::font()).horizontalAdvance("Liberation Sans"));
    // The samples are measured while the event loop is idle.
    for (int i = 0; i < 100 && combo.SampleColumnWidth() == 0; ++i)
        QCoreApplication::processEvents();
    const int sampleWidth = combo.SampleColumnWidth();
    QFont liberation("Liberation Sans");
    liberation.setPixelSize(20);
    EXPECT_GE(sampleWidth, QFontMetrics(liberation).horizontalAdvance("abcdeABCDE"));

    // One short name in place of six: the columns must keep the widths they reached before.
    // FinishMeasuring completes the sample measuring first, so the comparison does not depend on
    // idle time.
    combo.FillFontList({{"Fixed", kRasterFontType}});
    combo.FinishMeasuring();
    EXPECT_EQ(combo.NameColumnWidth(), nameWidth);
    EXPECT_EQ(combo.SampleColumnWidth(), sampleWidth);

    combo.FillFontList(kFaces);
    // The closed box is made narrower than its columns need, so the popup can only pass by taking
    // its width from DroppedWidth rather than from the box.
    combo.resize(120, 24);
    combo.show();
    combo.showPopup();  // measures what the idle batches have not reached
    EXPECT_GE(combo.view()->width(), combo.DroppedWidth());
    EXPECT_GE(combo.DroppedWidth(), 35 + nameWidth + sampleWidth);
    combo.hidePopup();
}

namespace {

// Leftmost column at or right of `fromX` where the row has a pixel darker
// than mid grey; -1 when none.
int FirstInkColumn(const QImage& image, int fromX, int toX, int top, int bottom)
{
    // Columns are the outer loop, so the first dark pixel met is in the leftmost column. toX and
    // bottom are exclusive.
    for (int x = fromX; x < toX; ++x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

}  // namespace

TEST(CFontFaceCombo, TrueTypeEntriesShowTheGlyphAndNamesStartAlike)
{
    CFontFaceCombo combo;
    combo.SetFontHeight(20, false);
    // The second face is marked raster on purpose, to get an entry without the glyph. Both names
    // begin with "L", so the columns where their ink starts can be compared directly.
    combo.FillFontList({{"Liberation Sans", kTrueTypeFontType}, {"Liberation Serif", kRasterFontType}});
    QPalette colours = combo.palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    combo.setPalette(colours);

    const int width = combo.DroppedWidth();
    QImage image(width, 48, QImage::Format_RGB32);
    // Grey differs from the white background checked below, yet is lighter than the ink threshold,
    // so an unpainted area would not count as ink.
    image.fill(Qt::gray);
    {
        // The painter's block ends before the image is read, so the drawing is finished by then.
        QPainter painter(&image);
        combo.DrawEntry(painter, QRect(0, 0, width, 24), 0, false, false);
        combo.DrawEntry(painter, QRect(0, 24, width, 24), 1, false, false);
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << "the entry is filled with its background";
    // The glyph sits at (5, 4), 15 x 13 pixels, only in front of the TrueType face.
    EXPECT_GE(FirstInkColumn(image, 0, 20, 4, 17), 5);
    // The same glyph rows as above, moved down by one entry: 4 + 24 = 28 to 17 + 24 = 41.
    EXPECT_EQ(FirstInkColumn(image, 0, 20, 28, 41), -1);

    // Column 20 is just past the glyph (5 + 15), so the first ink found belongs to the name.
    const int ttName = FirstInkColumn(image, 20, width, 0, 24);
    const int rasterName = FirstInkColumn(image, 20, width, 24, 48);
    EXPECT_GE(ttName, 25);
    EXPECT_EQ(ttName, rasterName);

    // The sample column starts 35 pixels plus the name column in.
    const int sampleX = 35 + combo.NameColumnWidth();
    // The ten columns before the sample must stay blank. With a name column of 100, that is 125 to
    // 134, and the sample starts at 135.
    EXPECT_EQ(FirstInkColumn(image, 25 + combo.NameColumnWidth(), sampleX, 0, 24), -1);
    // The search begins at sampleX, so this fails only on -1, when no sample was drawn.
    EXPECT_GE(FirstInkColumn(image, sampleX, width, 0, 24), sampleX);
}

namespace {

// The columns of the image, from `fromX` on, in which a row has ink.
std::vector<int> InkColumns(const QImage& image, int fromX, int toX, int top, int bottom)
{
    std::vector<int> columns;
    for (int x = fromX; x < toX; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                columns.push_back(x);
                // One dark pixel is enough. Leaving the column here lists it once, and the result
                // stays in ascending order, so back() is the rightmost ink.
                break;
            }
        }
    }
    return columns;
}

}  // namespace

// The closed list shows a long name with its sample whole: smaller, or short
// of letters, but never cut off at the field's edge.
TEST(CFontFaceCombo, TheClosedListShowsItsSampleWhole)
{
    for (const char* face : {"Liberation Sans", "Liberation Serif", "DejaVu Sans Mono", "Noto Sans CJK JP"}) {
        for (const int width : {140, 200, 260, 320}) {
            SCOPED_TRACE(std::string(face) + " in " + std::to_string(width));
            // A new box for each pass, because column widths only grow and would carry over from
            // an earlier face.
            CFontFaceCombo combo;
            combo.SetFontHeight(20, false);
            combo.FillFontList({{face, kTrueTypeFontType}});
            QPalette colours = combo.palette();
            colours.setColor(QPalette::Base, Qt::white);
            colours.setColor(QPalette::Text, Qt::black);
            combo.setPalette(colours);
            const int height = combo.sizeHint().height();
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                combo.DrawEntry(painter, image.rect(), 0, false, true);
            }
            // The name, then a gap, then the sample; nothing in the last columns.
            const std::vector<int> ink = InkColumns(image, 20, width, 0, height);
            // Must stop the test here, since back() on an empty vector is undefined.
            ASSERT_FALSE(ink.empty());
            // At width 140 the last ink may be in column 137, leaving 138 and 139 blank. A sample
            // cut off by the edge would have ink running into them.
            EXPECT_LT(ink.back(), width - 2);
        }
    }
}
