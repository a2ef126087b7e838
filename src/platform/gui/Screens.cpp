/*
 * Reports screen sizes from Qt as rectangles with exclusive right and bottom edges, or zeros when
 * Primary finds no screen.
 */
#include "platform/gui/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace velmora::platform {

namespace {

// The cast also rules out a plain QCoreApplication, which has no screens.
QScreen* Primary()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

}  // namespace

Rect PrimaryScreenRect()
{
    const QScreen* screen = Primary();
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    return {0, 0, area.width(), area.height()};
}

Rect VirtualScreenRect()
{
    const QScreen* screen = Primary();
    if (!screen)
        return {};
    const QRect area = screen->virtualGeometry();
    // QRect::right() is left + width - 1, so the edge is summed here: left -1920 and width 3840
    // give right 1920.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

int ScreenCount()
{
    return Primary() ? static_cast<int>(QGuiApplication::screens().size()) : 0;
}

}  // namespace velmora::platform
