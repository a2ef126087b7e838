/*
 * Lets the user pick a colour from a grid with the mouse or the keyboard and reports the result
 * through signals. The constructor works out the rectangles, finds the item matching the opening
 * colour and shows the window at once. Mouse moves and arrow keys are turned into an item number,
 * either a cell index or a negative choice value, which Select stores as the highlight and
 * announces. A release, a key or a close from outside leads to End, which sends one final signal
 * and closes the window. Painting and hit testing use the same rectangles, so a layout change
 * reaches both.
 */
#include "controls/ColourPopup.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <string>

#include "controls/WindowMetrics.h"
#include "lang/LangTable.h"
#include "platform/gui/DisplayText.h"

namespace velmora {
namespace {

constexpr int kBoxSize = 18;
constexpr int kLastCell = ColourPopup::kColourCount - 1;

}  // namespace

const std::array<ColourPopup::NamedColour, ColourPopup::kColourCount>& ColourPopup::Palette()
{
    // The position in this table is the cell index, eight to a row, and also the number in the
    // language key that CellName builds. Moving an entry therefore moves its cell and pairs it
    // with another translation.
    static const std::array<NamedColour, kColourCount> palette{{
        {MakeColourRef(0, 0, 0), "Black"},
        {MakeColourRef(165, 42, 0), "Brown"},
        {MakeColourRef(0, 64, 64), "Dark Olive Green"},
        {MakeColourRef(0, 85, 0), "Dark Green"},
        {MakeColourRef(0, 0, 94), "Dark Teal"},
        {MakeColourRef(0, 0, 139), "Dark blue"},
        {MakeColourRef(75, 0, 130), "Indigo"},
        {MakeColourRef(40, 40, 40), "Dark grey"},
        {MakeColourRef(139, 0, 0), "Dark red"},
        {MakeColourRef(255, 104, 32), "Orange"},
        {MakeColourRef(139, 139, 0), "Dark yellow"},
        {MakeColourRef(0, 147, 0), "Green"},
        {MakeColourRef(56, 142, 142), "Teal"},
        {MakeColourRef(0, 0, 255), "Blue"},
        {MakeColourRef(123, 123, 192), "Blue-grey"},
        {MakeColourRef(102, 102, 102), "Grey - 40"},
        {MakeColourRef(255, 0, 0), "Red"},
        {MakeColourRef(255, 173, 91), "Light orange"},
        {MakeColourRef(50, 205, 50), "Lime"},
        {MakeColourRef(60, 179, 113), "Sea green"},
        {MakeColourRef(127, 255, 212), "Aqua"},
        {MakeColourRef(125, 158, 192), "Light blue"},
        {MakeColourRef(128, 0, 128), "Violet"},
        {MakeColourRef(127, 127, 127), "Grey - 50"},
        {MakeColourRef(255, 192, 203), "Pink"},
        {MakeColourRef(255, 215, 0), "Gold"},
        {MakeColourRef(255, 255, 0), "Yellow"},
        {MakeColourRef(0, 255, 0), "Bright green"},
        {MakeColourRef(64, 224, 208), "Turquoise"},
        {MakeColourRef(192, 255, 255), "Skyblue"},
        {MakeColourRef(72, 0, 72), "Plum"},
        {MakeColourRef(192, 192, 192), "Light grey"},
        {MakeColourRef(255, 228, 225), "Rose"},
        {MakeColourRef(210, 180, 140), "Tan"},
        {MakeColourRef(255, 255, 224), "Light yellow"},
        {MakeColourRef(152, 251, 152), "Pale green "},
        {MakeColourRef(175, 238, 238), "Pale turquoise"},
        {MakeColourRef(104, 131, 139), "Pale blue"},
        {MakeColourRef(230, 230, 250), "Lavender"},
        {MakeColourRef(255, 255, 255), "White"},
    }};
    return palette;
}

// The box size keeps room for a swatch whatever the edge width: PaintCell takes kEdgeWidth + 1 off
// each side, so a box of 2 * kEdgeWidth + 7 still leaves 5 pixels. chosenColour_ starts as the
// opening colour, so accepting with nothing highlighted returns that colour.
ColourPopup::ColourPopup(QPoint origin, ColourRef colour, QWidget* owner, const QString& defaultText,
                         const QString& customText)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint),
      defaultText_(defaultText),
      customText_(customText),
      boxSize_(std::max(kBoxSize, 2 * kEdgeWidth + 7)),
      margin_(kEdgeWidth),
      initialColour_(colour),
      chosenColour_(colour)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt sends move events only while a button is held, and the highlight would
    // not follow a hovering mouse.
    setMouseTracking(true);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The layout must be finished before show(), so that the window appears at its final size and
    // place.
    Layout(origin, owner ? owner->height() : 0);
    initialIndex_ = FindInitialIndex();
    show();
    setFocus();
}

// Stacks the default choice, the grid and the custom choice from top to bottom, growing height as
// it goes. With a margin of 2, boxes of 18 and a text height of 16, buttonHeight is 26 and the
// grid alone needs 148 x 94. The default choice is 28 high and raises the height to 126, and the
// custom choice then starts at y 126 and raises it to 158.
void ColourPopup::Layout(QPoint origin, int ownerHeight)
{
    const QFontMetrics metrics(font());
    const int textWidth =
        std::max(metrics.horizontalAdvance(defaultText_), metrics.horizontalAdvance(customText_)) +
        2 * margin_;
    const int buttonHeight = metrics.height() + 4 * margin_ + 2;

    int width = 2 * margin_ + kColumns * boxSize_;
    int height = 2 * margin_ + kRows * boxSize_;
    // QRect built from two points includes both corners, hence the -1 on right and bottom. An
    // empty text leaves its rectangle null and takes no space.
    if (!defaultText_.isEmpty()) {
        width = std::max(width, textWidth);
        defaultRect_ =
            QRect(QPoint(margin_, margin_), QPoint(width - margin_ - 1, buttonHeight + 2 * margin_ - 1));
        height += 2 * margin_ + defaultRect_.height();
        gridTop_ = defaultRect_.height() + margin_;
    }
    if (!customText_.isEmpty()) {
        width = std::max(width, textWidth);
        customRect_ =
            QRect(QPoint(margin_, height), QPoint(width - margin_ - 1, height + margin_ + buttonHeight - 1));
        height += 2 * margin_ + customRect_.height();
    }
    if (!defaultText_.isEmpty()) {
        defaultRect_.setRight(width - margin_ - 1);
    }

    // Stay on the primary screen; open above the owner rather than below the bottom.
    QRect window(origin, QSize(width, height));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The left edge is checked last, so it wins when the window is wider than the screen. On a
    // screen from 0 to 1919, a window 148 wide opened at x 1850 moves to x 1772.
    if (window.right() > screen.right()) {
        window.moveRight(screen.right());
    }
    if (window.left() < screen.left()) {
        window.moveLeft(screen.left());
    }
    // Moving up by both heights clears the owner if origin lies at its bottom edge. With origin y
    // 1000, height 158 and an owner 24 high, the window covers y 818 to 975, just above the
    // owner's top at 976.
    if (window.bottom() > screen.bottom()) {
        window.translate(0, -(height + ownerHeight));
    }
    setGeometry(window);
}

// The index must lie between 0 and 39, as the array access does not check it; event() calls this
// only for cells.
QString ColourPopup::CellName(int index)
{
    return platform::ToDisplayText(LangTable::Instance().Text(
        "ccolourpicker.const.colour-" + std::to_string(index), Palette()[index].name));
}

int ColourPopup::FindInitialIndex() const
{
    // The automatic colour maps to the default choice only if that choice is offered; otherwise it
    // is looked up in the grid like other colours. A colour the grid lacks is marked on the custom
    // choice if there is one. The result only marks the opening colour and does not move the
    // highlight, which starts at kNoChoice.
    if (initialColour_ == kAutomaticColour && !defaultText_.isEmpty()) {
        return kDefaultChoice;
    }
    const auto& palette = Palette();
    for (int index = 0; index < kColourCount; ++index) {
        if (palette[index].colour == initialColour_) {
            return index;
        }
    }
    return customText_.isEmpty() ? kNoChoice : kCustomChoice;
}

QRect ColourPopup::CellRect(int index) const
{
    // With boxes of 18, a margin of 2 and no default choice, index 19 is column 3 of row 2, so its
    // cell starts at x 56, y 38.
    const int column = index % kColumns;
    const int row = index / kColumns;
    return QRect(column * boxSize_ + margin_, row * boxSize_ + margin_ + gridTop_, boxSize_, boxSize_);
}

QRect ColourPopup::ItemRect(int item) const
{
    if (item == kDefaultChoice) {
        return defaultRect_;
    }
    if (item == kCustomChoice) {
        return customRect_;
    }
    // kNoChoice gives an empty rectangle, so repainting the old highlight does nothing the first
    // time Select runs.
    return item >= 0 ? CellRect(item) : QRect();
}

int ColourPopup::ItemAt(QPoint point) const
{
    if (!customText_.isEmpty() && customRect_.contains(point)) {
        return kCustomChoice;
    }
    if (!defaultText_.isEmpty() && defaultRect_.contains(point)) {
        return kDefaultChoice;
    }
    for (int index = 0; index < kColourCount; ++index) {
        if (CellRect(index).contains(point)) {
            return index;
        }
    }
    // The frame and the gaps around the choices belong to no item.
    return kNoChoice;
}

void ColourPopup::Select(int item)
{
    // Moves within one item stop here, so SelChange is sent only when the highlight moves to
    // another item.
    if (item == highlighted_) {
        return;
    }
    // Taken before highlighted_ changes, since both the item losing the highlight and the one
    // gaining it need repainting.
    const QRect old = ItemRect(highlighted_);
    highlighted_ = item;
    update(old);
    update(ItemRect(item));

    // The custom choice has no colour until the dialog has run, so listeners get the opening
    // colour meanwhile. chosenColour_ may still hold an earlier cell's colour then, but End
    // replaces it.
    ColourRef shown = initialColour_;
    if (item >= 0) {
        chosenColour_ = shown = Palette()[item].colour;
    } else if (item == kDefaultChoice) {
        chosenColour_ = shown = kAutomaticColour;
    }
    emit SelChange(shown);
}

// The keyboard walk: cells in reading order, the choices before the first
// and after the last cell.
int ColourPopup::StepLeft(int item) const
{
    const bool hasDefault = !defaultText_.isEmpty();
    const bool hasCustom = !customText_.isEmpty();
    // With both choices present the walk is a ring: default, cells 0 to 39, custom, then default
    // again. Going left from cell 0 therefore gives default, custom, cell 39.
    if (item > 0) {
        return item - 1;
    }
    if (item == kCustomChoice) {
        return kLastCell;
    }
    if (item == kDefaultChoice) {
        return hasCustom ? kCustomChoice : kLastCell;
    }
    // Reached from cell 0 and from kNoChoice, so a first press of Left starts at the end of the
    // ring that cell 0 would step to.
    return hasDefault ? kDefaultChoice : hasCustom ? kCustomChoice : kLastCell;
}

int ColourPopup::StepUp(int item) const
{
    // From 13 this goes to 5. The whole first row then leaves the grid as cell 0 would, so the
    // column is not remembered.
    if (item >= kColumns) {
        return item - kColumns;
    }
    return item >= 0 ? StepLeft(0) : StepLeft(item);
}

int ColourPopup::StepRight(int item) const
{
    const bool hasDefault = !defaultText_.isEmpty();
    const bool hasCustom = !customText_.isEmpty();
    // With nothing highlighted yet, the walk begins at the first cell, not at the cell of the
    // opening colour.
    if (item == kNoChoice || item == kDefaultChoice) {
        return 0;
    }
    if (item == kCustomChoice) {
        return hasDefault ? kDefaultChoice : 0;
    }
    if (item < kLastCell) {
        return item + 1;
    }
    // The mirror of StepLeft: after the last cell comes the custom choice, else the default
    // choice, else cell 0 again.
    return hasCustom ? kCustomChoice : hasDefault ? kDefaultChoice : 0;
}

int ColourPopup::StepDown(int item) const
{
    if (item == kNoChoice || item == kDefaultChoice) {
        return 0;
    }
    // 31 goes down to 39, but 34 would give 42, past the last cell, so the bottom row leaves the
    // grid as cell 39 does.
    if (item >= 0 && item + kColumns < kColourCount) {
        return item + kColumns;
    }
    return item >= 0 ? StepRight(kLastCell) : StepRight(item);
}

void ColourPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        Select(StepLeft(highlighted_));
        break;
    case Qt::Key_Up:
        Select(StepUp(highlighted_));
        break;
    case Qt::Key_Right:
        Select(StepRight(highlighted_));
        break;
    case Qt::Key_Down:
        Select(StepDown(highlighted_));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        End(true);
        break;
    case Qt::Key_Escape:
        End(false);
        break;
    default:
        // Returning here skips the accept() below, which leaves other keys to the base class.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ColourPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int item = ItemAt(event->position().toPoint());
    // Over a gap or outside the window the last highlight stays.
    if (item != kNoChoice) {
        Select(item);
    }
}

// QWidget's own handler closes a pop-up on a press outside it, so it is deliberately not called.
void ColourPopup::mousePressEvent(QMouseEvent* event)
{
    // The choice ends when the button is released, inside or outside.
    event->accept();
}

void ColourPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // Inside the window the release accepts whatever is highlighted; outside it cancels.
    if (event->button() == Qt::LeftButton) {
        End(rect().contains(event->position().toPoint()));
    }
}

void ColourPopup::closeEvent(QCloseEvent* event)
{
    // Closed from outside (another window took over): a cancelled choice.
    if (!ended_) {
        End(false);
    }
    event->accept();
}

bool ColourPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int item = ItemAt(help->pos());
        // The two choices have negative numbers and get no tip. Passing the cell's rectangle lets
        // Qt hide the tip once the mouse leaves that cell.
        if (item >= 0) {
            QToolTip::showText(help->globalPos(), CellName(item), this, CellRect(item));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

void ColourPopup::End(bool accepted)
{
    if (ended_) {
        return;
    }
    // Set before anything else because the colour dialog below runs its own event loop, in which
    // another event could call End again.
    ended_ = true;
    if (!accepted) {
        chosenColour_ = initialColour_;
    } else if (highlighted_ == kCustomChoice) {
        // A visible pop-up holds the mouse and keyboard, so it goes away before the dialog opens.
        // The dialog hangs on the parent widget because this window is hidden by then.
        hide();
        QColorDialog dialog(ToQColor(initialColour_), parentWidget());
        if (dialog.exec() == QDialog::Accepted) {
            chosenColour_ = FromQColor(dialog.selectedColor());
        } else {
            // Leaving the dialog without a colour cancels the whole choice; the grid does not come
            // back.
            accepted = false;
            chosenColour_ = initialColour_;
        }
    }
    if (accepted) {
        emit SelEndOk(chosenColour_);
    } else {
        emit SelEndCancel(chosenColour_);
    }
    // Comes after the signals, because WA_DeleteOnClose makes this object go away once it has
    // closed.
    close();
}

void ColourPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!defaultText_.isEmpty()) {
        PaintChoice(painter, kDefaultChoice);
    }
    for (int index = 0; index < kColourCount; ++index) {
        PaintCell(painter, index);
    }
    if (!customText_.isEmpty()) {
        PaintChoice(painter, kCustomChoice);
    }
    // Drawn last so that the raised edge lies over the items. palette() is the widget's system
    // colours, while Palette() is the table of choices.
    qDrawWinPanel(&painter, rect(), palette(), false);
}

// The highlighted item stands on the selection colour, which the keyboard
// walk needs to be seen at a glance; the one matching the opening colour is
// sunken and lighter.
void ColourPopup::PaintItemFrame(QPainter& painter, const QRect& rect, int item, const QBrush& plain,
                                 const QBrush& marked) const
{
    // The highlight takes priority, so the item of the opening colour loses its sunken look while
    // it is highlighted.
    if (item == highlighted_) {
        painter.fillRect(rect, palette().highlight());
        return;
    }
    const bool isInitial = item == initialIndex_;
    painter.fillRect(rect, isInitial ? marked : plain);
    if (isInitial) {
        qDrawShadePanel(&painter, rect, palette(), true, 1);
    }
}

void ColourPopup::PaintCell(QPainter& painter, int index) const
{
    const QRect cell = CellRect(index);
    PaintItemFrame(painter, cell, index, palette().button(), palette().light());
    // One pixel more than the margin keeps the frame visible around the swatch: an 18 pixel cell
    // with a margin of 2 shows a 12 pixel swatch.
    const int inset = margin_ + 1;
    const QRect swatch = cell.adjusted(inset, inset, -inset, -inset);
    painter.fillRect(swatch, ToQColor(Palette()[index].colour));
    painter.setPen(palette().dark().color());
    // drawRect with a one-pixel pen covers one pixel more than its rectangle each way, hence the
    // -1 to keep the outline on the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void ColourPopup::PaintChoice(QPainter& painter, int item) const
{
    const bool isCustom = item == kCustomChoice;
    QRect area = isCustom ? customRect_ : defaultRect_;
    if (isCustom) {
        // An etched line parts the grid from "More Colors...".
        const int y = area.top();
        const int left = 2 * margin_;
        const int right = width() - 2 * margin_ - 1;
        painter.setPen(palette().dark().color());
        painter.drawLine(left, y, right, y);
        painter.setPen(palette().light().color());
        painter.drawLine(left, y + 1, right, y + 1);
        // Starting below the two line pixels keeps the fill of the item from painting over them.
        area.setTop(area.top() + 2);
        PaintItemFrame(painter, area, item, palette().button(), palette().midlight());
    } else {
        PaintItemFrame(painter, area, item, palette().button(), palette().light());
        painter.setPen(palette().dark().color());
        painter.drawRect(area.adjusted(2 * margin_, 2 * margin_, -2 * margin_ - 1, -2 * margin_ - 1));
    }
    // The pen is set again because the lines above changed it, and highlighted text needs the
    // colour that goes with the selection background.
    painter.setPen(item == highlighted_ ? palette().highlightedText().color() : palette().buttonText().color());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, isCustom ? customText_ : defaultText_);
}

}  // namespace velmora
