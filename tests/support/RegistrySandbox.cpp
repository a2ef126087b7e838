/*
 * Gives a test its own registry hive files by pointing VELMORA_REGISTRY_DIR at a temporary folder,
 * and writes and reads those files as raw bytes. Hive paths come from the platform code rather
 * than from the folder kept here. KeyText makes the text for both the user's and the machine's
 * hive, under the same program key.
 */
#include "support/RegistrySandbox.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velmora::test {
namespace {

constexpr char kKey[] = "Software\\Orrindale\\Velmora";

std::string KeyText(const std::string& root, const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string text = "REGEDIT4\n\n[" + root + "\\" + kKey + "]\n";
    // Values go in unescaped: the pair Path and /opt/v/ becomes "Path"="/opt/v/".
    for (const auto& [name, value] : values)
        text += "\"" + name + "\"=\"" + value + "\"\n";
    return text;
}

}  // namespace

std::string UserHive(const std::vector<std::pair<std::string, std::string>>& values)
{
    return KeyText("HKEY_CURRENT_USER", values);
}

RegistrySandbox::RegistrySandbox()
{
    // previous_ stays empty only when the variable was unset, so the destructor can tell that from
    // an empty value.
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

void RegistrySandbox::SetProgramFolder(const std::string& path) const
{
    // Replaces the whole machine hive, so values written there earlier are lost.
    WriteHive(platform::Hive::LocalMachine, KeyText("HKEY_LOCAL_MACHINE", {{"Path", path + "/"}}));
}

}  // namespace velmora::test
