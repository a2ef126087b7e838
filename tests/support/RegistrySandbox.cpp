#include "support/RegistrySandbox.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velmora::test {

RegistrySandbox::RegistrySandbox()
{
    if (const char* value = std::getenv("VELMORA_REGISTRY_DIR"))
        previous_ = value;
    setenv("VELMORA_REGISTRY_DIR", folder_.Path().c_str(), 1);
}

RegistrySandbox::~RegistrySandbox()
{
    if (previous_)
        setenv("VELMORA_REGISTRY_DIR", previous_->c_str(), 1);
    else
        unsetenv("VELMORA_REGISTRY_DIR");
}

void RegistrySandbox::WriteHive(platform::Hive hive, const std::string& bytes) const
{
    std::ofstream(HivePath(hive), std::ios::binary | std::ios::trunc) << bytes;
}

std::string RegistrySandbox::ReadHive(platform::Hive hive) const
{
    std::ifstream in(HivePath(hive), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velmora::test
