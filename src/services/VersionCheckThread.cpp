/*
 * Runs the version check on a thread that starts in the constructor and is joined in the
 * destructor, with cancelled_ as the only signal between the two. The proxy is captured by value,
 * so the thread never reads the settings.
 */
#include "services/VersionCheckThread.h"

#include "net/ProxyChoice.h"
#include "services/CheckForNewerVersion.h"

namespace velmora {

VersionCheckThread::VersionCheckThread(const AppSettings& settings, const std::string& versionsFileUrl,
                                       Answer answer)
    : thread_([this, proxy = ChooseProxy(settings, versionsFileUrl), url = versionsFileUrl, answer = std::move(answer)] {
          const bool newer = CheckForNewerVersion(proxy, url, &cancelled_);
          // A cancelled check also returns false, which must not be passed on as "nothing newer".
          if (!cancelled_)
              answer(newer);
      })
{
}

VersionCheckThread::~VersionCheckThread()
{
    // Set before the join, which otherwise would wait for the request to run its full course.
    cancelled_ = true;
    thread_.join();
}

}  // namespace velmora
