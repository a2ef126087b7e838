#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <string>

namespace velmora::test {

// A window of "another program" on an X display (a test's Xvfb), as a
// screensaver host would hand one to the preview: created, mapped, filled with
// a background colour; readable pixel by pixel; destroyed on demand or when
// the object goes.
class ForeignWindow {
public:
    ForeignWindow(const std::string& display, int width, int height, unsigned long background = 0xFFFFFF);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    bool Created() const;
    // The X11 window id, as a host writes it after /p.
    unsigned long Id() const;
    // The number of child windows (another program's window put inside).
    int ChildCount() const;
    // The size of the first child window, in the X server's pixels; empty
    // when there is none.
    QSize ChildSize() const;
    // What the window shows now, children included; null when it failed.
    QImage Grab() const;
    // A new size, as a host gives its window when the user resizes it.
    void Resize(int width, int height);
    // The keyboard focus, as the window a person was typing in holds it.
    void TakeFocus();
    void Destroy();

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};

}  // namespace velmora::test
