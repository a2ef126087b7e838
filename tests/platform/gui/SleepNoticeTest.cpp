/*
 * Checks that SleepNotice runs its callback only for a PrepareForSleep signal that carries true
 * and comes from the owner of logind's bus name. A private bus carries the signals between three
 * named connections, and Settle runs the event loop so that they arrive before the counter is
 * read.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <chrono>

#include "platform/gui/SleepNotice.h"
#include "support/PrivateBus.h"

using namespace velmora;
using velmora::test::PrivateBus;

namespace {

void Notify(QDBusConnection& from, bool sleeping)
{
    QDBusMessage notice = QDBusMessage::createSignal("/org/freedesktop/login1",
                                                     "org.freedesktop.login1.Manager", "PrepareForSleep");
    notice << sleeping;
    from.send(notice);
}

// Lets the bus deliver what is under way.
void Settle()
{
    // The whole 400 ms are always used, because a signal that must not be counted gives no event
    // to wait for.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

TEST(SleepNotice, OnlyLogindsNoticeOfGoingToSleepCounts)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Running());
    const QString address = QString::fromStdString(bus.Address());
    QDBusConnection saver = QDBusConnection::connectToBus(address, "saver");
    QDBusConnection logind = QDBusConnection::connectToBus(address, "logind");
    QDBusConnection impostor = QDBusConnection::connectToBus(address, "impostor");
    ASSERT_TRUE(saver.isConnected() && logind.isConnected() && impostor.isConnected());
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));

    int notices = 0;
    platform::SleepNotice notice([&] { ++notices; }, nullptr, "saver");
    ASSERT_TRUE(notice.Listening());

    // This signal has the right content but comes from a connection that does not own
    // org.freedesktop.login1. Both unwanted signals go out before one wait, and the count must
    // still be 0.
    Notify(impostor, true);
    Notify(logind, false);  // waking up
    Settle();
    EXPECT_EQ(notices, 0);
    Notify(logind, true);
    Settle();
    EXPECT_EQ(notices, 1);

    for (const char* name : {"saver", "logind", "impostor"})
        QDBusConnection::disconnectFromBus(name);
}

TEST(SleepNotice, WithoutABusNothingListens)
{
    QDBusConnection none =
        QDBusConnection::connectToBus(QString("unix:path=/nonexistent/velmora-bus"), "none");
    platform::SleepNotice notice([] { FAIL(); }, nullptr, "none");
    EXPECT_FALSE(notice.Listening());
    QDBusConnection::disconnectFromBus("none");
}
