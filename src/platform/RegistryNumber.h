#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace velmora::platform {

// A value read into a 4-byte number as RegQueryValueEx fills a DWORD: its
// bytes little-endian, whatever its type; 0 when it is missing or longer.
std::uint32_t QueryNumber(const RegistryKey& key, std::string_view name);

// The four bytes of a REG_DWORD's data.
std::string DwordData(std::uint32_t value);

}  // namespace velmora::platform
