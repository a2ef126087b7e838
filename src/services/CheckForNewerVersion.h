#pragma once

#include <atomic>
#include <string>

namespace velmora {

class AppSettings;

// The address of the maker's versions file: its path on the "VersionsHost"
// of velmora.conf (scheme and host). Empty when no host is configured.
std::string VersionsFileUrl(const std::string& programFolder);

// Asks the versions file whether a version newer than ours is published: the
// word after our product name, compared byte by byte with our version text
// (so 1.3 is newer than 1.20 and 1.100 older). A failed request, an answer
// other than 200, a file without our name, or no address at all (no request
// is made then) all answer false. Uses the proxy the settings choose.
bool CheckForNewerVersion(const AppSettings& settings, const std::string& versionsFileUrl);
// The same with the proxy chosen beforehand (ChooseProxy), for a thread that
// may not read the settings; `cancelled` set by another thread ends the
// request: false.
bool CheckForNewerVersion(const std::string& proxy, const std::string& versionsFileUrl,
                          const std::atomic<bool>* cancelled = nullptr);

}  // namespace velmora
