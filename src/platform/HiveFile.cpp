/*
 * Turns REGEDIT4 text into an ordered list of keys with their values, and back. Parse joins
 * continued lines and tells key lines from value lines by their first character. A key line sets
 * the current key, to which the value lines after it belong; ParseValueLine takes a value's name
 * and hands the rest to ParseData. While parsing, names are found through two hash indexes local
 * to the call; the other lookups scan the lists. Serialize writes the lists in their stored order
 * through AppendValue.
 */
#include "platform/HiveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/AsciiText.h"

namespace velmora::platform {

namespace {

constexpr std::size_t kMaxKeyComponent = 255;
constexpr std::size_t kHexBytesPerLine = 25;

// Reads a quoted string with \\ and \" escapes from the start of `text`;
// `text` is left after the closing quote.
bool ParseQuoted(std::string_view& text, std::string& out)
{
    if (text.empty() || text.front() != '"')
        return false;
    out.clear();
    std::size_t i = 1;
    for (;;) {
        const std::size_t stop = text.find_first_of("\"\\", i);
        if (stop == std::string_view::npos)
            return false;
        out.append(text, i, stop - i);
        if (text[stop] == '"') {
            text.remove_prefix(stop + 1);
            return true;
        }
        // A backslash that starts neither escape is kept as a plain character: "a\\b" and "a\b"
        // both give a\b.
        const bool escape = stop + 1 < text.size() && (text[stop + 1] == '\\' || text[stop + 1] == '"');
        out += escape ? text[stop + 1] : '\\';
        i = stop + (escape ? 2 : 1);
    }
}

// Reads a comma-separated list of hex bytes: "01,02,ff" gives three bytes. Blank text is a valid
// empty list, the form AppendHex leaves for a value without data. An item may have two digits at
// most, so that the number fits the one byte it is cut down to.
bool ParseHexBytes(std::string_view text, std::string& out)
{
    out.clear();
    text = TrimBlanks(text);
    if (text.empty())
        return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = TrimBlanks(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        std::uint32_t byte = 0;
        if (item.size() > 2 || !ParseHexNumber(item, byte))
            return false;
        out += static_cast<char>(byte);
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

// Picks the value's type from how its data starts. "0" in quotes becomes type 1 with two bytes,
// the digit and a zero; dword:0000000c becomes type 4 with the bytes 0c 00 00 00; hex(2):43,00
// takes its type from the parentheses, itself in hex. Text after the closing quote, or an unknown
// start, fails the line.
bool ParseData(std::string_view text, RegistryValue& value)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '"') {
        if (!ParseQuoted(text, value.data) || !TrimBlanks(text).empty())
            return false;
        value.type = 1;  // REG_SZ
        // The quoted form leaves out the terminating zero, which AppendValue strips before
        // writing, so it is put back here.
        value.data += '\0';
        return true;
    }
    if (StartsWithNoCase(text, "dword:")) {
        std::uint32_t number = 0;
        if (!ParseHexNumber(TrimBlanks(text.substr(6)), number))
            return false;
        value.type = 4;  // REG_DWORD, stored little-endian
        value.data.clear();
        for (int i = 0; i < 4; ++i)
            value.data += static_cast<char>((number >> (8 * i)) & 0xFF);
        return true;
    }
    if (StartsWithNoCase(text, "hex:")) {
        value.type = 3;  // REG_BINARY
        return ParseHexBytes(text.substr(4), value.data);
    }
    if (StartsWithNoCase(text, "hex(")) {
        const std::size_t close = text.find("):");
        if (close == std::string_view::npos || !ParseHexNumber(text.substr(4, close - 4), value.type))
            return false;
        return ParseHexBytes(text.substr(close + 2), value.data);
    }
    return false;
}

// Splits a line such as "Count"=dword:0000000c into name and data; @ stands for the empty name of
// the default value. The line must not be empty, since its first character is read unchecked.
// Blanks around the equals sign are accepted.
bool ParseValueLine(std::string_view line, RegistryValue& value)
{
    if (line.front() == '@') {
        value.name.clear();
        line.remove_prefix(1);
    } else if (!ParseQuoted(line, value.name)) {
        return false;
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '=')
        return false;
    return ParseData(line.substr(1), value);
}

// The reverse of ParseQuoted: a\b is written as "a\\b".
std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// A REG_SZ is written in quotes when its text can stand on one line: exactly
// one terminating zero and no control characters. Anything else goes as hex(1).
bool FitsInQuotes(const std::string& data)
{
    if (data.empty() || data.back() != '\0')
        return false;
    // The last byte is the terminator and is left out of the test. A zero before it counts as a
    // control character, which is how a text with a second zero ends up in hex.
    return std::none_of(data.begin(), data.end() - 1,
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Breaks the list after every 25th byte with a backslash and an indented new line, which Parse
// trims and joins again. The break depends on another byte following: 25 bytes stay on one line,
// while 26 put the last one on a second line. So the output does not end in a dangling
// continuation.
void AppendHex(std::string& out, const std::string& prefix, const std::string& data)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
        if (i + 1 < data.size()) {
            out += ',';
            if ((i + 1) % kHexBytesPerLine == 0)
                out += "\\\n  ";
        }
    }
}

// Uses the short form where it can hold the data exactly and falls back to hex with the type
// number otherwise. A type 4 value of three bytes, for instance, goes out as hex(4): because
// dword: would lose its length.
void AppendValue(std::string& out, const RegistryValue& value)
{
    out += value.name.empty() ? std::string("@") : Quote(value.name);
    out += '=';
    if (value.type == 1 && FitsInQuotes(value.data)) {
        out += Quote(std::string_view(value.data).substr(0, value.data.size() - 1));
    } else if (value.type == 4 && value.data.size() == 4) {
        std::uint32_t number = 0;
        // Runs from the last byte to the first, as the data is little-endian: 0c 00 00 00 gives
        // 0000000c.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x", number);
        out += digits;
    } else if (value.type == 3) {
        AppendHex(out, "hex:", value.data);
    } else {
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
        AppendHex(out, prefix, value.data);
    }
    out += '\n';
}

// True for a path underneath parent at any depth, but not for parent itself unless that is the
// empty root. The separator test keeps "SoftwareX" from counting as below "Software"; the length
// test before it keeps the index in range.
bool PathIsBelow(std::string_view path, std::string_view parent)
{
    if (parent.empty())
        return true;
    return path.size() > parent.size() && path[parent.size()] == '\\' && StartsWithNoCase(path, parent);
}

// The names one parse has met (key paths; value names, grouped by their key),
// found again in any ASCII letter case in constant time: open addressing over
// indexes, so that a file of a million names parses in linear time without an
// allocation per name.
class NameIndex {
public:
    // The index stored under (group, name) and false, or `index`, now stored, and true.
    template <typename NameAt>
    std::pair<std::uint32_t, bool> FindOrAdd(std::uint32_t group, std::string_view name, std::uint32_t index,
                                             const NameAt& nameAt)
    {
        // Keeps at least half of the slots empty, so the probing below always meets an empty slot
        // and ends. The first call grows from no slots to 64; the 33rd name makes it 128.
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        const std::uint64_t hash = Hash(group, name);
        for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.index == kEmpty) {
                // The caller must append the item at this index before the next call, because
                // nameAt looks it up there.
                slot = Slot{hash, group, index};
                ++count_;
                return {index, true};
            }
            // The cheap comparisons come first, so a name is read only when hash and group agree.
            if (slot.hash == hash && slot.group == group && EqualNoCase(nameAt(group, slot.index), name))
                return {slot.index, false};
        }
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t group = 0;
        std::uint32_t index = kEmpty;
    };

    // FNV-1a of the group and the name in lower case.
    static std::uint64_t Hash(std::uint32_t group, std::string_view name)
    {
        // Lower-casing makes names that EqualNoCase treats as equal start probing at the same
        // slot. The group gives the same value name a different hash under different keys.
        std::uint64_t hash = 14695981039346656037u ^ group;
        for (char c : name)
            hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211u;
        return hash;
    }

    void Grow()
    {
        // The slot count starts at 64 and doubles, so it stays a power of two and the mask can
        // replace a division. Stored hashes are reused, and since the old entries are all
        // distinct, finding an empty slot is enough.
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot& slot : old) {
            if (slot.index == kEmpty)
                continue;
            std::size_t i = slot.hash & (slots_.size() - 1);
            while (slots_[i].index != kEmpty)
                i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace

HiveFile::HiveFile(std::string rootName) : root_(std::move(rootName)) {}

// Rebuilds the path from its non-empty components: "\Software\\Velmora\" becomes
// "Software\Velmora". An empty path, or one of separators alone, succeeds and gives the empty path
// of the root key. On false, normalised may hold the components accepted so far.
bool HiveFile::NormalisePath(std::string_view path, std::string& normalised)
{
    normalised.clear();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty()) {
            if (part.size() > kMaxKeyComponent)
                return false;
            for (char c : part) {
                if (static_cast<unsigned char>(c) < 0x20 || c == ']' || c == '[')
                    return false;
            }
            if (!normalised.empty())
                normalised += '\\';
            normalised += part;
        }
        start = end + 1;
    }
    return true;
}

bool HiveFile::Parse(std::string_view text)
{
    keys_.clear();
    text.remove_prefix(Utf8BomSize(text));
    bool sawHeader = false;
    // Starts out of range, so that a value line before the first key line fails the bounds check
    // below.
    std::size_t current = keys_.max_size();  // index of the key being read
    NameIndex keyIndex;
    NameIndex valueIndex;
    // The indexes hold positions and read the names through keys_, so they stay valid when the
    // vectors reallocate.
    const auto keyPath = [this](std::uint32_t, std::uint32_t key) -> std::string_view {
        return keys_[key].path;
    };
    const auto valueName = [this](std::uint32_t key, std::uint32_t value) -> std::string_view {
        return keys_[key].values[value].name;
    };
    std::string joined;  // a logical line of several physical ones
    bool continued = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view physical = TrimBlanks(text.substr(start, end - start));
        start = end + 1;
        if (continued)
            joined += physical;
        const std::string_view line = continued ? std::string_view(joined) : physical;
        // Long hex data goes on over several lines, each but the last ending in '\'.
        const bool more = !line.empty() && line.back() == '\\' && line.front() != '[' && line.front() != ';';
        if (more) {
            if (!continued)
                joined.assign(line);
            // Without its backslash the line can be continued directly: "hex:01,\" followed by
            // "02" becomes "hex:01,02".
            joined.pop_back();
            continued = true;
            continue;
        }
        continued = false;
        if (line.empty() || line.front() == ';')
            continue;
        if (!sawHeader) {
            if (!EqualNoCase(line, "REGEDIT4"))
                return Reject();
            sawHeader = true;
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']')
                return Reject();
            const std::string_view name = TrimBlanks(line.substr(1, line.size() - 2));
            // The root must be the whole first component: with root HKEY_CURRENT_USER, a name
            // starting with HKEY_CURRENT_USERS is refused. The length test lets the root stand
            // alone.
            if (!StartsWithNoCase(name, root_) || (name.size() > root_.size() && name[root_.size()] != '\\'))
                return Reject();
            std::string path;
            if (!NormalisePath(name.substr(root_.size()), path))
                return Reject();
            const auto [index, added] =
                keyIndex.FindOrAdd(0, path, static_cast<std::uint32_t>(keys_.size()), keyPath);
            // A key line seen before adds no second key; its values go to the first one.
            if (added)
                keys_.push_back(Key{std::move(path), {}});
            current = index;
            continue;
        }
        RegistryValue value;
        if (current >= keys_.size() || !ParseValueLine(line, value))
            return Reject();
        std::vector<RegistryValue>& values = keys_[current].values;
        const auto [index, added] =
            valueIndex.FindOrAdd(static_cast<std::uint32_t>(current), value.name,
                                 static_cast<std::uint32_t>(values.size()), valueName);
        // A repeated value name overwrites the type and data, so the last line wins while the
        // first one's place and spelling stay.
        if (added) {
            values.push_back(std::move(value));
        } else {
            values[index].type = value.type;
            values[index].data = std::move(value.data);
        }
    }
    // A text that ends in the middle of a continued line, or has no header at all, is not a
    // complete hive.
    if (continued || !sawHeader)
        return Reject();
    return true;
}

// Drops the keys read so far, so that a failed Parse leaves no partial content.
bool HiveFile::Reject()
{
    keys_.clear();
    return false;
}

// Returns the number of keys when none matches; FindKey and CreateKey test for that.
std::size_t HiveFile::KeyIndex(std::string_view path) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (EqualNoCase(keys_[i].path, path))
            return i;
    }
    return keys_.size();
}

std::string HiveFile::Serialize() const
{
    std::string out = "REGEDIT4\n";
    for (const Key& key : keys_) {
        out += "\n[" + root_;
        if (!key.path.empty())
            out += "\\" + key.path;
        // The reader trims blanks before ']': a separator keeps a final one.
        if (!key.path.empty() && key.path.back() == ' ')
            out += '\\';
        out += "]\n";
        for (const RegistryValue& value : key.values)
            AppendValue(out, value);
    }
    return out;
}

const HiveFile::Key* HiveFile::FindKey(std::string_view path) const
{
    const std::size_t index = KeyIndex(path);
    return index < keys_.size() ? &keys_[index] : nullptr;
}

// Parents need no entry of their own: a stored "Software\Velmora" makes "Software" exist, though
// FindKey returns null for it. The empty path exists as soon as any key is stored.
bool HiveFile::KeyExists(std::string_view path) const
{
    return std::any_of(keys_.begin(), keys_.end(), [&](const Key& key) {
        return EqualNoCase(key.path, path) || PathIsBelow(key.path, path);
    });
}

// Stores the path as given, without running NormalisePath. Adding a key may reallocate keys_, so a
// reference from here or a pointer from FindKey must not be used after a later call that adds one.
HiveFile::Key& HiveFile::CreateKey(std::string_view path)
{
    const std::size_t index = KeyIndex(path);
    if (index < keys_.size())
        return keys_[index];
    keys_.push_back(Key{std::string(path), {}});
    return keys_.back();
}

void HiveFile::SetValue(Key& key, const RegistryValue& value)
{
    for (RegistryValue& existing : key.values) {
        if (EqualNoCase(existing.name, value.name)) {
            existing.type = value.type;
            existing.data = value.data;
            return;
        }
    }
    key.values.push_back(value);
}

// The pointer leads into the key's own list and may dangle once SetValue adds a value to that key.
const RegistryValue* HiveFile::FindValue(const Key& key, std::string_view name)
{
    for (const RegistryValue& value : key.values) {
        if (EqualNoCase(value.name, name))
            return &value;
    }
    return nullptr;
}

}  // namespace velmora::platform
