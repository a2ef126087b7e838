#include "saver/CSaverWnd.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Registry.h"
#include "platform/gui/FocusedShow.h"
#include "saver/FeedRefresh.h"
#include "saver/SaverDisplay.h"
#include "settings/NumberText.h"
#include "settings/Product.h"

namespace velmora {

namespace {

// A screen-saver value as a 32-bit number: a DWORD as stored, or the leading
// integer of a text. Anything else keeps the fallback.
int ReadNumber(const platform::RegistryKey& key, const char* name, int fallback)
{
    platform::RegistryValue value;
    if (key.QueryValue(name, 1024, value) != platform::kRegSuccess)
        return fallback;
    if (value.type == platform::kRegDword && value.data.size() == 4) {
        uint32_t number = 0;
        std::memcpy(&number, value.data.data(), 4);  // little-endian, as the hive holds it
        return static_cast<int32_t>(number);
    }
    if (value.type == platform::kRegSz)
        return LeadingInt(value.data.c_str());
    return fallback;
}

}  // namespace

CSaverWnd::CSaverWnd(AppSettings& settings, std::string programFolder)
    : CDrawWnd(true), settings_(settings), programFolder_(std::move(programFolder))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::X11BypassWindowManagerHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
}

CSaverWnd::~CSaverWnd() = default;

bool CSaverWnd::Create(const platform::Rect& rect)
{
    closeRequested_ = false;
    if (!CDrawWnd::Create(kProductName, rect, 0))
        return false;
    ReadScreenSaverValues();
    return true;
}

void CSaverWnd::ShowTopLevel()
{
    // Whatever may wait is done while nothing of the saver is on the
    // screen: the toolkit's set-up of the window, the session bus.
    platform::PrepareFirstShow();
    winId();
    // The window comes onto the screen with the keyboard focus and the start
    // position taken in one step: a key pressed the instant it shows reaches
    // it, not the window that had the focus before, and no movement falls
    // between showing and the start position. Qt then takes over the window
    // it made, already on the screen.
    const std::optional<QPoint> pointer = platform::MapWithKeyboardFocus(winId());
    show();
    raise();
    activateWindow();
    // The pointer is the saver's wherever it moves; the keyboard is not
    // grabbed, so that another window taking the focus deactivates it.
    grabMouse();
    startCursor_ = pointer ? (QPointF(*pointer) / devicePixelRatioF()).toPoint() : QCursor::pos();
}

void CSaverWnd::ReadScreenSaverValues()
{
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::Hive::CurrentUser, kScreenSaverKey, key) !=
        platform::kRegSuccess)
        return;
    // A negative threshold would end the saver on the window's own first
    // mouse event; the default is what such a value can have meant.
    const int threshold = ReadNumber(key, "Mouse Threshold", mouseThreshold_);
    mouseThreshold_ = threshold < 0 ? kDefaultMouseThreshold : threshold;
}

void CSaverWnd::PostCommand(int command)
{
    QMetaObject::invokeMethod(
        this,
        [this, command] {
            if (command == kStartDisplayCommand)
                StartDisplay();
        },
        Qt::QueuedConnection);
}

void CSaverWnd::StartDisplay()
{
    mapView_.Create(this, MapArea());
    feed_ = std::make_unique<FeedRefresh>(settings_, mapView_, sounds_, programFolder_);
    display_ = std::make_unique<SaverDisplay>(*this, settings_, programFolder_, sounds_, *feed_);
    display_->SetRole(Role());
    display_->Start();
}

void CSaverWnd::StopDisplay()
{
    if (display_)
        display_->Stop();
    // The process may end before the window is deleted: no download outlives this.
    if (feed_)
        feed_->Cancel();
}

QRect CSaverWnd::PrimaryScreenArea() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return rect();
    // The window starts at the virtual screen's corner, which is not the
    // primary screen's when a monitor lies left of or above it.
    return QRect(primary->geometry().topLeft() - geometry().topLeft(), primary->geometry().size());
}

void CSaverWnd::SetExitSwitches(bool onMouseMove, bool onLeftButton, bool onRightButton, bool onKey)
{
    exitOnMouseMove_ = onMouseMove;
    exitOnLeftButton_ = onLeftButton;
    exitOnRightButton_ = onRightButton;
    exitOnKey_ = onKey;
}

void CSaverWnd::RequestClose()
{
    closeRequested_ = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

bool CSaverWnd::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Before focus handling, which would take Tab and the arrows for itself.
        OnKey(static_cast<const QKeyEvent&>(*event));
        return true;
    case QEvent::WindowDeactivate:
        RequestClose();
        break;
    case QEvent::WindowActivate:
        setCursor(Qt::BlankCursor);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CSaverWnd::OnKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape || exitOnKey_)
        RequestClose();
}

void CSaverWnd::mouseMoveEvent(QMouseEvent*)
{
    if (exitOnMouseMove_ && MovedBeyondThreshold())
        RequestClose();
}

bool CSaverWnd::MovedBeyondThreshold() const
{
    const QPoint now = QCursor::pos();
    return std::abs(now.x() - startCursor_.x()) > mouseThreshold_ ||
           std::abs(now.y() - startCursor_.y()) > mouseThreshold_;
}

void CSaverWnd::mousePressEvent(QMouseEvent* event)
{
    const bool ends = (event->button() == Qt::LeftButton && exitOnLeftButton_) ||
                      (event->button() == Qt::RightButton && exitOnRightButton_) ||
                      (event->button() == Qt::MiddleButton && exitOnLeftButton_ && exitOnRightButton_);
    if (ends)
        RequestClose();
}

void CSaverWnd::closeEvent(QCloseEvent* event)
{
    // Only the saver's own requests close it; a close from anywhere else is
    // left unanswered. The session's locker owns the password, so the saver
    // never asks for one before it closes, whatever the system's password
    // delay and however long it ran.
    if (!closeRequested_) {
        event->ignore();
        return;
    }
    // The screen and the pointer are given back before a download or an
    // online test still running is waited for.
    ended_ = true;
    releaseMouse();
    hide();
    StopDisplay();
    event->accept();
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void CSaverWnd::paintEvent(QPaintEvent* event)
{
    // The map view shows its own frame; the rest of the desktop is black.
    QPainter(this).fillRect(event->rect(), Qt::black);
}

}  // namespace velmora
