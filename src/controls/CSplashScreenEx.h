#pragma once

#include "controls/ColourRef.h"

#include <QBasicTimer>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <string>

class QPropertyAnimation;

namespace velmora {

// A borderless picture window that stays on top without taking the focus,
// optionally shaped by a transparent colour and carrying one line of text.
// It fades in where the window system can, and closes and deletes itself
// after its display time. Always made with new; its creator never deletes it
// (a parent that goes first takes it along).
class CSplashScreenEx : public QWidget {
public:
    enum StyleFlag {
        kFadeIn = 1,      // 500 ms blend when shown
        kFadeOut = 2,     // 200 ms blend when closing
        kDropShadow = 4,  // where the window system draws one
        kCentreOnWorkArea = 8,
        kCentreOnParent = 16,
        kCloseOnInput = 32,  // a key or a click closes it at once
    };
    static constexpr int kFadeInMs = 500;
    static constexpr int kFadeOutMs = 200;
    static constexpr int kDefaultTextFormat = 21;  // centred both ways

    CSplashScreenEx();

    // The product splash over a window: bitmap 205, magenta transparent,
    // five seconds, fade in, shadow, centred on the work area.
    static void ShowProductSplash(QWidget* window);

    bool Create(QWidget* parent, const std::string& text, int displayTimeMs, int styleFlags);
    // The picture by resource number; the colour (red, green, blue) becomes
    // see-through and click-through unless one of them is -1.
    bool SetBitmap(int resourceId, int red, int green, int blue);
    void SetTextFont(const std::string& face, int tenthsOfPoint, int flags);  // 1 bold, 2 italic, 4 underline
    void SetTextColour(ColourRef colour);
    void SetTextRect(const QRect& rect);
    void SetText(const std::string& text);
    void SetTextFormat(int format);  // alignment bits as the text-drawing call takes them
    void Show();

    // Where Show puts the window (screen coordinates).
    QPoint ShowPosition() const { return position_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Dismiss();
    void Place();

    QWidget* owner_ = nullptr;
    QPixmap bitmap_;
    QSize size_;  // logical, the picture's own
    QFont textFont_;
    int styleFlags_ = 0;
    int displayTimeMs_ = 2000;
    QString text_;
    QRect textRect_;
    int textFormat_ = kDefaultTextFormat;
    QColor textColour_ = Qt::black;
    QPoint position_;
    QBasicTimer displayTimer_;
    bool dismissing_ = false;
};

// The region of an image without the pixels of one colour.
QRegion RegionWithoutColour(const QImage& image, QRgb transparent);

}  // namespace velmora
