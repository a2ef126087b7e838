#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>

#include <string>

#include "view/FrameLayer.h"

namespace velmora {

// The two bands across the top and bottom of the frame, each one line of
// text on the background colour.
class TextBandLayer : public FrameLayer {
public:
    static constexpr const char* kLineHeightProbe = "This is a Test 01234567890|^{}[]";

    // spacing is what a band adds to the line's height, margin the text's
    // distance from the left edge, both in the frame's pixels.
    void SetFont(const QFont& font, int spacing, int margin);
    void SetColours(QRgb text, QRgb background);
    void SetTopText(const std::string& text) { topText_ = text; }
    void SetBottomText(const std::string& text) { bottomText_ = text; }
    const std::string& TopText() const { return topText_; }
    const std::string& BottomText() const { return bottomText_; }

    const QFont& Font() const { return font_; }
    // Measured when first asked for after a font change.
    int LineHeight() const;
    int BandHeight() const { return LineHeight() + spacing_; }
    QRect TopBand(const QSize& frame) const { return QRect(0, 0, frame.width(), BandHeight()); }
    QRect BottomBand(const QSize& frame) const;

    void Draw(const LayerFrame& frame) override;

private:
    QFont font_;
    mutable int lineHeight_ = -1;
    int spacing_ = 0;
    int margin_ = 0;
    QRgb text_ = 0xFFFFFFFF;
    QRgb background_ = 0xFF000000;
    std::string topText_;
    std::string bottomText_;
};

}  // namespace velmora
