#include "saver/CHostedWnd.h"

#include <QResizeEvent>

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
    return host != 0 && CDrawWnd::Create(kProductName, platform::NativeWindowClientRect(host), host);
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

}  // namespace velmora
