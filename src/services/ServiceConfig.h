#pragma once

#include <string>
#include <string_view>

namespace velmora {

// velmora.conf, the site configuration: its section [Services] names the
// hosts this installation talks to. Nothing is sent to a host not set there.
// The packaged program reads /etc/velmora/velmora.conf (the package's
// conffile, so an administrator's edit survives an upgrade); every other copy,
// and the packaged one when that file is gone, the program folder's.
inline constexpr char kServiceConfigFile[] = "velmora.conf";

namespace service {
// By the value of "SrcEarthquakes": the full URL of each USGS feed source
// (0 to 2), the FDSN event service address of each agency (3 to 5).
inline constexpr const char* kFeedUrls[] = {"Feed0", "Feed1", "Feed2", "Feed3", "Feed4", "Feed5"};
// Scheme and host of a service that still publishes the legacy RSS paths;
// used for the sources that have no URL of their own.
inline constexpr char kFeedBaseUrl[] = "FeedBaseUrl";
// Scheme and host of the maker's install statistics; no default.
inline constexpr char kStatisticsHost[] = "StatisticsHost";
// Scheme and host of the maker's versions file; no default.
inline constexpr char kVersionsHost[] = "VersionsHost";
}  // namespace service

// The value of key in [Services] of the velmora.conf this program reads
// (programFolder ends with '/'), or defaultText when the file or the key is missing.
std::string ReadServiceValue(const std::string& programFolder, std::string_view key,
                             std::string_view defaultText = {});

}  // namespace velmora
