/*
 * Paints one line of text on a filled band at the top and at the bottom of a frame. The setters
 * store font, colours and lines; Draw derives both bands from the measured line height plus the
 * spacing, has each line fitted to the width between the margins and writes it at the fitted size.
 * The line height is measured on demand and kept until the next SetFont.
 */
#include "view/TextBandLayer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>


namespace velmora {

void TextBandLayer::SetFont(const QFont& font, int floorPixels, int spacing, int margin)
{
    font_ = font;
    floorPixels_ = floorPixels;
    // A negative height marks the cached one as stale, so LineHeight measures with the new font on
    // its next call.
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

QFont TextBandLayer::FontAt(int pixelSize) const
{
    QFont font = font_;
    if (pixelSize != font_.pixelSize())
        font.setPixelSize(pixelSize);
    return font;
}

BandLineFit::Fitted TextBandLayer::FitOf(const BandLine& line, int frameWidth) const
{
    const BandLineFit fit(
        [this](const QString& text, int pixelSize) {
            return QFontMetrics(FontAt(pixelSize)).horizontalAdvance(text);
        },
        font_.pixelSize(), floorPixels_);
    return fit.Fit(line, frameWidth - 2 * margin_);
}

void TextBandLayer::Draw(const LayerFrame& frame)
{
    if (frame.image.isNull())
        return;
    const QSize size = frame.image.size();
    const QRect top = TopBand(size);
    const QRect bottom = BottomBand(size);
    // An area covering the whole image needs no clip; a smaller one that touches neither band
    // leaves the image as it is.
    const bool whole = frame.area.contains(frame.image.rect());
    if (!whole && !frame.area.intersects(top) && !frame.area.intersects(bottom))
        return;
    QPainter painter(&frame.image);
    if (!whole)
        painter.setClipRect(frame.area);
    painter.setPen(QColor::fromRgb(text_));
    const auto band = [&](const QRect& area, const BandLine& line) {
        painter.fillRect(area, QColor::fromRgb(background_));
        const BandLineFit::Fitted fitted = FitOf(line, size.width());
        const QFont font = FontAt(fitted.pixelSize);
        // With a line height of 20 and a shrunk font 14 high, the text starts (20 - 14) / 2 = 3
        // pixels below the band's top.
        const QFontMetrics metrics(font);
        // A shrunk line stands in the middle of the band's line.
        const int lineTop =
            area.top() + (fitted.pixelSize != font_.pixelSize() ? (LineHeight() - metrics.height()) / 2 : 0);
        painter.setFont(font);
        // Written on the freshly filled band, so the text cells are opaque.
        painter.drawText(QPoint(margin_, lineTop + metrics.ascent()), fitted.text);
    };
    band(top, top_);
    band(bottom, bottom_);
}

}  // namespace velmora
