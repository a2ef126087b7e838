#pragma once

#include <string>

namespace velmora::platform {

// The full path of the running program file (from /proc/self/exe); empty when
// it cannot be found.
std::string ProgramFilePath();

}  // namespace velmora::platform
