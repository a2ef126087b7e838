/*
 * Puts a picture on the screen as a frameless window, with optional text over it, that can go away
 * by itself. Create stores the owner, the style flags and the display time, SetBitmap takes size,
 * shape and position from the picture, and Show applies the position and starts the fade and the
 * timer. The timer, and a key or click if the style asks for it, lead to Dismiss, which closes the
 * window and so deletes it. Create has to run before SetBitmap, because placing the window reads
 * the flags and the owner.
 */
#include "controls/CSplashScreenEx.h"

#include "controls/ColourRef.h"
#include "resources/Bitmaps.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRegion>
#include <QScreen>
#include <QTimerEvent>

#include <vector>

namespace velmora {
namespace {

constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignVCentre = 4;
constexpr int kAlignBottom = 8;
constexpr int kWordBreak = 16;

// Each axis gets one alignment: centre wins over right, vertical centre over bottom, and left and
// top remain when no bit is set. The default format 21 is 1 + 4 + 16, which gives centred both
// ways with word wrap.
int QtTextFlags(int format)
{
    int flags = 0;
    flags |= (format & kAlignCentre)  ? Qt::AlignHCenter
             : (format & kAlignRight) ? Qt::AlignRight
                                      : Qt::AlignLeft;
    flags |= (format & kAlignVCentre)  ? Qt::AlignVCenter
             : (format & kAlignBottom) ? Qt::AlignBottom
                                       : Qt::AlignTop;
    if (format & kWordBreak)
        flags |= Qt::TextWordWrap;
    return flags;
}

}  // namespace

QRegion RegionWithoutColour(const QImage& image, QRgb transparent)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Format_RGB32 holds pixels as 0xFFRRGGBB, so the key needs the same full alpha for the
    // whole-word comparisons below to match.
    const QRgb key = transparent | 0xFF000000u;
    std::vector<QRect> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        // Each pass skips key pixels, then collects one run of other pixels. In a row K K A A K A,
        // where K is the key, the runs are x 2 width 2 and x 5 width 1. A row ending in key pixels
        // leaves x equal to start, so no empty rectangle is added.
        while (x < pixels.width()) {
            while (x < pixels.width() && row[x] == key)
                ++x;
            const int start = x;
            while (x < pixels.width() && row[x] != key)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    // Rows top to bottom, runs left to right: the banded order setRects needs.
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

CSplashScreenEx::CSplashScreenEx() : textFont_(QGuiApplication::font())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    // Qt does not erase the background first, so paintEvent has to cover the window itself;
    // SetBitmap gives the window the picture's size for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CSplashScreenEx::ShowProductSplash(QWidget* window)
{
    // The pointer is not kept, since WA_DeleteOnClose frees the splash once it closes. With
    // neither kFadeOut nor kCloseOnInput in the style, it closes without a blend and does not
    // react to keys or clicks.
    auto* splash = new CSplashScreenEx;
    splash->Create(window, "", 5000, kFadeIn | kDropShadow | kCentreOnWorkArea);
    splash->SetBitmap(kSplashBitmap, 255, 0, 255);
    splash->Show();
}

bool CSplashScreenEx::Create(QWidget* parent, const std::string& text, int displayTimeMs, int styleFlags)
{
    owner_ = parent;
    text_ = QString::fromStdString(text);
    displayTimeMs_ = displayTimeMs;
    styleFlags_ = styleFlags;
    // A tool-tip window is never activated (a window that took the focus
    // would deactivate the screensaver window and end the saver) and stands
    // above every other window, the full-screen saver's included.
    setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    // The hint set above suppresses the shadow, so asking for one means taking the hint away
    // again.
    if (styleFlags_ & kDropShadow)
        setWindowFlag(Qt::NoDropShadowWindowHint, false);
    setWindowTitle(QString());
    setGeometry(0, 0, 0, 0);
    return true;
}

bool CSplashScreenEx::SetBitmap(int resourceId, int red, int green, int blue)
{
    const QString path = BitmapResourcePath(resourceId);
    // Kept apart from bitmap_ because the mask counts in logical pixels, which match this image
    // and not a drawing at twice its size.
    QImage image;
    // A failed load returns before any member changes, so an earlier picture, size and position
    // stay in use.
    if (path.isEmpty() || !image.load(path))
        return false;
    // The picture sets the logical size and the shape; a drawing at twice
    // its size takes its place on a screen of ratio 2.
    size_ = image.size();
    bitmap_ = SharpPicture(path, devicePixelRatioF());
    resize(size_);
    // This resets the text area to the whole picture, so a smaller one has to be set with
    // SetTextRect after SetBitmap.
    textRect_ = QRect(QPoint(0, 0), size_);
    Place();
    // The toolkit passes 16-bit colour components; -1 there means "no shape".
    if (static_cast<std::int16_t>(red) != -1 && static_cast<std::int16_t>(green) != -1 &&
        static_cast<std::int16_t>(blue) != -1)
        setMask(RegionWithoutColour(image, qRgb(red & 0xFF, green & 0xFF, blue & 0xFF)));
    return true;
}

void CSplashScreenEx::Place()
{
    const QSize size = size_;
    // The work area takes precedence when both centring flags are set. A 400 x 300 picture on a
    // 1920 x 1040 work area at 0,0 lands at x (1920 - 400) / 2 = 760 and y (1040 - 300) / 2 = 370.
    // With neither flag, position_ keeps its value.
    if (styleFlags_ & kCentreOnWorkArea) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect work = screen->availableGeometry();
            position_ = QPoint(work.x() + (work.width() - size.width()) / 2,
                               work.y() + (work.height() - size.height()) / 2);
        }
    } else if ((styleFlags_ & kCentreOnParent) && owner_ != nullptr) {
        const QRect frame = owner_->window()->frameGeometry();
        position_ = QPoint(frame.x() + (frame.width() - size.width()) / 2,
                           frame.y() + (frame.height() - size.height()) / 2);
    }
}

void CSplashScreenEx::SetTextFont(const std::string& face, int tenthsOfPoint, int flags)
{
    QFont font(QString::fromStdString(face));
    // Tenths allow fractional sizes: 105 becomes 10.5 points. Unlike SetText, this method does not
    // repaint, so a visible window shows the new font at its next paint.
    font.setPointSizeF(tenthsOfPoint / 10.0);
    font.setWeight((flags & 1) ? QFont::Bold : QFont::Normal);
    font.setItalic(flags & 2);
    font.setUnderline(flags & 4);
    textFont_ = font;
}

void CSplashScreenEx::SetTextColour(std::uint32_t colour)
{
    textColour_ = ToQColor(colour);
    repaint();
}

void CSplashScreenEx::SetTextRect(const QRect& rect)
{
    textRect_ = rect;
    repaint();
}

void CSplashScreenEx::SetText(const std::string& text)
{
    text_ = QString::fromStdString(text);
    repaint();
}

void CSplashScreenEx::SetTextFormat(int format)
{
    textFormat_ = format;
}

void CSplashScreenEx::Show()
{
    setGeometry(QRect(position_, size_));
    if (styleFlags_ & kFadeIn) {
        // Without a compositing manager the opacity is ignored and the window
        // simply appears.
        setWindowOpacity(0.0);
        // Shown only after the opacity is 0; otherwise the full picture could flash up before the
        // fade starts.
        show();
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(kFadeInMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        show();
    }
    // The time runs from here and so includes the fade in: 5000 ms leaves about 4500 ms at full
    // opacity. With 0 no timer starts, and the window stays until something else closes it.
    if (displayTimeMs_ != 0)
        displayTimer_.start(displayTimeMs_, this);
}

void CSplashScreenEx::Dismiss()
{
    // Further keys or clicks during the fade out would otherwise each start another animation.
    if (dismissing_)
        return;
    dismissing_ = true;
    // A QBasicTimer repeats until stopped and could fire again during the fade out.
    displayTimer_.stop();
    if (styleFlags_ & kFadeOut) {
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(kFadeOutMs);
        fade->setStartValue(windowOpacity());
        fade->setEndValue(0.0);
        // Closing waits for the end of the blend, because close() hides the window at once and
        // leads to its deletion.
        connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        close();
    }
}

void CSplashScreenEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, bitmap_);
    if (!text_.isEmpty()) {
        painter.setFont(textFont_);
        painter.setPen(textColour_);
        painter.drawText(textRect_, QtTextFlags(textFormat_), text_);
    }
}

void CSplashScreenEx::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == displayTimer_.timerId())
        Dismiss();
    else
        QWidget::timerEvent(event);
}

void CSplashScreenEx::keyPressEvent(QKeyEvent* event)
{
    if (styleFlags_ & kCloseOnInput)
        Dismiss();
    else
        QWidget::keyPressEvent(event);
}

void CSplashScreenEx::mousePressEvent(QMouseEvent* event)
{
    if (styleFlags_ & kCloseOnInput)
        Dismiss();
    else
        QWidget::mousePressEvent(event);
}

}  // namespace velmora
