#include "platform/Registry.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <utility>

#include "platform/Installation.h"
#include "platform/LockedFile.h"

namespace velmora::platform {

namespace {

const char* RootName(Hive hive)
{
    return hive == Hive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

HiveFile ReadHive(Hive hive)
{
    HiveFile file(RootName(hive));
    const FileContent content = ReadWholeFile(HiveFilePath(hive), kRegMaxHiveFile);
    if (content.status == FileReadStatus::Ok)
        file.Parse(content.bytes);
    return file;
}

// Applies `change` to the hive as it is on disk now, under the writers' lock.
template <typename Change>
long WriteHive(Hive hive, Change change)
{
    const std::string path = HiveFilePath(hive);
    const bool written = UpdateFileLocked(path, kRegMaxHiveFile, [&](FileContent& content) {
        if (content.status == FileReadStatus::Unreadable)
            return false;
        HiveFile file(RootName(hive));
        const bool usable = content.status == FileReadStatus::Missing ||
                            (content.status == FileReadStatus::Ok && file.Parse(content.bytes));
        // Garbage or a file too large to be a hive: keep it for the user, start afresh.
        if (!usable && !MoveFileAside(path))
            return false;
        change(file);
        content.bytes = file.Serialize();
        return true;
    });
    return written ? kRegSuccess : kRegAccessDenied;
}

bool ValidValueName(std::string_view name)
{
    if (name.size() > kRegMaxValueName)
        return false;
    for (char c : name) {
        if (c == '\n' || c == '\r' || c == '\0')
            return false;
    }
    return true;
}

}  // namespace

std::string HiveFilePath(Hive hive)
{
    const std::string file = std::string(RootName(hive)) + ".reg";
    if (const char* dir = std::getenv("VELMORA_REGISTRY_DIR"); dir && *dir)
        return std::string(dir) + "/" + file;
    if (hive == Hive::LocalMachine)
        return kSystemConfigFolder + file;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string base = config && *config == '/' ? std::string(config) : HomeFolder() + "/.config";
    return base + "/velmora/" + file;
}

bool MachineHiveIsSystemWide()
{
    return HiveFilePath(Hive::LocalMachine).starts_with(kSystemConfigFolder);
}

struct RegistryKey::State {
    Hive hive;
    std::string path;
    bool writable;
    HiveFile::Key snapshot;
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;

long RegistryKey::Open(Hive hive, std::string_view path, RegistryKey& key)
{
    std::string normalised;
    if (!HiveFile::NormalisePath(path, normalised))
        return kRegFileNotFound;
    const HiveFile file = ReadHive(hive);
    if (!normalised.empty() && !file.KeyExists(normalised))
        return kRegFileNotFound;
    const HiveFile::Key* stored = file.FindKey(normalised);
    key.state_.reset(new State{hive, normalised, false, stored ? *stored : HiveFile::Key{normalised, {}}});
    return kRegSuccess;
}

long RegistryKey::Create(Hive hive, std::string_view path, RegistryKey& key)
{
    std::string normalised;
    if (!HiveFile::NormalisePath(path, normalised))
        return kRegInvalidParameter;
    HiveFile file = ReadHive(hive);
    if (!file.KeyExists(normalised)) {
        HiveFile updated(RootName(hive));
        const long status = WriteHive(hive, [&](HiveFile& current) {
            current.CreateKey(normalised);
            updated = current;
        });
        if (status != kRegSuccess)
            return status;
        file = std::move(updated);
    }
    const HiveFile::Key* stored = file.FindKey(normalised);
    key.state_.reset(new State{hive, normalised, true, stored ? *stored : HiveFile::Key{normalised, {}}});
    return kRegSuccess;
}

bool RegistryKey::IsOpen() const
{
    return state_ != nullptr;
}

void RegistryKey::Close()
{
    state_.reset();
}

long RegistryKey::QueryValue(std::string_view name, std::size_t maxDataBytes, RegistryValue& value) const
{
    if (!state_)
        return kRegInvalidParameter;
    const RegistryValue* stored = HiveFile::FindValue(state_->snapshot, name);
    if (!stored)
        return kRegFileNotFound;
    if (stored->data.size() > maxDataBytes)
        return kRegMoreData;
    value = *stored;
    return kRegSuccess;
}

long RegistryKey::EnumValue(std::uint32_t index, std::size_t maxNameLength, std::size_t maxDataBytes,
                            RegistryValue& value) const
{
    if (!state_)
        return kRegInvalidParameter;
    const auto& values = state_->snapshot.values;
    if (index >= values.size())
        return kRegNoMoreItems;
    const RegistryValue& stored = values[index];
    if (stored.name.size() > maxNameLength || stored.data.size() > maxDataBytes)
        return kRegMoreData;
    value = stored;
    return kRegSuccess;
}

long RegistryKey::SetValue(std::string_view name, std::uint32_t type, std::string_view data)
{
    return SetValues({RegistryValue{std::string(name), type, std::string(data)}});
}

long RegistryKey::SetValues(const std::vector<RegistryValue>& values)
{
    if (!state_)
        return kRegInvalidParameter;
    if (!state_->writable)
        return kRegAccessDenied;
    for (const RegistryValue& value : values) {
        if (!ValidValueName(value.name) || value.data.size() > kRegMaxValueData)
            return kRegInvalidParameter;
    }
    HiveFile::Key updated;
    const long status = WriteHive(state_->hive, [&](HiveFile& file) {
        HiveFile::Key& key = file.CreateKey(state_->path);
        for (const RegistryValue& value : values)
            HiveFile::SetValue(key, value);
        updated = key;
    });
    if (status == kRegSuccess)
        state_->snapshot = std::move(updated);
    return status;
}

}  // namespace velmora::platform
