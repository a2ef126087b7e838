#pragma once

#include <string>

namespace velmora {

// The host part of a URL ("earthquake.usgs.gov", "127.0.0.1", "[::1]"), for
// telling a user which server could not be reached; empty when the URL has
// none or cannot be read.
std::string UrlHost(const std::string& url);

}  // namespace velmora
