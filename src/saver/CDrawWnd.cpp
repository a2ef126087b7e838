/*
 * Shows a placeholder either as a top-level window or inside a window of another program. Create
 * takes the second way when given a parent: it wraps the foreign window in a QWindow, moves its
 * own native window into it and starts a timer. Each tick of that timer then fits the size to the
 * host or reports that the host has gone. The destructor takes the nesting apart from the inside
 * out.
 */
#include "saver/CDrawWnd.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWindow>

#include <cmath>

#include "lang/LangTable.h"
#include "platform/gui/DisplayText.h"
#include "resources/ProgramIcon.h"
#include "settings/Product.h"

namespace velmora {

CDrawWnd::CDrawWnd(bool autoDelete)
{
    setAttribute(Qt::WA_DeleteOnClose, autoDelete);
    // Qt does not clear the area before painting, so paintEvent has to fill it; without that fill,
    // old pixels would stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setWindowIcon(ProgramIcon());
}

CDrawWnd::~CDrawWnd()
{
    if (host_) {
        destroy();  // our native window first: it lives inside the host's
        delete host_;
    }
}

bool CDrawWnd::Create(const std::string& title, const platform::Rect& rect, platform::NativeWindowId parent)
{
    setWindowTitle(platform::ToDisplayText(title));
    if (parent != 0) {
        if (!platform::NativeWindowExists(parent))
            return false;
        host_ = QWindow::fromWinId(static_cast<WId>(parent));
        if (!host_)
            return false;
        setAttribute(Qt::WA_NativeWindow);
        setWindowFlags(Qt::FramelessWindowHint);
        winId();  // makes the native window, so that it can be put inside the host's
        // windowHandle() is null until winId() has been called, so the two cannot change places.
        windowHandle()->setParent(host_);
        parent_ = parent;
        hostWatch_.start(kHostWatchMs, this);
        // Only the size of rect counts here, because the position is relative to the host's own
        // corner.
        setGeometry(QRect(QPoint(0, 0), LogicalSize(rect)));
        show();
    } else {
        setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        ShowTopLevel();
    }
    return true;
}

QSize CDrawWnd::LogicalSize(const platform::Rect& devicePixels) const
{
    const double ratio = devicePixelRatioF();
    // At ratio 1.5, 301 pixels give 200.67 and so 201. The small subtraction keeps a quotient that
    // is whole but for a rounding error, such as 200.0000000001, from becoming 201.
    const auto logical = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio - 1e-9)); };
    return {logical(devicePixels.Width()), logical(devicePixels.Height())};
}

void CDrawWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != hostWatch_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // One request a tick: an X window is never empty, so an empty rectangle
    // says the host has gone.
    const platform::Rect client = platform::NativeWindowClientRect(parent_);
    if (client == platform::Rect{}) {
        // Stopping first keeps the next tick from reporting the same loss again.
        hostWatch_.stop();
        HostWindowGone();
        return;
    }
    const QSize area = LogicalSize(client);
    // Resizing only on a change spares needless work four times a second.
    if (area != size())
        resize(area);
}

void CDrawWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    LangTable& lang = LangTable::Instance();
    const std::string lines[] = {
        lang.Text("cdrawwnd.const.presssettings", "Press Settings"),
        lang.Text("cdrawwnd.const.buttontoconfigure", "button to configure"),
        kProductLine,
    };
    painter.setPen(Qt::white);
    painter.setBackground(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const int ascent = painter.fontMetrics().ascent();
    int top = 16;
    for (const std::string& line : lines) {
        painter.drawText(3, top + ascent, platform::ToDisplayText(line));  // y is the top of the text
        top += 16;
    }
}

}  // namespace velmora
