/*
 * Runs the saver inside a host's window, drawing the map in miniature when that window is narrower
 * than the screens. CreateInside passes the host's area to CDrawWnd::Create. Each resize then
 * works out the scale from the new width and hands it to the map view, while Role uses the same
 * scale to tell a preview from a full-size host.
 */
#include "saver/CHostedWnd.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include "settings/Product.h"

namespace velmora {

CHostedWnd::CHostedWnd(AppSettings& settings, std::string programFolder)
    : CSaverWnd(settings, std::move(programFolder))
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::NoFocus);
    // The host's cursor (XScreenSaver hides it; its preview shows it).
    unsetCursor();
}

bool CHostedWnd::CreateInside(platform::NativeWindowId host)
{
    // Host 0 is refused here because CDrawWnd::Create would open a top-level window for it.
    return host != 0 && CDrawWnd::Create(kProductName, platform::NativeWindowClientRect(host), host);
}

bool CHostedWnd::event(QEvent* event)
{
    // Key presses and activation changes go past CSaverWnd::event straight to QWidget.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        return QWidget::event(event);
    default:
        return CSaverWnd::event(event);
    }
}

double CHostedWnd::MiniatureScaleFor(int width, const std::vector<int>& screenWidths)
{
    // The narrowest screen at least as wide as the window is the reference: a width of 480 with
    // screens of 1920 and 2560 gives 0.25. A window wider than every screen gives 1.
    int reference = 0;
    for (int screen : screenWidths) {
        if (screen >= width && (reference == 0 || screen < reference))
            reference = screen;
    }
    return reference > 0 ? static_cast<double>(width) / reference : 1;
}

double CHostedWnd::MiniatureScale() const
{
    std::vector<int> screenWidths;
    for (const QScreen* screen : QGuiApplication::screens())
        screenWidths.push_back(screen->geometry().width());
    return MiniatureScaleFor(width(), screenWidths);
}

DisplayRole CHostedWnd::Role() const
{
    return MiniatureScale() < 1 ? DisplayRole::Preview : DisplayRole::Hosted;
}

void CHostedWnd::resizeEvent(QResizeEvent* event)
{
    CSaverWnd::resizeEvent(event);
    // The scale goes first, so that the view already has it when its own resize arrives.
    MapView().SetMiniatureScale(MiniatureScale());
    if (QWidget* view = MapView().Window())
        view->setGeometry(rect());
}

}  // namespace velmora
