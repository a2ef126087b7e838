/*
 * Paints a text link, tracks whether the pointer is over it, and opens its target on a left press
 * or a key. The enter and leave handlers flip the hover flag and ask for a repaint, and painting
 * takes the colour from that flag. Mouse and keyboard meet in one opening routine.
 */
#include "controls/HyperlinkLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/FocusFrame.h"
#include "controls/ShellOpen.h"

namespace velmora {

HyperlinkLabel::HyperlinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void HyperlinkLabel::SetTarget(const QString& target)
{
    target_ = target;
    setToolTip(target);
}

QString HyperlinkLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void HyperlinkLabel::paintEvent(QPaintEvent* event)
{
    // QLabel drops its text when it is given a picture, so an empty text covers both cases.
    if (text().isEmpty()) {
        QLabel::paintEvent(event);  // a picture, or nothing
        if (hasFocus()) {
            QPainter painter(this);
            DrawFocusFrame(painter, rect(), palette().color(QPalette::WindowText));
        }
        return;
    }
    QPainter painter(this);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(ToQColor(hovered_ ? kHoverColour : kLinkColour));
    const int flags = static_cast<int>(alignment()) | Qt::TextSingleLine;
    const QString shown = ShownText();
    painter.drawText(contentsRect(), flags, shown);
    if (hasFocus()) {
        // Round the text, one pixel out where the label leaves room.
        const QRect around =
            painter.fontMetrics().boundingRect(contentsRect(), flags, shown).adjusted(-1, 0, 1, 0);
        // Cut to the label, or the frame's outer columns would be lost where the text fills the
        // whole width.
        DrawFocusFrame(painter, around & rect(), palette().color(QPalette::WindowText));
    }
}

void HyperlinkLabel::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QLabel::enterEvent(event);
}

void HyperlinkLabel::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QLabel::leaveEvent(event);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Opens on the press, not the release; other buttons stay with QLabel.
    if (event->button() == Qt::LeftButton) {
        OpenTarget();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void HyperlinkLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The number pad's Enter arrives with KeypadModifier, so that one is let through; Ctrl+Enter
    // and the like go to QLabel.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            OpenTarget();
            event->accept();  // a link's Enter is not the dialog's OK
            return;
        }
    }
    QLabel::keyPressEvent(event);
}

void HyperlinkLabel::OpenTarget()
{
    // Override cursors form a stack: ShellOpen may put an arrow on top for its message and take it
    // off again, which leaves this one to be restored here.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShellOpen(target_, this);
    QApplication::restoreOverrideCursor();
}

}  // namespace velmora
