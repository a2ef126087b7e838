#include "saver/FeedDownload.h"

namespace velmora {

FeedDownload::FeedDownload(FeedDocument document, QObject& receiver, std::function<void()> done)
    : document_(std::move(document))
{
    document_.cancelled = &cancelled_;
    worker_ = std::thread([this, &receiver, done = std::move(done)] {
        status_ = document_.Download();
        // A cancelled download is not shown: no cache to read for it.
        if (!cancelled_)
            loaded_ = document_.HasChannel() || document_.LoadCache();
        // Posting the call publishes the document to the receiver's thread.
        QMetaObject::invokeMethod(&receiver, done, Qt::QueuedConnection);
    });
}

FeedDownload::~FeedDownload()
{
    cancelled_ = true;
    worker_.join();
}

}  // namespace velmora
