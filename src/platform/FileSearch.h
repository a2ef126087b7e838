#pragma once

#include <string>
#include <vector>

namespace velmora::platform {

// The names (not paths) of the regular files in `folder` that match the
// wildcard `pattern` ("*.lang"), letter case ignored as on Windows, in byte
// order of their names. Empty when the folder cannot be read.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);

}  // namespace velmora::platform
