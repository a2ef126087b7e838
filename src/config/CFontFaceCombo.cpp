#include "config/CFontFaceCombo.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

#include "config/ListOrder.h"
#include "platform/gui/DisplayText.h"
#include "resources/Bitmaps.h"

namespace velmora {

namespace {

constexpr int kFaceFlagsRole = Qt::UserRole;

// Entries are laid out from the item's left edge: the glyph at 5, the name at
// 25, the sample 35 pixels plus the name column width in.
constexpr int kGlyphX = 5;
constexpr int kGlyphY = 4;
constexpr int kGlyphColumn = 15;
constexpr int kNameIndent = 10;
constexpr int kSampleGap = 20;
constexpr int kItemPadding = 4;
constexpr int kSamplesPerIdleBatch = 8;
// Entries the dropped list shows at once; it scrolls through the rest.
constexpr int kVisibleEntries = 8;

class FontFaceDelegate : public QAbstractItemDelegate {
public:
    explicit FontFaceDelegate(CFontFaceCombo* owner) : QAbstractItemDelegate(owner), combo(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        combo->DrawEntry(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected),
                         false);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int height = index.data(Qt::SizeHintRole).toSize().height();
        return QSize(combo->DroppedWidth(), height);
    }

private:
    CFontFaceCombo* combo;
};

}  // namespace

CFontFaceCombo::CFontFaceCombo(QWidget* parent)
    : QComboBox(parent), sampleColour(palette().color(QPalette::Text))
{
    // A list that drops below the field and scrolls, whatever the style's
    // habit: hundreds of faces do not fit a pop-up around the field. Set
    // before the list view exists, which takes its scroll bars from it.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(kVisibleEntries);
    setItemDelegate(new FontFaceDelegate(this));
    measureTimer.setInterval(0);
    connect(&measureTimer, &QTimer::timeout, this, [this] { MeasureSamples(kSamplesPerIdleBatch); });
}

void CFontFaceCombo::SetFontHeight(int height, bool refill)
{
    if (height == fontHeight)
        return;
    fontHeight = height;
    if (refill)
        FillFontList();
}

void CFontFaceCombo::FillFontList()
{
    FillFontList(platform::InstalledFontFaces());
}

void CFontFaceCombo::FillFontList(std::vector<platform::FontFace> faces)
{
    if (trueTypeGlyph.isNull()) {
        trueTypeGlyph = SharpPicture(BitmapResourcePath(kTrueTypeGlyphBitmap), devicePixelRatioF());
        trueTypeGlyph.setMask(trueTypeGlyph.createMaskFromColor(Qt::white));
    }
    clear();
    fontCache.clear();
    samplesMeasured = 0;
    std::sort(faces.begin(), faces.end(), [](const platform::FontFace& a, const platform::FontFace& b) {
        return ListOrderLess(a.name, b.name);
    });
    for (const platform::FontFace& face : faces)
        AddFace(face);
    setCurrentIndex(0);
    measureTimer.start();
}

void CFontFaceCombo::AddFace(const platform::FontFace& face)
{
    const QString family = platform::ToDisplayText(face.name);
    addItem(family, face.typeFlags);
    const QFont display = DisplayFont(family);
    fontCache.emplace(face.name, display);
    setItemData(count() - 1, QSize(0, display.pixelSize() + kItemPadding), Qt::SizeHintRole);
    const int nameWidth = QFontMetrics(QApplication::font()).horizontalAdvance(family);
    nameColumnWidth = std::max(nameColumnWidth, nameWidth);
}

QFont CFontFaceCombo::DisplayFont(const QString& family) const
{
    QFont font(family);
    font.setPixelSize(fontHeight);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void CFontFaceCombo::MeasureSamples(int batch)
{
    // The display font measures its own sample: one loaded font per face
    // (fontconfig, not the font object, decides antialiasing here).
    for (; batch > 0 && samplesMeasured < count(); --batch, ++samplesMeasured) {
        const auto cached = fontCache.find(platform::FromDisplayText(itemText(samplesMeasured)));
        if (cached == fontCache.end())
            continue;
        const int sampleWidth = QFontMetrics(cached->second).horizontalAdvance(sampleText);
        sampleColumnWidth = std::max(sampleColumnWidth, sampleWidth);
    }
    if (samplesMeasured >= count())
        measureTimer.stop();
}

void CFontFaceCombo::FinishMeasuring()
{
    MeasureSamples(count());
}

void CFontFaceCombo::SelectFace(const std::string& name)
{
    int row = findText(platform::ToDisplayText(name), Qt::MatchStartsWith);
    // A face that is not installed may have a stand-in with its metrics, which
    // is what the saver draws with in its place.
    if (row < 0) {
        for (const std::string& standIn : platform::MetricCompatibleFaces(name)) {
            row = findText(platform::ToDisplayText(standIn), Qt::MatchFixedString);
            if (row >= 0)
                break;
        }
    }
    setCurrentIndex(row >= 0 ? row : 0);
}

std::string CFontFaceCombo::GetSelectedFace() const
{
    if (currentIndex() < 0)
        return {};
    return platform::FromDisplayText(currentText());
}

int CFontFaceCombo::DroppedWidth() const
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return scrollBar + kGlyphColumn + kNameIndent + kSampleGap + nameColumnWidth + sampleColumnWidth;
}

void CFontFaceCombo::DrawEntry(QPainter& painter, const QRect& rect, int row, bool selected,
                               bool selectionField) const
{
    const QPalette& colours = palette();
    const QColor background = colours.color(selected ? QPalette::Highlight : QPalette::Base);
    const QColor nameColour = colours.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor sampleTextColour = selected ? colours.color(QPalette::HighlightedText) : sampleColour;

    painter.save();
    painter.fillRect(rect, background);
    if (itemData(row, kFaceFlagsRole).toInt() & platform::kTrueTypeFontType)
        painter.drawPixmap(rect.left() + kGlyphX, rect.top() + kGlyphY, trueTypeGlyph);

    const int left = rect.left() + kGlyphColumn;
    const QString name = itemText(row);
    const QFontMetrics nameMetrics(font());
    painter.setFont(font());
    painter.setPen(nameColour);
    painter.drawText(left + kNameIndent,
                     rect.top() + (rect.height() - nameMetrics.height()) / 2 + nameMetrics.ascent(), name);

    const int nameWidth = selectionField ? nameMetrics.horizontalAdvance(name) : nameColumnWidth;
    const auto cached = fontCache.find(platform::FromDisplayText(name));
    QFont sampleFont = cached != fontCache.end() ? cached->second : font();
    const int sampleLeft = left + nameWidth + kSampleGap;
    QString sample = sampleText;
    if (selectionField)
        FitSample(sampleFont, sample, rect.right() + 1 - sampleLeft);
    const QFontMetrics sampleMetrics(sampleFont);
    painter.setFont(sampleFont);
    painter.setPen(sampleTextColour);
    painter.drawText(sampleLeft, rect.top() + (rect.height() - sampleMetrics.height()) / 2 + sampleMetrics.ascent(),
                     sample);
    painter.restore();
}

// The field beside a long name has less room than the list's sample column:
// the sample shrinks to fit it, to the names' size at the least, and beyond
// that loses its last letters to an ellipsis, so that no letter is cut.
void CFontFaceCombo::FitSample(QFont& sampleFont, QString& sample, int room) const
{
    const int width = QFontMetrics(sampleFont).horizontalAdvance(sample);
    if (width <= room)
        return;
    const int floor = std::min(sampleFont.pixelSize(), QFontInfo(font()).pixelSize());
    if (room > 0 && floor > 0) {
        int size = std::max(floor, sampleFont.pixelSize() * room / width + 1);
        sampleFont.setPixelSize(size);
        while (size > floor && QFontMetrics(sampleFont).horizontalAdvance(sample) > room)
            sampleFont.setPixelSize(--size);
    }
    sample = QFontMetrics(sampleFont).elidedText(sample, Qt::ElideRight, std::max(room, 0));
    if (sample == QString(QChar(0x2026)))
        sample.clear();  // an ellipsis alone says nothing of the face
}

void CFontFaceCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0) {
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = field;
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
        return;
    }
    painter.setClipRect(field);  // a wide sample stops short of the arrow
    DrawEntry(painter, field, currentIndex(), hasFocus(), true);
}

void CFontFaceCombo::showPopup()
{
    FinishMeasuring();
    view()->setMinimumWidth(DroppedWidth());
    QComboBox::showPopup();
}

}  // namespace velmora
