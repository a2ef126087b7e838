#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

#include "quake/FeedDocument.h"

namespace velmora {

// One feed download on a thread of its own, so that the display keeps
// drawing and flashing for as long as the server takes. The document is the
// download's alone until it is done; `done` then runs on the thread of
// `receiver`, through its event loop, and is dropped if the receiver has gone.
class FeedDownload {
public:
    FeedDownload(FeedDocument document, QObject& receiver, std::function<void()> done);
    // A download still running is cancelled and waited for (a tenth of a
    // second, or a cache write in progress).
    ~FeedDownload();

    FeedDownload(const FeedDownload&) = delete;
    FeedDownload& operator=(const FeedDownload&) = delete;

    // Once done: the document as Download left it, and its status.
    FeedDocument& Document() { return document_; }
    int Status() const { return status_; }

private:
    FeedDocument document_;
    int status_ = 0;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

}  // namespace velmora
