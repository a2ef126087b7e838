#include "saver/CHostedWnd.h"

#include <QResizeEvent>
#include <QTimerEvent>

#include "app/Product.h"

namespace velmora {

CHostedWnd::CHostedWnd()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::NoFocus);
    // The host's cursor (XScreenSaver hides it; its preview shows it).
    unsetCursor();
}

bool CHostedWnd::CreateInside(platform::NativeWindowId host)
{
    if (host == 0 || !CDrawWnd::Create(kProductName, platform::NativeWindowClientRect(host), host))
        return false;
    host_ = host;
    hostWatch_.start(kHostWatchMs, this);
    return true;
}

bool CHostedWnd::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        return QWidget::event(event);
    default:
        return CSaverWnd::event(event);
    }
}

void CHostedWnd::resizeEvent(QResizeEvent* event)
{
    CSaverWnd::resizeEvent(event);
    if (QWidget* view = MapView().Window())
        view->setGeometry(rect());
}

void CHostedWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != hostWatch_.timerId()) {
        CSaverWnd::timerEvent(event);
        return;
    }
    if (!platform::NativeWindowExists(host_)) {
        hostWatch_.stop();
        RequestClose();
        return;
    }
    const platform::Rect area = platform::NativeWindowClientRect(host_);
    if (area.Width() != width() || area.Height() != height())
        resize(area.Width(), area.Height());
}

}  // namespace velmora
