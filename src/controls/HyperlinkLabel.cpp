#include "controls/HyperlinkLabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ShellOpen.h"

namespace velmora {

HyperlinkLabel::HyperlinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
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
    if (text().isEmpty()) {
        QLabel::paintEvent(event);  // a picture, or nothing
        return;
    }
    QPainter painter(this);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(ToQColor(hovered_ ? kHoverColour : kLinkColour));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, ShownText());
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
    if (event->button() == Qt::LeftButton) {
        OpenTarget();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void HyperlinkLabel::OpenTarget()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShellOpen(target_);
    QApplication::restoreOverrideCursor();
}

}  // namespace velmora
