#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <QWindow>

#include <string>

#include "platform/gui/NativeWindow.h"
#include "platform/gui/Screens.h"

namespace velmora {

// The window of the preview: black, with the program icon. With auto delete
// set, the object deletes itself once its window has been closed; its creator
// never deletes it. As a child of a host's foreign window it follows that
// window's size and ends when it goes (the host closed its preview or shows
// another saver).
class CDrawWnd : public QWidget {
public:
    // How often the host's window is looked at for a new size or its end.
    static constexpr int kHostWatchMs = 250;

    explicit CDrawWnd(bool autoDelete);
    ~CDrawWnd() override;

    // Creates and shows the window over rect: inside the foreign window
    // `parent` when it is not 0 (rect then in the parent's device pixels),
    // else as a top-level window. False when the parent is not an existing
    // window.
    virtual bool Create(const std::string& title, const platform::Rect& rect,
                        platform::NativeWindowId parent);

protected:
    // The preview's placeholder: three lines, white on black, at x 3, y 16, 32, 48.
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // The host's window is gone: the preview closes.
    virtual void HostWindowGone() { close(); }
    // Shows the window when it has no host.
    virtual void ShowTopLevel() { show(); }

private:
    // The host's window measures in device pixels, Qt places ours in logical
    // ones: rounded up, so that the host is covered whole.
    QSize LogicalSize(const platform::Rect& devicePixels) const;

    platform::NativeWindowId parent_ = 0;
    QWindow* host_ = nullptr;  // Qt's stand-in for the foreign parent; ours to delete
    QBasicTimer hostWatch_;
};

}  // namespace velmora
