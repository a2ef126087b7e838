#include "platform/RegistryNumber.h"

namespace velmora::platform {

std::uint32_t QueryNumber(const RegistryKey& key, std::string_view name)
{
    RegistryValue value;
    if (key.QueryValue(name, 4, value) != kRegSuccess)
        return 0;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < value.data.size(); ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
    return number;
}

std::string DwordData(std::uint32_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
}

}  // namespace velmora::platform
