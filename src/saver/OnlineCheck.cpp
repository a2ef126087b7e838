/*
 * Asks IsOnline on a worker thread and queues the answer to the receiver; the queued call holds
 * its own copy of done and does not need the check.
 */
#include "saver/OnlineCheck.h"

#include "net/OnlineStatus.h"

namespace velmora {

OnlineCheck::OnlineCheck(int mode, const platform::HostLookup& lookup, QObject& receiver,
                         std::function<void(bool)> done)
{
    worker_ = std::thread([mode, &lookup, &receiver, done = std::move(done)] {
        const bool online = IsOnline(mode, lookup);
        QMetaObject::invokeMethod(
            &receiver, [done, online] { done(online); }, Qt::QueuedConnection);
    });
}

OnlineCheck::~OnlineCheck()
{
    worker_.join();
}

}  // namespace velmora
