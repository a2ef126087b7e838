#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

#include "quake/FeedDocument.h"

namespace velmora {

// One feed download on a thread of its own, so that the display keeps
// drawing and flashing for as long as the server takes; the cache file that
// stands in for a failed one is read there too. The document is the
// download's alone until it is done; `done` then runs on the thread of
// `receiver`, through its event loop, and is dropped if the receiver has gone.
class FeedDownload {
public:
    FeedDownload(FeedDocument document, QObject& receiver, std::function<void()> done);
    // A download still running is cancelled and waited for (a tenth of a
    // second, or a cache file being written or read).
    ~FeedDownload();

    FeedDownload(const FeedDownload&) = delete;
    FeedDownload& operator=(const FeedDownload&) = delete;

    // Once done: the document as Download left it, with the cache file's bytes
    // in place of an answer that holds no channel, and the status.
    FeedDocument& Document() { return document_; }
    int Status() const { return status_; }
    // Once done: the document holds a channel, or the cache file was read.
    bool Loaded() const { return loaded_; }

private:
    FeedDocument document_;
    int status_ = 0;
    bool loaded_ = false;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

}  // namespace velmora
