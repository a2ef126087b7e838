/*
 * Shows a push button as a colour swatch with a drop-down arrow and lets the user pick a colour in
 * a ColourPopup. A click opens the pop-up; its signals arrive in OnPopupChange and OnPopupEnd,
 * which update the swatch and send on the picker's own signals. Painting depends on colour_, on
 * popupOpen_, which keeps the arrow pushed, and on arrowRect_, which resizeEvent must have set.
 */
#include "controls/CColourPicker.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "controls/ColourPopup.h"
#include "controls/FocusFrame.h"
#include "controls/WindowMetrics.h"
#include "lang/LangTable.h"
#include "platform/gui/DisplayText.h"

namespace velmora {

// Both pop-up texts are looked up once, here, so the language table must be loaded before a picker
// is built.
CColourPicker::CColourPicker(QWidget* parent)
    : QPushButton(parent),
      colour_(FromQColor(palette().color(QPalette::Button))),
      defaultText_(
          platform::ToDisplayText(LangTable::Instance().Text("ccolourpicker.const.automatic", "Automatic"))),
      customText_(platform::ToDisplayText(
          LangTable::Instance().Text("ccolourpicker.const.morecolors", "More Colors...")))
{
    connect(this, &QPushButton::clicked, this, &CColourPicker::OpenPopup);
}

// A scroll bar's arrow box, but never lower than a line of the caption, so
// that desktops with large fonts do not clip it.
int CColourPicker::ArrowSize() const
{
    return std::max({5 * kEdgeWidth, ScrollArrowSize(this), fontMetrics().height()});
}

void CColourPicker::Attach(const QRect& rect)
{
    const int arrow = ArrowSize();
    const int height = arrow + 2 * kEdgeWidth;
    // Centred on the template's row, so that it lines up with its label.
    const int top = rect.y() + std::max(0, (rect.height() - height) / 2);
    // With an arrow of 20 and an edge of 2 the height is 24: a row of 30 moves the picker down by
    // 3, a row of 14 leaves it at the row's top. The least width leaves a swatch as wide as the
    // arrow.
    setGeometry(rect.x(), top, std::max(rect.width(), 2 * (kEdgeWidth + arrow)), height);
}

void CColourPicker::resizeEvent(QResizeEvent* event)
{
    const int arrow = ArrowSize();
    // The second corner belongs to the rectangle, hence the -1: at width 100, arrow 20 and edge 2
    // the box covers x from 78 to 97.
    arrowRect_ = QRect(QPoint(width() - arrow - kEdgeWidth, kEdgeWidth),
                       QPoint(width() - kEdgeWidth - 1, height() - kEdgeWidth - 1));
    QPushButton::resizeEvent(event);
}

QRect CColourPicker::SwatchRect() const
{
    QRect swatch = rect().adjusted(kEdgeWidth, kEdgeWidth, -kEdgeWidth, -kEdgeWidth);
    swatch.setRight(arrowRect_.left() - 1);
    return swatch;
}

// Emits no signal, so setting a colour from code is not reported as a choice by the user.
void CColourPicker::SetColour(ColourRef colour)
{
    colour_ = colour;
    update();
}

void CColourPicker::OpenPopup()
{
    popupOpen_ = true;
    popup_ = new ColourPopup(mapToGlobal(QPoint(0, height())), colour_, this, defaultText_, customText_);
    connect(popup_, &ColourPopup::SelChange, this, &CColourPicker::OnPopupChange);
    connect(popup_, &ColourPopup::SelEndOk, this, [this](ColourRef colour) { OnPopupEnd(colour, true); });
    connect(popup_, &ColourPopup::SelEndCancel, this,
            [this](ColourRef colour) { OnPopupEnd(colour, false); });
    update();
    emit DropDown(colour_);
}

void CColourPicker::OnPopupChange(ColourRef colour)
{
    // Without tracking the swatch keeps its colour until the pop-up ends, but listeners still hear
    // of each change.
    if (trackSelection_) {
        SetColour(colour);
    }
    emit SelChange(colour);
}

void CColourPicker::OnPopupEnd(ColourRef colour, bool accepted)
{
    // Cleared before SetColour, whose repaint then shows the arrow released. The colour is taken
    // on cancel too, so the swatch ends on whatever the pop-up sends. CloseUp comes before the
    // signal that tells the outcome.
    popupOpen_ = false;
    SetColour(colour);
    emit CloseUp(colour);
    if (accepted) {
        emit SelEndOk(colour);
    } else {
        emit SelEndCancel(colour);
    }
}

void CColourPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();

    // The drop-down arrow, pushed while the button is down or the pop-up open.
    QStyleOptionButton arrowBox;
    arrowBox.initFrom(this);
    arrowBox.rect = arrowRect_;
    const bool pushed = isDown() || popupOpen_;
    arrowBox.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None) |
                     (pushed ? QStyle::State_Sunken : QStyle::State_Raised);
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &arrowBox, &painter, this);
    QStyleOption arrow = arrowBox;
    const int inset = arrowRect_.width() / 4;
    // A quarter is cut off each side, so a box of 20 holds an arrow of 10; it shifts by one pixel
    // while pushed.
    arrow.rect = arrowRect_.adjusted(inset, inset, -inset, -inset).translated(pushed ? 1 : 0, pushed ? 1 : 0);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);

    // The sunken swatch left of the arrow.
    qDrawWinPanel(&painter, rect(), colours, true);
    const QRect swatch = SwatchRect();
    // A disabled picker and the automatic colour both show the plain button colour.
    const bool plain = !isEnabled() || colour_ == kAutomaticColour;
    const QColor fill = plain ? colours.color(QPalette::Button) : ToQColor(colour_);
    painter.fillRect(swatch, fill);

    // Light ink on dark swatches keeps the caption and the focus frame visible.
    const bool dark = qGray(fill.rgb()) < 110;
    if (!text().isEmpty()) {
        const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
        if (!isEnabled()) {
            painter.setPen(colours.color(QPalette::Light));
            // The light copy, one pixel down and right under the dark text, gives the caption an
            // etched, disabled look.
            painter.drawText(swatch.translated(1, 1), flags, text());
            painter.setPen(colours.color(QPalette::Dark));
        } else {
            const QColor ink = colours.color(QPalette::ButtonText);
            // White replaces the ink only when swatch and ink are both dark; a theme with light
            // button text keeps its own. Pure blue has a grey value of 39 and counts as dark, pure
            // green with 127 does not.
            painter.setPen(dark && qGray(ink.rgb()) < 128 ? QColor(Qt::white) : ink);
        }
        painter.drawText(swatch, flags, text());
    }

    // The swatch must show the colour as it is, focused or not.
    if (hasFocus())
        DrawFocusFrame(painter, swatch.adjusted(1, 1, -1, -1), dark ? Qt::white : Qt::black);
}

}  // namespace velmora
