#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <QWindow>

#include <string>

#include "platform/NativeWindow.h"
#include "platform/Screens.h"

namespace velmora {

// The window of the preview: black, with the program icon. With auto delete
// set, the object deletes itself once its window has been closed; its creator
// never deletes it. As a child of a host's foreign window it closes itself when
// that window goes (the host closed its preview or shows another saver).
class CDrawWnd : public QWidget {
public:
    explicit CDrawWnd(bool autoDelete);
    ~CDrawWnd() override;

    // Creates and shows the window over rect: inside the foreign window
    // `parent` when it is not 0, else as a top-level window. False when the
    // parent is not an existing window.
    virtual bool Create(const std::string& title, const platform::Rect& rect,
                        platform::NativeWindowId parent);

protected:
    // The preview's placeholder: three lines, white on black, at x 3, y 16, 32, 48.
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    platform::NativeWindowId parent_ = 0;
    QWindow* host_ = nullptr;  // Qt's stand-in for the foreign parent; ours to delete
    QBasicTimer parentWatch_;
};

}  // namespace velmora
