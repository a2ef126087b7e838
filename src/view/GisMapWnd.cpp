/*
 * Keeps one frame image in device pixels, draws the map view into it through an ordered list of
 * layers and shows it in a child widget. Changes that call Invalidate only mark the frame as
 * pending; Frame or BlinkEvent then paints it. New band texts and the flash are drawn at once over
 * the existing frame and shown by an immediate repaint. The frame's pixels may lie in Qt's backing
 * store, so drawing into it goes through Canvas, which keeps them there.
 */
#include "view/GisMapWnd.h"

#include <QBackingStore>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/gui/DisplayText.h"
#include "quake/FeedDate.h"

namespace velmora {

namespace {

QRgb ToRgb(GisMapWnd::ColorRef colour)
{
    // A ColorRef has red in its lowest byte: 55295 is 0x00D7FF and gives red 255, green 215, blue
    // 0.
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

// The child window: shows the frame, and tells the view its new size.
class GisMapWnd::Surface : public QWidget {
public:
    Surface(GisMapWnd& view, QWidget* parent) : QWidget(parent), view_(view)
    {
        setObjectName("GisMapWnd");
        // Qt must not erase the background before paintEvent: the frame may lie in those very
        // pixels, and an erase would wipe parts that are not drawn again.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The window may have moved to a screen of another ratio.
        view_.SetDevicePixelRatio(devicePixelRatioF());
        QPainter painter(this);
        // Painted for the screen, not grabbed into another picture.
        QBackingStore* backingStore = window()->backingStore();
        QPaintDevice* device = painter.paintEngine()->paintDevice();
        const bool forScreen = backingStore && device == backingStore->paintDevice();
        // Run once Qt has sent what this paint draws to the screen.
        if (forScreen && view_.afterShow_)
            QTimer::singleShot(0, this, std::exchange(view_.afterShow_, {}));
        // The frame may lie in the store itself, when that is a picture.
        if (forScreen && device->devType() == QInternal::Image) {
            auto* store = static_cast<QImage*>(device);
            const double ratio = view_.DevicePixelRatio();
            // The store covers the whole top-level window, so the widget's origin is mapped to
            // that window and then turned into device pixels.
            const QPoint place = mapTo(window(), QPoint(0, 0));
            if (view_.DrawIntoStore(store, QPoint(static_cast<int>(std::lround(place.x() * ratio)),
                                                  static_cast<int>(std::lround(place.y() * ratio))))) {
                view_.Frame();  // what is pending is drawn where Qt shows it from
                return;
            }
        }
        const QImage& frame = view_.Frame();
        // The same pixels, told their ratio, land one to one on the device's;
        // the painter keeps to the area that needs it.
        QImage shown(frame.constBits(), frame.width(), frame.height(), frame.bytesPerLine(), frame.format());
        shown.setDevicePixelRatio(view_.DevicePixelRatio());
        painter.drawImage(QPointF(0, 0), shown);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The ratio goes first, because Resize uses it to turn the logical size into device
        // pixels.
        view_.SetDevicePixelRatio(devicePixelRatioF());
        view_.Resize(width(), height());
    }

private:
    GisMapWnd& view_;
};

GisMapWnd::GisMapWnd()
    : discs_(events_, ToRgb(kOutlineColour)),
      flash_(events_, discs_),
      clock_([] { return static_cast<int64_t>(std::time(nullptr)); }),
      wait_([](std::chrono::milliseconds hold) { std::this_thread::sleep_for(hold); })
{
    SetFlashColour(0xFF00FF);
    SetFont(kDefaultFontFace, kDefaultFontPoints, textColour_);
}

GisMapWnd::~GisMapWnd()
{
    // The child window holds a reference to this view, so it goes before the members that its
    // paint and resize events use.
    delete window_.data();
    events_.Clear();
}

bool GisMapWnd::Create(QWidget* parent, const QRect& rect)
{
    if (window_)
        return false;
    window_ = new Surface(*this, parent);
    window_->setGeometry(rect);
    SetDevicePixelRatio(window_->devicePixelRatioF());
    // Qt puts off the resize event of a hidden widget until it is shown; the frame gets its size
    // here without waiting for that.
    Resize(rect.width(), rect.height());
    window_->show();
    return true;
}

// Takes logical pixels. The image is replaced only when its device size changes, and the
// replacement has memory of its own, outside the store. Layout and repaint follow in either case.
// A width or height of 0 gives a null image, which Paint and DrawTextBands pass over.
void GisMapWnd::Resize(int width, int height)
{
    size_ = QSize(std::max(width, 0), std::max(height, 0));
    const int deviceWidth = DevicePixels(size_.width());
    const int deviceHeight = DevicePixels(size_.height());
    if (frame_.width() != deviceWidth || frame_.height() != deviceHeight) {
        frame_ = QImage(deviceWidth, deviceHeight, QImage::Format_RGB32);
        frameInStore_ = false;
    }
    LayOut(deviceWidth, deviceHeight);
    Invalidate();
}

void GisMapWnd::SetDevicePixelRatio(double ratio)
{
    // The negated comparison also turns away NaN. The test for an equal ratio is needed because
    // paintEvent calls this at every paint: going on would reach Invalidate, which asks for
    // another paint, without end.
    if (!(ratio > 0) || !std::isfinite(ratio) || ratio == ratio_)
        return;
    ratio_ = ratio;
    SizeLayers();
    MakeFont();
    Resize(size_.width(), size_.height());
}

int GisMapWnd::DevicePixels(double logical) const
{
    return static_cast<int>(std::lround(logical * ratio_));
}

// The map is kept by pointer and must live as long as it is set here. With null no event counts as
// visible, BlinkEvent does nothing and the placement has no map.
void GisMapWnd::SetMap(MapPicture* picture, const MapDef* map)
{
    picture_.SetPicture(picture);
    map_ = map;
    events_.SetMap(map ? *map : MapDef{});
    LayOut(clientRect_.width(), clientRect_.height());
    Invalidate();
}

// The values are stored even when they are unusable; the result tells whether they are, and an
// unusable font is replaced by Qt's default one.
bool GisMapWnd::SetFont(const std::string& face, int points, ColorRef textColour)
{
    fontFace_ = face;
    fontPoints_ = points;
    textColour_ = textColour;
    bands_.SetColours(ToRgb(textColour_), ToRgb(background_));
    MakeFont();
    return FontValid();
}

void GisMapWnd::SetScriptFace(const std::string& family)
{
    scriptFace_ = family;
    MakeFont();
}

void GisMapWnd::SetMiniatureScale(double scale)
{
    scale = scale > 0 && scale < 1 ? scale : 1;  // NaN and the full size alike
    if (scale == miniatureScale_)
        return;
    miniatureScale_ = scale;
    SizeLayers();
    MakeFont();
    Invalidate();
}

void GisMapWnd::SetShowNight(bool show)
{
    night_.SetShown(show);
    Invalidate();
}

void GisMapWnd::SetPlateBoundaries(const PlateBoundaries* boundaries, bool show)
{
    plates_.SetBoundaries(boundaries);
    plates_.SetShown(show);
    Invalidate();
}

void GisMapWnd::SetBackgroundColour(ColorRef colour)
{
    background_ = colour;
    bands_.SetColours(ToRgb(textColour_), ToRgb(background_));
}

void GisMapWnd::SetFlashColour(ColorRef colour)
{
    flash_.SetColour(ToRgb(colour));
}

// The new size shows at the next drawing of the discs; unlike SetMiniatureScale this does not ask
// for a paint.
void GisMapWnd::SetDiscScale(double scale)
{
    discScale_ = scale;
    SizeLayers();
}

void GisMapWnd::SizeLayers()
{
    // The disc layer applies the lower bound to the share itself, while the plates are given a
    // share already held to it, so both stop shrinking at the same point.
    discs_.SetSizes(discScale_, miniatureScale_, kMinDiscShare, ratio_);
    plates_.SetSizes(ratio_, std::max(miniatureScale_, kMinDiscShare));
}

bool GisMapWnd::FontValid() const
{
    // 12 points make 16 pixels. A size that rounds to 0 or less is refused, since QFont needs a
    // pixel size above 0.
    return !fontFace_.empty() && std::lround(fontPoints_ * 96.0 / 72.0) > 0;
}

void GisMapWnd::MakeFont()
{
    // A point is 1/72 inch; the screen counts 96 logical pixels to the inch.
    double pixels = fontPoints_ * 96.0 / 72.0;
    // The inner minimum keeps a font configured below kMinTextPixels at its own size instead of
    // enlarging it in the miniature.
    if (miniatureScale_ < 1)
        pixels = std::max(pixels * miniatureScale_, std::min<double>(pixels, kMinTextPixels));
    QFont font;
    if (FontValid()) {
        QStringList families{platform::ToDisplayText(fontFace_)};
        // Qt looks in the second family for characters that the first one lacks.
        if (!scriptFace_.empty())
            families.append(QString::fromStdString(scriptFace_));
        font.setFamilies(families);
        font.setPixelSize(DevicePixels(pixels));
    }
    // In a miniature a line too long for its band shrinks to the smallest
    // size before it is shortened; at full size the configured size stays.
    const int floor = miniatureScale_ < 1 ? DevicePixels(kMinTextPixels) : font.pixelSize();
    bands_.SetFont(font, floor, DevicePixels(6), DevicePixels(10));
    // LayOut subtracts the height of the bands, which may have changed with their font.
    if (map_)
        LayOut(clientRect_.width(), clientRect_.height());
}

void GisMapWnd::SetFillColour(int kind, int ageClass, ColorRef colour)
{
    discs_.SetFillColour(kind, ageClass, ToRgb(colour));
}

void GisMapWnd::SetKindPrefix(int kind, const std::string& prefix)
{
    if (kind >= 0 && kind < kKindCount)
        kindPrefix_[kind] = prefix;
}

void GisMapWnd::SetTopText(const std::string& text)
{
    // The status line's date stays whole.
    bands_.SetTopText(BandLine::Dated(text, feedDateText_));
    DrawTextBands();
    Show(bands_.TopBand(frame_.size()));
}

void GisMapWnd::SetBottomText(const std::string& text)
{
    ShowBottomLine(BandLine(text));
}

void GisMapWnd::ShowBottomLine(BandLine line)
{
    bands_.SetBottomText(std::move(line));
    DrawTextBands();
    Show(bands_.BottomBand(frame_.size()));
}

// The text after fitting to the frame's width, so an ellipsis may stand where the given line was
// longer.
std::string GisMapWnd::ShownTopText() const
{
    return platform::FromDisplayText(bands_.TopFit(frame_.width()).text);
}

std::string GisMapWnd::ShownBottomText() const
{
    return platform::FromDisplayText(bands_.BottomFit(frame_.width()).text);
}

BandLine GisMapWnd::EventBandLine(int index) const
{
    if (index < 0 || index >= events_.Count())
        return {};
    const QuakeEvent& event = *events_.At(index);
    LocalCalendar local;
    ToLocalCalendar(event.EventTime(), local);
    char stamp[96];
    // The leading space is part of the stamp, a kept piece, so it still parts the stamp from a
    // shortened title.
    std::snprintf(stamp, sizeof stamp, " [%4lld-%02d-%02d %02d:%02d.%02d]", local.year, local.month,
                  local.day, local.hour, local.minute, local.second);
    // KindRow sends an unknown kind to row 0, so the prefix and the disc's colour come from the
    // same row.
    return BandLine::OfEvent(kindPrefix_[DiscLayer::KindRow(event)] + " ", event.Title(), stamp);
}

std::string GisMapWnd::EventLine(int index) const
{
    return EventBandLine(index).Text();
}

void GisMapWnd::ShowEventText(int index)
{
    if (index >= 0 && index < events_.Count())
        ShowBottomLine(EventBandLine(index));
}

bool GisMapWnd::IsEventVisible(int index) const
{
    if (index < 0 || index >= events_.Count() || !map_)
        return false;
    const QuakeEvent& event = *events_.At(index);
    return map_->Contains(event.Latitude(), event.Longitude());
}

// Blocks the caller for kFlashHold. The pixels under the flash are saved and put back afterwards,
// which spares a second drawing of the layers.
void GisMapWnd::BlinkEvent(int index)
{
    if (index < 0 || index >= events_.Count() || !map_)
        return;
    // The frame must be up to date before its pixels are saved, or the end of the blink would put
    // old pixels back over a newer picture.
    PaintIfPending();
    flash_.Hold(index);
    const QRect square = flash_.Area(placement_, frame_.rect());
    // When the flash lies outside the frame the square is a null rectangle, for which QImage::copy
    // takes the whole image; putting that back at 0, 0 leaves the frame as it was.
    const QImage saved = frame_.copy(square);
    // Starting at the flash also draws the layers that come after it, so they stay on top of it.
    DrawLayers(&flash_, square);
    Show(square);
    wait_(kFlashHold);
    flash_.Release();
    QPainter(&Canvas()).drawImage(square.topLeft(), saved);
    Show(square);
}

// Without a window there is no show to wait for, so the function runs at once. Otherwise it waits
// for the next paint that goes to the screen; a second call before that replaces the first
// function.
void GisMapWnd::AfterNextShow(std::function<void()> next)
{
    if (!window_) {
        next();
        return;
    }
    afterShow_ = std::move(next);
    window_->update();
}

void GisMapWnd::Invalidate()
{
    paintPending_ = true;
    // update() only queues a paint, so several changes in a row are drawn together.
    if (window_)
        window_->update();
}

const QImage& GisMapWnd::Frame()
{
    PaintIfPending();
    return frame_;
}

// Makes the frame a view onto the store's own pixels at place, given in device pixels. It returns
// false, with the frame in memory of its own, when the store has another pixel layout or does not
// hold the whole area.
bool GisMapWnd::DrawIntoStore(QImage* store, const QPoint& place)
{
    // Qt's store for an opaque window is often premultiplied ARGB: the same
    // bytes per pixel, and our opaque pixels (alpha 0xFF) mean the same in it.
    const bool sameLayout = store && (store->format() == QImage::Format_RGB32 ||
                                      store->format() == QImage::Format_ARGB32 ||
                                      store->format() == QImage::Format_ARGB32_Premultiplied);
    const QRect area(place, frame_.size());
    if (!sameLayout || frame_.isNull() || !store->rect().contains(area)) {
        if (frameInStore_) {
            // The store's pixels may have gone with an old store: drawn anew.
            frame_ = QImage(frame_.size(), QImage::Format_RGB32);
            frameInStore_ = false;
            paintPending_ = true;
        }
        return false;
    }
    // Not bits(): that would copy a store someone else also refers to.
    uchar* first = const_cast<uchar*>(store->constBits()) + place.y() * store->bytesPerLine() +
                   place.x() * static_cast<qsizetype>(sizeof(QRgb));
    // Same memory and same line length as last time: the frame already lies there.
    if (frameInStore_ && frame_.constBits() == first && frame_.bytesPerLine() == store->bytesPerLine())
        return true;
    // This image borrows the store's memory without owning it. Once the frame is such an image its
    // pixels last only as long as the store, so after a change of store they are drawn anew rather
    // than copied.
    QImage target(first, frame_.width(), frame_.height(), store->bytesPerLine(), QImage::Format_RGB32);
    if (frameInStore_)
        paintPending_ = true;  // a new store: the old one's pixels are gone
    else if (!paintPending_)
        QPainter(&target).drawImage(0, 0, frame_);
    frame_ = target;
    frameInStore_ = true;
    return true;
}

// Gives the image to draw into. Writing to a QImage that shares its data makes a copy first; the
// fresh image over the same bytes has no other holder, so the next write lands in the store.
QImage& GisMapWnd::Canvas()
{
    // A copy of the frame handed out must not make the frame copy itself
    // away from the store at the next drawing.
    if (frameInStore_ && !frame_.isDetached())
        frame_ = QImage(const_cast<uchar*>(frame_.constBits()), frame_.width(), frame_.height(),
                        frame_.bytesPerLine(), frame_.format());
    return frame_;
}

void GisMapWnd::LayOut(int width, int height)
{
    clientRect_ = QRect(0, 0, width, height);
    if (!map_) {
        placement_ = MapPlacement(nullptr, {});
        return;
    }
    const double cropWidth = map_->CropWidth();
    const double cropHeight = map_->CropHeight();
    mapRect_ = QRect();
    // The map is known but has an empty rectangle until the sizes below prove usable.
    placement_ = MapPlacement(map_, {});
    if (cropWidth <= 0 || cropHeight <= 0 || width <= 0)
        return;
    // The larger ratio decides, so the crop keeps its proportions and fits both ways. A crop of
    // 1600 by 400 in a frame of 800 by 440 with bands of 20 gives ax 2 and ay 1, hence s 0.5, a
    // map of 800 by 200, left 0 and top 120.
    const double ax = cropWidth / width;
    const double ay = cropHeight / (height - 2 * bands_.BandHeight());
    const double m = ax > ay ? ax : ay;
    const double s = 1 / m;
    const int32_t mapWidth = TruncateToInt32(s * cropWidth);
    const int32_t mapHeight = TruncateToInt32(s * cropHeight);
    const int left = (width - mapWidth) / 2;
    const int top = (height - mapHeight) / 2;
    mapRect_ = QRect(left, top, mapWidth, mapHeight);
    placement_ = MapPlacement(map_, PixelRect{left, top, left + mapWidth, top + mapHeight});
}

void GisMapWnd::PaintIfPending()
{
    if (paintPending_)
        Paint();
}

void GisMapWnd::Paint()
{
    // Cleared even for a null frame, which has nothing to draw; Resize sets it again when a size
    // arrives.
    paintPending_ = false;
    if (frame_.isNull())
        return;
    Canvas().fill(ToRgb(background_));
    // Without a picture the frame stays plain background: no layer is drawn, not even the text
    // bands.
    if (picture_.HasPicture())
        DrawLayers(layers_.front(), frame_.rect());
    if (picture_.HasPendingStretch())
        FinishStretchLater();
}

void GisMapWnd::FinishStretchLater()
{
    if (!window_) {
        picture_.FinishStretch();
        return;
    }
    // The zero timer lets the current paint finish first. With the window as its context the call
    // is dropped when the window is destroyed, which the destructor does before anything else, so
    // this is still valid whenever it runs.
    QTimer::singleShot(0, window_.data(), [this] { picture_.FinishStretch(); });
}

void GisMapWnd::DrawLayers(const FrameLayer* first, const QRect& area)
{
    // The clock is read once, so the layers of one pass agree on the time.
    const LayerFrame frame{Canvas(), placement_, clock_(), area};
    // A layer that is not in the list is not found, and then nothing is drawn.
    const auto from = std::find(layers_.begin(), layers_.end(), first);
    for (auto layer = from; layer != layers_.end(); ++layer)
        (*layer)->Draw(frame);
}

// Draws over the frame as it stands. A pending paint stays pending and draws the bands again.
void GisMapWnd::DrawTextBands()
{
    if (!frame_.isNull())
        DrawLayers(&bands_, frame_.rect());
}

void GisMapWnd::Show(const QRect& area)
{
    if (!window_ || area.isEmpty())
        return;
    // The window counts logical pixels: every one the area touches.
    const int left = static_cast<int>(std::floor(area.left() / ratio_));
    const int top = static_cast<int>(std::floor(area.top() / ratio_));
    const int right = static_cast<int>(std::ceil((area.left() + area.width()) / ratio_));
    const int bottom = static_cast<int>(std::ceil((area.top() + area.height()) / ratio_));
    // repaint() runs paintEvent before it returns; BlinkEvent needs that, as its wait follows at
    // once and a queued update would leave the flash unseen. At ratio 1.5 an area from 10 to 15
    // covers logical pixels 6 up to 10, a width of 4.
    window_->repaint(QRect(left, top, right - left, bottom - top));
}

}  // namespace velmora
