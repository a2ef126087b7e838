#include "view/TextBandLayer.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/gui/DisplayText.h"

namespace velmora {

void TextBandLayer::SetFont(const QFont& font, int spacing, int margin)
{
    font_ = font;
    lineHeight_ = -1;
    spacing_ = spacing;
    margin_ = margin;
}

void TextBandLayer::SetColours(QRgb text, QRgb background)
{
    text_ = text;
    background_ = background;
}

int TextBandLayer::LineHeight() const
{
    if (lineHeight_ < 0)
        lineHeight_ = QFontMetrics(font_).size(Qt::TextSingleLine, kLineHeightProbe).height();
    return lineHeight_;
}

QRect TextBandLayer::BottomBand(const QSize& frame) const
{
    const int top = frame.height() - BandHeight();
    return QRect(0, top, frame.width(), frame.height() - top);
}

void TextBandLayer::Draw(const LayerFrame& frame)
{
    if (frame.image.isNull())
        return;
    const QSize size = frame.image.size();
    const QRect top = TopBand(size);
    const QRect bottom = BottomBand(size);
    const bool whole = frame.area.contains(frame.image.rect());
    if (!whole && !frame.area.intersects(top) && !frame.area.intersects(bottom))
        return;
    QPainter painter(&frame.image);
    if (!whole)
        painter.setClipRect(frame.area);
    painter.setFont(font_);
    painter.setPen(QColor::fromRgb(text_));
    const QFontMetrics metrics(font_);
    const auto band = [&](const QRect& area, const std::string& text) {
        painter.fillRect(area, QColor::fromRgb(background_));
        // Written on the freshly filled band, so the text cells are opaque.
        painter.drawText(QPoint(margin_, area.top() + metrics.ascent()), platform::ToDisplayText(text));
    };
    band(top, topText_);
    band(bottom, bottomText_);
}

}  // namespace velmora
