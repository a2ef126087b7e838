/*
 * Paints a group box by hand, first the etched frame and then the title over it, and sends the
 * title's mnemonic to another control.
 */
#include "controls/GroupFrame.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace velmora {

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

bool GroupFrame::event(QEvent* event)
{
    // Without a buddy the shortcut is left to QGroupBox.
    if (event->type() == QEvent::Shortcut && buddy_ != nullptr) {
        buddy_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QGroupBox::event(event);
}

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // With a font 16 pixels high the top edge lies at y = 8, level with the title's middle.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    // One pixel right of and below the dark frame, which gives the etched look.
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (title().isEmpty()) {
        return;
    }
    const int indent = metrics.averageCharWidth() + 2;
    const int padding = 2;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const int width = metrics.size(flags, title()).width();
    const QRect text(indent, 0, width + 2 * padding, metrics.height());
    // Wipes the frame's lines behind the title, so it must follow them and precede the text.
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, flags, title());
}

}  // namespace velmora
