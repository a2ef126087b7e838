#include "view/GisMapWnd.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "map/MapImage.h"
#include "map/NightShade.h"
#include "map/SolarPosition.h"
#include "platform/gui/DisplayText.h"
#include "quake/FeedDate.h"

namespace velmora {

namespace {

QRgb ToRgb(GisMapWnd::ColorRef colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// One row of pixels inside an ellipse: first and last column, empty when first > last.
struct Span {
    int64_t first = 1;
    int64_t last = 0;
    bool Empty() const { return first > last; }
};

// An ellipse in the box [left, right) x [top, bottom): the right and bottom
// edges are outside, as the Windows ellipse has it, so a box 2r wide covers
// exactly 2r columns. A pixel belongs to it when its centre lies inside; the
// outline is every pixel with a pixel outside at most `width` steps up, down,
// left or right: one pixel wide at width 1.
class BoxEllipse {
public:
    BoxEllipse(int64_t left, int64_t top, int64_t right, int64_t bottom)
        : top_(top),
          bottom_(bottom),
          centreX_((left + right) / 2.0),
          centreY_((top + bottom) / 2.0),
          radiusX_((right - left) / 2.0),
          radiusY_((bottom - top) / 2.0)
    {
    }

    void Draw(QImage& frame, QRgb fill, QRgb outline, int width = 1) const
    {
        if (radiusX_ <= 0 || radiusY_ <= 0)
            return;
        const int64_t firstRow = std::max<int64_t>(top_, 0);
        const int64_t endRow = std::min<int64_t>(bottom_, frame.height());
        for (int64_t row = firstRow; row < endRow; ++row) {
            const Span span = SpanOf(row);
            if (span.Empty())
                continue;
            // Rows are convex: the inside is what every row within reach covers.
            Span inner{span.first + width, span.last - width};
            for (int64_t step = 1; step <= width && !inner.Empty(); ++step) {
                for (const Span& other : {SpanOf(row - step), SpanOf(row + step)}) {
                    inner = other.Empty()
                                ? Span{}
                                : Span{std::max(inner.first, other.first), std::min(inner.last, other.last)};
                }
            }
            auto* pixels = reinterpret_cast<QRgb*>(frame.scanLine(static_cast<int>(row)));
            FillSpan(pixels, frame.width(), span, outline);
            FillSpan(pixels, frame.width(), inner, fill);
        }
    }

private:
    Span SpanOf(int64_t row) const
    {
        if (row < top_ || row >= bottom_)
            return {};
        const double dy = (row + 0.5 - centreY_) / radiusY_;
        const double reach = 1.0 - dy * dy;
        if (reach < 0)
            return {};
        const double half = radiusX_ * std::sqrt(reach);
        return {static_cast<int64_t>(std::ceil(centreX_ - half - 0.5)),
                static_cast<int64_t>(std::floor(centreX_ + half - 0.5))};
    }

    static void FillSpan(QRgb* pixels, int64_t width, Span span, QRgb colour)
    {
        const int64_t first = std::max<int64_t>(span.first, 0);
        const int64_t last = std::min<int64_t>(span.last, width - 1);
        if (first <= last)
            std::fill(pixels + first, pixels + last + 1, colour);
    }

    int64_t top_;
    int64_t bottom_;
    double centreX_;
    double centreY_;
    double radiusX_;
    double radiusY_;
};

// The part of the box [left, right) x [top, bottom) inside bounds.
QRect ClipBox(int64_t left, int64_t top, int64_t right, int64_t bottom, const QRect& bounds)
{
    left = std::max<int64_t>(left, bounds.left());
    top = std::max<int64_t>(top, bounds.top());
    right = std::min<int64_t>(right, bounds.left() + bounds.width());
    bottom = std::min<int64_t>(bottom, bounds.top() + bounds.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

}  // namespace

// The child window: shows the frame, and tells the view its new size.
class GisMapWnd::Surface : public QWidget {
public:
    Surface(GisMapWnd& view, QWidget* parent) : QWidget(parent), view_(view)
    {
        setObjectName("GisMapWnd");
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
        const QImage& frame = view_.Frame();
        // The same pixels, told their ratio, land one to one on the device's;
        // the painter keeps to the area that needs it.
        QImage shown(frame.constBits(), frame.width(), frame.height(), frame.bytesPerLine(), frame.format());
        shown.setDevicePixelRatio(view_.DevicePixelRatio());
        QPainter(this).drawImage(QPointF(0, 0), shown);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        view_.SetDevicePixelRatio(devicePixelRatioF());
        view_.Resize(width(), height());
    }

private:
    GisMapWnd& view_;
};

GisMapWnd::GisMapWnd()
    : clock_([] { return static_cast<int64_t>(std::time(nullptr)); }),
      wait_([](std::chrono::milliseconds hold) { std::this_thread::sleep_for(hold); })
{
    SetFont(kDefaultFontFace, kDefaultFontPoints, textColour_);
}

GisMapWnd::~GisMapWnd()
{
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
    Resize(rect.width(), rect.height());
    window_->show();
    return true;
}

void GisMapWnd::Resize(int width, int height)
{
    size_ = QSize(std::max(width, 0), std::max(height, 0));
    const int deviceWidth = DevicePixels(size_.width());
    const int deviceHeight = DevicePixels(size_.height());
    if (frame_.width() != deviceWidth || frame_.height() != deviceHeight)
        frame_ = QImage(deviceWidth, deviceHeight, QImage::Format_RGB32);
    LayOut(deviceWidth, deviceHeight);
    Invalidate();
}

void GisMapWnd::SetDevicePixelRatio(double ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio) || ratio == ratio_)
        return;
    ratio_ = ratio;
    MakeFont();
    Resize(size_.width(), size_.height());
}

int GisMapWnd::DevicePixels(double logical) const
{
    return static_cast<int>(std::lround(logical * ratio_));
}

void GisMapWnd::SetMap(const MapImage* image, const MapDef* map)
{
    image_ = image;
    map_ = map;
    events_.SetMap(map ? *map : MapDef{});
    LayOut(clientRect_.width(), clientRect_.height());
    Invalidate();
}

bool GisMapWnd::SetFont(const std::string& face, int points, ColorRef textColour)
{
    fontFace_ = face;
    fontPoints_ = points;
    textColour_ = textColour;
    MakeFont();
    return FontValid();
}

void GisMapWnd::SetMiniatureScale(double scale)
{
    scale = scale > 0 && scale < 1 ? scale : 1;  // NaN and the full size alike
    if (scale == miniatureScale_)
        return;
    miniatureScale_ = scale;
    MakeFont();
    Invalidate();
}

void GisMapWnd::SetShowNight(bool show)
{
    showNight_ = show;
    Invalidate();
}

bool GisMapWnd::FontValid() const
{
    return !fontFace_.empty() && std::lround(fontPoints_ * 96.0 / 72.0) > 0;
}

void GisMapWnd::MakeFont()
{
    // A point is 1/72 inch; the screen counts 96 logical pixels to the inch.
    double pixels = fontPoints_ * 96.0 / 72.0;
    if (miniatureScale_ < 1)
        pixels = std::max(pixels * miniatureScale_, std::min<double>(pixels, kMinTextPixels));
    font_ = QFont();
    if (FontValid()) {
        font_.setFamily(platform::ToDisplayText(fontFace_));
        font_.setPixelSize(DevicePixels(pixels));
    }
    lineHeight_ = -1;
    if (map_)
        LayOut(clientRect_.width(), clientRect_.height());
}

void GisMapWnd::SetFillColour(int kind, int ageClass, ColorRef colour)
{
    if (kind >= 0 && kind < kKindCount && ageClass >= 0 && ageClass < kAgeClassCount)
        fill_[kind][ageClass] = colour;
}

void GisMapWnd::SetKindPrefix(int kind, const std::string& prefix)
{
    if (kind >= 0 && kind < kKindCount)
        kindPrefix_[kind] = prefix;
}

void GisMapWnd::SetTopText(const std::string& text)
{
    topText_ = text;
    DrawTextBands();
    Show(QRect(0, 0, clientRect_.width(), BandHeight()));
}

void GisMapWnd::SetBottomText(const std::string& text)
{
    bottomText_ = text;
    DrawTextBands();
    const int top = clientRect_.height() - BandHeight();
    Show(QRect(0, top, clientRect_.width(), clientRect_.height() - top));
}

std::string GisMapWnd::EventLine(int index) const
{
    if (index < 0 || index >= events_.Count())
        return {};
    const QuakeEvent& event = *events_.At(index);
    LocalCalendar local;
    ToLocalCalendar(event.EventTime(), local);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, " [%4lld-%02d-%02d %02d:%02d.%02d]", local.year, local.month,
                  local.day, local.hour, local.minute, local.second);
    return kindPrefix_[KindRow(event)] + " " + event.Title() + stamp;
}

void GisMapWnd::ShowEventText(int index)
{
    if (index >= 0 && index < events_.Count())
        SetBottomText(EventLine(index));
}

bool GisMapWnd::IsEventVisible(int index) const
{
    if (index < 0 || index >= events_.Count() || !map_)
        return false;
    const QuakeEvent& event = *events_.At(index);
    return map_->Contains(event.Latitude(), event.Longitude());
}

void GisMapWnd::BlinkEvent(int index)
{
    if (index < 0 || index >= events_.Count() || !map_)
        return;
    PaintIfPending();
    const QuakeEvent& event = *events_.At(index);
    int64_t x = 0;
    int64_t y = 0;
    EventPoint(event, x, y);
    const int64_t f = TruncateToInt32((DiscScale() * event.Magnitude() + 2.0) * 1.3 * ratio_);
    const QRect square = ClipBox(x - f, y - f, x + f, y + f, frame_.rect());
    const QImage saved = frame_.copy(square);
    BoxEllipse(x - f, y - f, x + f, y + f)
        .Draw(frame_, ToRgb(flash_), ToRgb(outline_[KindRow(event)]), OutlineWidth());
    Show(square);
    wait_(kFlashHold);
    QPainter(&frame_).drawImage(square.topLeft(), saved);
    Show(square);
}

void GisMapWnd::Invalidate()
{
    paintPending_ = true;
    if (window_)
        window_->update();
}

const QImage& GisMapWnd::Frame()
{
    PaintIfPending();
    return frame_;
}

int GisMapWnd::AgeClass(int64_t ageHours)
{
    if (ageHours <= 0)
        return 0;
    if (ageHours < 24)
        return 1;
    if (ageHours < 168)
        return 2;
    return 3;
}

void GisMapWnd::LayOut(int width, int height)
{
    if (lineHeight_ < 0)
        MeasureLineHeight();
    clientRect_ = QRect(0, 0, width, height);
    if (!map_)
        return;
    const double cropWidth = map_->CropWidth();
    const double cropHeight = map_->CropHeight();
    mapRect_ = QRect();
    if (cropWidth <= 0 || cropHeight <= 0 || width <= 0)
        return;
    const double ax = cropWidth / width;
    const double ay = cropHeight / (height - 2 * BandHeight());
    const double m = ax > ay ? ax : ay;
    const double s = 1 / m;
    const int32_t mapWidth = TruncateToInt32(s * cropWidth);
    const int32_t mapHeight = TruncateToInt32(s * cropHeight);
    const int left = (width - mapWidth) / 2;
    const int top = (height - mapHeight) / 2;
    mapRect_ = QRect(left, top, mapWidth, mapHeight);
}

void GisMapWnd::MeasureLineHeight()
{
    lineHeight_ = QFontMetrics(font_).size(Qt::TextSingleLine, kLineHeightProbe).height();
}

void GisMapWnd::PaintIfPending()
{
    if (paintPending_)
        Paint();
}

void GisMapWnd::Paint()
{
    paintPending_ = false;
    if (frame_.isNull())
        return;
    frame_.fill(ToRgb(background_));
    if (!image_)
        return;
    DrawMap();
    DrawDiscs();
    DrawTextBands();
}

void GisMapWnd::DrawMap()
{
    if (!map_ || mapRect_.isEmpty())
        return;
    const PixelSurface target{frame_.bits(), frame_.width(), frame_.height(),
                              static_cast<int32_t>(frame_.bytesPerLine())};
    const PixelRect destination{mapRect_.left(), mapRect_.top(), mapRect_.left() + mapRect_.width(),
                                mapRect_.top() + mapRect_.height()};
    image_->Draw(target, destination,
                 PixelRect{map_->cropLeft, map_->cropBottom, map_->cropRight, map_->cropTop});
    if (showNight_)
        NightShade::Draw(target, destination, *map_, SolarPosition(clock_()));
    scaleAcross_ = static_cast<double>(mapRect_.width()) / map_->CropWidth();
    scaleDown_ = static_cast<double>(mapRect_.height()) / map_->CropHeight();
}

void GisMapWnd::DrawDiscs()
{
    if (!map_)
        return;
    const double s = DiscScale();
    const AbsoluteTime now = clock_();
    for (int index = 0; index < events_.Count(); ++index) {
        const QuakeEvent& event = *events_.At(index);
        const int kind = KindRow(event);
        const int ageClass = AgeClass(event.AgeHours(now));
        int64_t x = 0;
        int64_t y = 0;
        if (!EventPoint(event, x, y))
            continue;
        const int64_t r = int64_t{TruncateToInt32(s * event.Magnitude() * ratio_)} + 1;
        BoxEllipse(x - r, y - r, x + r, y + r)
            .Draw(frame_, ToRgb(fill_[kind][ageClass]), ToRgb(outline_[kind]), OutlineWidth());
    }
}

bool GisMapWnd::EventPoint(const QuakeEvent& event, int64_t& x, int64_t& y) const
{
    const MapPixel pixel = map_->Project(event.Latitude(), event.Longitude());
    x = int64_t{TruncateToInt32(pixel.x * scaleAcross_)} + mapRect_.left();
    y = int64_t{TruncateToInt32(pixel.y * scaleDown_)} + mapRect_.top();
    return map_->Contains(event.Latitude(), event.Longitude());
}

int GisMapWnd::KindRow(const QuakeEvent& event)
{
    return event.Kind() >= 0 && event.Kind() < kKindCount ? event.Kind() : 0;
}

// The configured size counts as 1 at the least; a miniature shrinks it.
double GisMapWnd::DiscScale() const
{
    return (discScale_ < 1.0 ? 1.0 : discScale_) * std::max(miniatureScale_, kMinDiscShare);
}

int GisMapWnd::OutlineWidth() const
{
    return std::max(1, DevicePixels(1));
}

void GisMapWnd::DrawTextBands()
{
    if (frame_.isNull())
        return;
    if (lineHeight_ < 0)
        MeasureLineHeight();
    const int width = clientRect_.width();
    const int height = clientRect_.height();
    const QRgb background = ToRgb(background_);
    QPainter painter(&frame_);
    painter.setFont(font_);
    painter.setPen(QColor::fromRgb(ToRgb(textColour_)));
    const QFontMetrics metrics(font_);
    const auto band = [&](int top, int bottom, const std::string& text) {
        painter.fillRect(QRect(0, top, width, bottom - top), QColor::fromRgb(background));
        // Written on the freshly filled band, so the text cells are opaque.
        painter.drawText(QPoint(DevicePixels(10), top + metrics.ascent()), platform::ToDisplayText(text));
    };
    band(0, BandHeight(), topText_);
    band(height - BandHeight(), height, bottomText_);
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
    window_->repaint(QRect(left, top, right - left, bottom - top));
}

}  // namespace velmora
