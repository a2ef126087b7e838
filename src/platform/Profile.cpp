/*
 * Reads and writes single keys of files made of "[section]" and "key=value" lines. Reads go
 * through one process-wide cache of the last file asked for, which compares the file's stat data
 * at each lookup and reloads when it differs. Writes bypass that cache and edit the text under the
 * lock of UpdateFileLocked; the replaced file's new stat data then makes a later read reload it.
 * Both sides fold the case of names and use the first section of a name and the first key within
 * it.
 */
#include "platform/Profile.h"

#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/LockedFile.h"

namespace velmora::platform {

namespace {

// The name of a "[name]" line, or nothing when the line is not a section line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // Text after the bracket is ignored. A line with no closing bracket is no section, and KeyName
    // refuses it too.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string_view> KeyName(std::string_view line, std::string_view* value = nullptr)
{
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
        return std::nullopt;
    // The first '=' divides the line, so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    if (value)
        *value = TrimBlanks(trimmed.substr(equals + 1));
    return TrimBlanks(trimmed.substr(0, equals));
}

// Strips one pair of matching quotes; the size check keeps a lone quote as it is. Only reading
// does this.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The lines are views into the text, which must outlive them. A final line break adds no empty
// line, and a '\r' before a break stays on its line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// No line of a file contains '\n', so as a separator it keeps "ab" + "c" apart from "a" + "bc".
std::string IndexKey(std::string_view section, std::string_view key)
{
    return AsciiLower(section) + '\n' + AsciiLower(key);
}

// The last file read, indexed, kept while it is unchanged on disk: a language
// file is read once for all the keys looked up in it.
class ProfileCache {
public:
    std::optional<std::string> Find(const std::string& path, std::string_view section, std::string_view key)
    {
        // Held from the stat to the copy of the result, so no other thread can swap the index in
        // between.
        std::lock_guard<std::mutex> lock(mutex_);
        struct stat info {};
        if (stat(path.c_str(), &info) != 0)
            return std::nullopt;
        if (path != path_ || !SameFile(info)) {
            Load(path, info);
        }
        const auto found = index_.find(IndexKey(section, key));
        if (found == index_.end())
            return std::nullopt;
        return found->second;
    }

private:
    // A file replaced by renaming shows up as another inode, one rewritten in place by its size or
    // time.
    bool SameFile(const struct stat& info) const
    {
        return info.st_ino == stat_.st_ino && info.st_dev == stat_.st_dev && info.st_size == stat_.st_size &&
               info.st_mtim.tv_sec == stat_.st_mtim.tv_sec && info.st_mtim.tv_nsec == stat_.st_mtim.tv_nsec;
    }

    void Load(const std::string& path, const struct stat& info)
    {
        // Recorded before reading: an unreadable file leaves an empty index and is not tried again
        // until it changes, and a file replaced after the stat differs at the next lookup and is
        // loaded again.
        path_ = path;
        stat_ = info;
        index_.clear();
        const FileContent content = ReadWholeFile(path, kMaxProfileFile);
        if (content.status != FileReadStatus::Ok)
            return;
        std::string section;
        bool inSection = false;
        std::unordered_set<std::string> seen;
        const std::string_view text(content.bytes);
        for (std::string_view line : SplitLines(text.substr(Utf8BomSize(text)))) {
            if (const auto name = SectionName(line)) {
                section.assign(*name);
                inSection = seen.insert(AsciiLower(section)).second;  // only the first of a name counts
                continue;
            }
            std::string_view value;
            const auto key = KeyName(line, &value);
            if (inSection && key)
                index_.emplace(IndexKey(section, *key), std::string(Unquote(value)));  // first one wins
        }
    }

    std::mutex mutex_;
    std::string path_;
    struct stat stat_ {};
    std::unordered_map<std::string, std::string> index_;
};

ProfileCache& Cache()
{
    static ProfileCache cache;
    return cache;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Returns the text, given without its byte order mark, with the key set. Other lines are carried
// over unchanged; the key's own line is rebuilt, losing its old spacing and quotes.
std::string WithKey(const std::string& text, std::string_view section, std::string_view key,
                    std::string_view value)
{
    // New lines take the style of the first line break, "\n" if there is none.
    const std::size_t firstBreak = text.find('\n');
    const std::string eol =
        firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::string lowerSection = AsciiLower(section);
    const std::string lowerKey = AsciiLower(key);

    // lines.size() stands for "not found", here and in keyLine.
    std::size_t sectionLine = lines.size();
    for (std::size_t i = 0; i < lines.size() && sectionLine == lines.size(); ++i) {
        if (const auto name = SectionName(lines[i]); name && AsciiLower(*name) == lowerSection)
            sectionLine = i;
    }
    std::string out;
    if (sectionLine == lines.size()) {
        out = text;
        if (!out.empty() && out.back() != '\n')
            out += eol;
        out += "[" + std::string(section) + "]" + eol + std::string(key) + "=" + std::string(value) + eol;
        return out;
    }
    // Within the section: replace the key's line, or add it after the last entry.
    std::size_t end = sectionLine + 1;
    // Starting at the header puts the first key of an empty section right below it. Blank lines
    // don't count, so adding y=2 to "[a]", "x=1", "", "[b]" places it after "x=1", before the
    // blank line.
    std::size_t lastEntry = sectionLine;
    std::size_t keyLine = lines.size();
    std::string keySpelling(key);
    for (; end < lines.size() && !SectionName(lines[end]); ++end) {
        if (!TrimBlanks(lines[end]).empty())
            lastEntry = end;
        if (const auto name = KeyName(lines[end]);
            name && keyLine == lines.size() && AsciiLower(*name) == lowerKey) {
            keyLine = end;
            // The file's own spelling of the key is kept.
            keySpelling.assign(*name);
        }
    }
    const std::string entry = keySpelling + "=" + std::string(value);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == keyLine) {
            out += entry;
            if (!lines[i].empty() && lines[i].back() == '\r')
                out += '\r';
        } else {
            out += lines[i];
        }
        const bool lastLine = i + 1 == lines.size();
        // A last line without a break stays without one. The section was found, so text is not
        // empty here.
        if (!lastLine || text.back() == '\n')
            out += '\n';
        if (keyLine == lines.size() && i == lastEntry) {
            // The new entry needs a line of its own, even after an unterminated last line.
            if (lastLine && text.back() != '\n')
                out += eol;
            out += entry + eol;
        }
    }
    return out;
}

}  // namespace

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultText,
                              std::size_t bufferSize, const std::string& path)
{
    // Also keeps bufferSize - 1 below from wrapping around.
    if (bufferSize == 0)
        return {};
    std::string value;
    if (const auto found = Cache().Find(path, TrimBlanks(section), TrimBlanks(key)))
        value = *found;
    else
        value.assign(defaultText);
    // As with a C buffer, one place is reserved for the closing NUL: a size of 5 returns at most 4
    // bytes. The default text is cut the same way.
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    // Refuses what would not read back as written: a line break would start another line, ']'
    // would end the section name early, '=' would split the key, and a leading ';' or '[' would
    // hide the entry from KeyName.
    if (path.empty() || section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[')
        return false;
    return UpdateFileLocked(path, kMaxProfileFile, [&](FileContent& content) {
        // A missing file is created, but one that could not be read whole is left alone: its
        // content is empty here, and writing would lose its other entries.
        if (content.status != FileReadStatus::Ok && content.status != FileReadStatus::Missing)
            return false;
        // The mark is set aside so that a section header on the first line is recognised, then put
        // back in front.
        const std::size_t bom = Utf8BomSize(content.bytes);
        content.bytes =
            content.bytes.substr(0, bom) + WithKey(content.bytes.substr(bom), section, key, value);
        return true;
    });
}

}  // namespace velmora::platform
