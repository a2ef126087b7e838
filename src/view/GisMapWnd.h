#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "map/MapDef.h"
#include "map/MapPlacement.h"
#include "quake/FeedView.h"
#include "quake/QuakeList.h"
#include "view/BandLine.h"
#include "view/DiscLayer.h"
#include "view/FlashLayer.h"
#include "view/FrameLayer.h"
#include "view/MapPictureLayer.h"
#include "view/NightShadeLayer.h"
#include "view/PlateBoundaryLayer.h"
#include "view/TextBandLayer.h"

namespace velmora {

class MapPicture;
class PlateBoundaries;

// The map view: map picture, night side, the plates' boundaries, one disc per
// earthquake, the flash
// over the event being presented and the two text bands, each a layer drawn
// over the ones before it (layers_). It draws into its own 32-bit frame, so it
// renders without any window (for pictures and tests); Create adds a child
// window that shows the frame. Once that window is painted, the frame is its
// part of the picture Qt shows the window from (the backing store), when that
// has the frame's pixel layout: the frame is held once, not a second time for
// the screen.
//
// Sizes given to the view are logical pixels; the frame has the device's own
// pixels (logical times the device pixel ratio). The map is scaled straight
// into them, and discs, outlines, the flash, the fonts and the bands' spacing
// are their logical size times the ratio, so nothing is blown up in blocks.
// At ratio 1 both are the same. Positions and rectangles the view reports
// are in the frame's pixels.
class GisMapWnd : public FeedView {
public:
    using ColorRef = uint32_t;                    // 0x00BBGGRR
    using Clock = std::function<AbsoluteTime()>;  // the current time, for disc ages
    using Wait = std::function<void(std::chrono::milliseconds)>;

    static constexpr int kKindCount = DiscLayer::kKindCount;
    static constexpr int kAgeClassCount = DiscLayer::kAgeClassCount;
    static constexpr int kEarthquakeKind = QuakeEvent::kEarthquake;
    // Discs and the flash are outlined in black: it separates neighbouring
    // discs on every map and background colour the settings offer.
    static constexpr ColorRef kOutlineColour = 0x000000;
    static constexpr std::chrono::milliseconds kFlashHold{300};
    static constexpr const char* kDefaultFontFace = "Arial";
    static constexpr int kDefaultFontPoints = 16;
    // The bands' font in a small window never goes below this many logical
    // pixels: the largest size at which a long event line (75 characters)
    // still fits a 320 pixel preview. A line too long for its band there
    // shrinks to it before its place is shortened.
    static constexpr int kMinTextPixels = 8;
    // Discs shrink in a miniature to half their size at the most: smaller,
    // their colours can no longer be told apart.
    static constexpr double kMinDiscShare = 0.5;

    GisMapWnd();
    ~GisMapWnd() override;
    GisMapWnd(const GisMapWnd&) = delete;
    GisMapWnd& operator=(const GisMapWnd&) = delete;

    // Shows the view as a child of parent over rect; the frame follows the
    // child's size and device pixel ratio from then on. Without it, Resize and
    // SetDevicePixelRatio set them.
    bool Create(QWidget* parent, const QRect& rect);
    QWidget* Window() const { return window_; }
    // In logical pixels.
    void Resize(int width, int height);
    void SetDevicePixelRatio(double ratio);
    double DevicePixelRatio() const { return ratio_; }

    // Neither is copied nor owned: both must outlive the view's use of them.
    void SetMap(MapPicture* picture, const MapDef* map);
    bool SetFont(const std::string& face, int points, ColorRef textColour);
    // The face for what the bands' face cannot write (the Chinese of a
    // Chinese language file in its own forms); empty: Qt's usual choice.
    void SetScriptFace(const std::string& family);
    // Shows the frame in miniature (a window smaller than a full screen): the
    // bands' font, to no less than kMinTextPixels, and the discs and their
    // flash, to no less than kMinDiscShare, shrink by `scale`; 1 keeps the
    // configured sizes exactly.
    void SetMiniatureScale(double scale);
    // Darkens the map where the sun is down at the clock's time, under the discs.
    void SetShowNight(bool show);
    // Draws the plates' boundaries over the night side, under the discs. Not
    // copied: the boundaries must outlive the view's use of them.
    void SetPlateBoundaries(const PlateBoundaries* boundaries, bool show);

    void SetBackgroundColour(ColorRef colour);
    void SetFillColour(int kind, int ageClass, ColorRef colour);
    void SetFlashColour(ColorRef colour);
    void SetKindPrefix(int kind, const std::string& prefix);
    void SetDiscScale(double scale);
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // How the flash holds; the display waits, tests look at the frame instead.
    void SetFlashWait(Wait wait) { wait_ = std::move(wait); }

    // Both bands are drawn at once, not at the next repaint.
    void SetTopText(const std::string& text) override;
    void SetBottomText(const std::string& text);
    const std::string& TopText() const { return bands_.TopText(); }
    const std::string& BottomText() const { return bands_.BottomText(); }
    // What the bands show of their texts: a line too long for the frame
    // keeps an event's magnitude and every date whole and shortens the rest.
    std::string ShownTopText() const;
    std::string ShownBottomText() const;

    // The publication date of the loaded feed; the view does not show it.
    void SetFeedDateText(const std::string& text) override { feedDateText_ = text; }
    const std::string& FeedDateText() const override { return feedDateText_; }

    void ShowEventText(int index);
    std::string EventLine(int index) const;
    void BlinkEvent(int index);
    bool IsEventVisible(int index) const;

    QuakeList& Events() override { return events_; }
    const QuakeList& Events() const { return events_; }

    // Marks the whole view for a repaint; the window repaints when the event
    // loop runs, the frame at the latest when it is next read or drawn on.
    void Invalidate() override;
    // Runs `next` from the event loop once the window's next paint is on the
    // screen (at once without a window): what can wait leaves a frame alone.
    void AfterNextShow(std::function<void()> next);
    // The frame with every pending repaint done.
    const QImage& Frame();
    // For the window's paint event: makes the frame the part of `store` at
    // `place` (device pixels) from now on, its content kept, when the store's
    // pixels have the frame's layout (32 bits, 0xAARRGGBB; the frame stays
    // Format_RGB32 over them) and hold it whole; else the frame has
    // pixels of its own again and false says the window must copy it.
    bool DrawIntoStore(QImage* store, const QPoint& place);

    int LineHeight() const { return bands_.LineHeight(); }
    // The font of both bands.
    const QFont& Font() const { return bands_.Font(); }
    // Where the map lies in the frame.
    QRect MapRect() const { return mapRect_; }

private:
    class Surface;

    bool FontValid() const;
    void MakeFont();
    void LayOut(int width, int height);
    // Logical pixels in the frame's pixels.
    int DevicePixels(double logical) const;
    void SizeLayers();
    void Paint();
    void PaintIfPending();
    // The map's stretch for a new size is made and cached once the frame
    // drawn without it is on the screen, not before.
    void FinishStretchLater();
    // The frame to draw on.
    QImage& Canvas();
    // The layers from `first` up, over area of the frame.
    void DrawLayers(const FrameLayer* first, const QRect& area);
    void DrawTextBands();
    void ShowBottomLine(BandLine line);
    BandLine EventBandLine(int index) const;
    // Shows a part of the frame in the window at once.
    void Show(const QRect& area);

    const MapDef* map_ = nullptr;
    ColorRef background_ = 0x000000;
    std::array<std::string, kKindCount> kindPrefix_;
    ColorRef textColour_ = 0xFFFFFF;
    std::string fontFace_;
    std::string scriptFace_;
    int fontPoints_ = 0;
    double miniatureScale_ = 1;
    std::string feedDateText_;
    QRect clientRect_;
    QRect mapRect_;
    MapPlacement placement_;
    QuakeList events_;
    double discScale_ = 1.5;
    QSize size_;  // logical
    double ratio_ = 1;

    std::function<void()> afterShow_;

    MapPictureLayer picture_;
    NightShadeLayer night_;
    PlateBoundaryLayer plates_;
    DiscLayer discs_;
    FlashLayer flash_;
    TextBandLayer bands_;
    // The frame, bottom layer first.
    const std::array<FrameLayer*, 6> layers_{&picture_, &night_, &plates_, &discs_, &flash_, &bands_};

    QImage frame_;
    bool frameInStore_ = false;  // frame_'s pixels are the window's backing store's
    bool paintPending_ = true;
    QPointer<QWidget> window_;
    Clock clock_;
    Wait wait_;
};

}  // namespace velmora
