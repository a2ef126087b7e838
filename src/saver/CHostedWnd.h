#pragma once

#include <vector>

#include "platform/gui/NativeWindow.h"
#include "saver/CSaverWnd.h"

namespace velmora {

// The saver inside another program's window, as XScreenSaver runs it (one
// window per monitor, or the preview of its settings). The display fills that
// window and follows its size. Input is the host's business, so none of the
// saver's own exit rules apply; the splash and the start sound stay off. It
// ends when the host's window goes, or by a signal.
class CHostedWnd : public CSaverWnd {
public:
    CHostedWnd(AppSettings& settings, std::string programFolder);

    // Shows the window inside `host`, at the host's size. False when `host`
    // is no window.
    bool CreateInside(platform::NativeWindowId host);

    // The share of the configured sizes the bands' font and the discs get in
    // a window this wide: 1 in a window as wide as a screen (XScreenSaver's
    // one per monitor), less in a preview, which shows the screen in
    // miniature, relative to the narrowest screen that is as wide as the
    // window. All in logical pixels.
    static double MiniatureScaleFor(int width, const std::vector<int>& screenWidths);
    // The share of the configured sizes for this window's width on this desktop's screens.
    double MiniatureScale() const;

protected:
    QRect MapArea() const override { return rect(); }
    DisplayRole Role() const override;

    // Keys, buttons, movement and activation pass by without a rule.
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mousePressEvent(QMouseEvent*) override {}
    void resizeEvent(QResizeEvent* event) override;
    void HostWindowGone() override { RequestClose(); }
};

}  // namespace velmora
