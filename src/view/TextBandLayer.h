#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>

#include <string>
#include <utility>

#include "view/BandLineFit.h"
#include "view/FrameLayer.h"

namespace velmora {

// The two bands across the top and bottom of the frame, each one line of
// text on the background colour. A line keeps the margin on both sides: one
// too long for it is fitted (BandLineFit), the font shrinking no further than
// its floor.
class TextBandLayer : public FrameLayer {
public:
    static constexpr const char* kLineHeightProbe = "This is a Test 01234567890|^{}[]";

    // floorPixels is the smallest pixel size a line may be drawn at (at or
    // above the font's: it keeps its size), spacing what a band adds to the
    // line's height, margin the text's distance from either edge, all in the
    // frame's pixels.
    void SetFont(const QFont& font, int floorPixels, int spacing, int margin);
    void SetColours(QRgb text, QRgb background);
    void SetTopText(BandLine line) { top_ = std::move(line); }
    void SetBottomText(BandLine line) { bottom_ = std::move(line); }
    const std::string& TopText() const { return top_.Text(); }
    const std::string& BottomText() const { return bottom_.Text(); }
    // What a band shows of its line in a frame that wide.
    BandLineFit::Fitted TopFit(int frameWidth) const { return FitOf(top_, frameWidth); }
    BandLineFit::Fitted BottomFit(int frameWidth) const { return FitOf(bottom_, frameWidth); }

    const QFont& Font() const { return font_; }
    // Measured when first asked for after a font change.
    int LineHeight() const;
    int BandHeight() const { return LineHeight() + spacing_; }
    QRect TopBand(const QSize& frame) const { return QRect(0, 0, frame.width(), BandHeight()); }
    QRect BottomBand(const QSize& frame) const;

    void Draw(const LayerFrame& frame) override;

private:
    // The band's font at another pixel size.
    QFont FontAt(int pixelSize) const;
    BandLineFit::Fitted FitOf(const BandLine& line, int frameWidth) const;

    QFont font_;
    int floorPixels_ = 0;
    mutable int lineHeight_ = -1;
    int spacing_ = 0;
    int margin_ = 0;
    QRgb text_ = 0xFFFFFFFF;
    QRgb background_ = 0xFF000000;
    BandLine top_;
    BandLine bottom_;
};

}  // namespace velmora
