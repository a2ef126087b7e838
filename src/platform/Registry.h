#pragma once

// The registry: two hives, each a REGEDIT4 text file (see HiveFile.h).
//   HKEY_CURRENT_USER:  $XDG_CONFIG_HOME/velmora/HKEY_CURRENT_USER.reg (~/.config by default)
//   HKEY_LOCAL_MACHINE: /etc/velmora/HKEY_LOCAL_MACHINE.reg
// $VELMORA_REGISTRY_DIR, when set, holds both files instead (tests use it).
//
// Keys behave as the Windows registry's: paths with '\' separators, names
// compared without regard to letter case, status codes with the Windows
// numbers. A key is opened with a snapshot of its hive; every write re-reads the
// hive under an exclusive lock, changes only what it was asked to and replaces
// the file atomically, so processes writing at the same time never lose each
// other's keys or values and a killed process never leaves a torn file. A hive
// file that cannot be parsed reads as empty and, at the next write, is moved
// aside (kept as "<file>.unreadable-<time>") instead of being overwritten.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HiveFile.h"

namespace velmora::platform {

enum class Hive { CurrentUser, LocalMachine };

// Value types.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

// Status codes.
inline constexpr long kRegSuccess = 0;
inline constexpr long kRegFileNotFound = 2;       // no such key or value
inline constexpr long kRegAccessDenied = 5;       // hive not writable, or a key opened for reading only
inline constexpr long kRegInvalidParameter = 87;  // a name too long or with bytes the file cannot hold
inline constexpr long kRegMoreData = 234;         // the name or data does not fit the caller's limit
inline constexpr long kRegNoMoreItems = 259;      // enumeration index past the last value

// Limits.
inline constexpr std::size_t kRegMaxKeyComponent = 255;    // characters of one key name
inline constexpr std::size_t kRegMaxValueName = 16383;     // characters of a value name
inline constexpr std::size_t kRegMaxValueData = 1 << 20;   // bytes of a value's data
inline constexpr std::size_t kRegMaxHiveFile = 32u << 20;  // bytes of a hive file; larger is unreadable

// The file that holds a hive.
std::string HiveFilePath(Hive hive);
// Whether HKEY_LOCAL_MACHINE is the system's hive under /etc/velmora/, not
// one that $VELMORA_REGISTRY_DIR moved.
bool MachineHiveIsSystemWide();

class RegistryKey {
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(RegistryKey&&) noexcept;
    RegistryKey& operator=(RegistryKey&&) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key for reading (a key exists when it or a key below it
    // is stored). kRegSuccess or kRegFileNotFound.
    static long Open(Hive hive, std::string_view path, RegistryKey& key);
    // Opens a key for reading and writing, creating it and the keys above it
    // when missing. kRegSuccess, kRegAccessDenied or kRegInvalidParameter.
    static long Create(Hive hive, std::string_view path, RegistryKey& key);

    bool IsOpen() const;
    void Close();

    // The value with this name ("" for the key's default value). kRegSuccess,
    // kRegFileNotFound, or kRegMoreData when its data is longer than
    // maxDataBytes (value then unchanged).
    long QueryValue(std::string_view name, std::size_t maxDataBytes, RegistryValue& value) const;

    // The value at this index, in the stable order of creation. kRegSuccess;
    // kRegNoMoreItems past the last value; kRegMoreData when its name is longer
    // than maxNameLength characters or its data longer than maxDataBytes bytes
    // (value then unchanged).
    long EnumValue(std::uint32_t index, std::size_t maxNameLength, std::size_t maxDataBytes,
                   RegistryValue& value) const;

    // Stores a value (replacing one of the same name in any letter case, which
    // keeps its spelling). The data is raw: a REG_SZ's terminating zero is the
    // caller's to include. kRegSuccess, kRegAccessDenied, kRegInvalidParameter.
    long SetValue(std::string_view name, std::uint32_t type, std::string_view data);
    // Stores several values with one write of the hive.
    long SetValues(const std::vector<RegistryValue>& values);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmora::platform
