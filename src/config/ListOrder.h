#pragma once

#include <string>

namespace velmora {

// The order of a sorted drop-down list: names compared as the user reads them,
// without regard to letter case; names that differ only in case keep a fixed
// order by their bytes.
bool ListOrderLess(const std::string& a, const std::string& b);

}  // namespace velmora
