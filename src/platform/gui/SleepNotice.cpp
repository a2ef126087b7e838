#include "platform/gui/SleepNotice.h"

#include <QDBusConnection>

namespace velmora::platform {

namespace {

constexpr char kLogin[] = "org.freedesktop.login1";
constexpr char kLoginPath[] = "/org/freedesktop/login1";
constexpr char kLoginManager[] = "org.freedesktop.login1.Manager";

}  // namespace

SleepNotice::SleepNotice(std::function<void()> onSleep, QObject* parent, const QString& busName)
    : QObject(parent), onSleep_(std::move(onSleep))
{
    QDBusConnection bus = busName.isEmpty() ? QDBusConnection::systemBus() : QDBusConnection(busName);
    if (!bus.isConnected())
        return;
    // The service name makes the bus deliver the signal only from the
    // connection that owns logind's name, not from any other peer.
    listening_ = bus.connect(kLogin, kLoginPath, kLoginManager, "PrepareForSleep", this,
                             SLOT(OnPrepareForSleep(bool)));
}

void SleepNotice::OnPrepareForSleep(bool sleeping)
{
    if (sleeping && onSleep_)
        onSleep_();
}

}  // namespace velmora::platform
