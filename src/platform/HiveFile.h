#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// One value of a registry key: its name ("" is the key's default value), its
// registry type and its raw data (a REG_SZ's terminating zero included).
struct RegistryValue {
    std::string name;
    std::uint32_t type = 0;
    std::string data;
};

// The text form of one registry hive, as REGEDIT4 writes it:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Orrindale\Velmora]
//   "MapName"="0"
//   "Count"=dword:0000000c
//   "Blob"=hex:01,02,ff
//   "Path"=hex(2):43,00
//
// Key paths and value names compare without regard to ASCII letter case and keep
// the spelling they were created with. Keys and values keep their order of
// creation, so enumeration is stable. Parsing is all or nothing: a file with any
// line that is not part of this form is rejected as a whole, so that rewriting
// it can never silently drop what the line held.
class HiveFile {
public:
    struct Key {
        std::string path;  // relative to the hive's root, components joined by '\'
        std::vector<RegistryValue> values;
    };

    // rootName: "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
    explicit HiveFile(std::string rootName);

    // Replaces the content with the parsed text; false (content empty) when the
    // text is not a hive of this root.
    bool Parse(std::string_view text);
    std::string Serialize() const;

    // The key with exactly this path, or null.
    const Key* FindKey(std::string_view path) const;
    // True when the key exists itself or is the parent of a stored key.
    bool KeyExists(std::string_view path) const;
    // The key with this path, created (with no values) when it is missing.
    Key& CreateKey(std::string_view path);

    // Sets a value; an existing value of the same name (any letter case) keeps
    // its place and spelling.
    static void SetValue(Key& key, const RegistryValue& value);
    static const RegistryValue* FindValue(const Key& key, std::string_view name);

    // Cleans a caller's key path: separators trimmed and merged. False when a
    // component is longer than 255 characters or holds a byte the file form
    // cannot carry.
    static bool NormalisePath(std::string_view path, std::string& normalised);

private:
    bool Reject();
    std::size_t KeyIndex(std::string_view path) const;

    std::string root_;
    std::vector<Key> keys_;
};

}  // namespace velmora::platform
