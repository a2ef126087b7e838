#include "platform/XScreenSaverPrograms.h"

#include <optional>
#include <vector>

namespace velmora::platform {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kEntryEnd = "\\n";

struct Line {
    std::size_t begin;
    std::size_t end;  // before the line's '\n', if it has one
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back({begin, end});
        begin = end + 1;
    }
    return lines;
}

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A line ending in an odd number of backslashes goes on in the next one.
bool Continues(std::string_view line)
{
    std::size_t backslashes = 0;
    while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// Where the value begins in a line that starts the list ("programs:" or
// "*programs:", blanks allowed around the name); npos for any other line.
std::size_t ValueStart(std::string_view line)
{
    constexpr std::string_view kName = "programs";
    std::size_t at = line.find_first_not_of(kBlanks);
    if (at == std::string_view::npos)
        return at;
    if (line[at] == '*')
        ++at;
    if (line.substr(at, kName.size()) != kName)
        return std::string_view::npos;
    at = line.find_first_not_of(kBlanks, at + kName.size());
    return at != std::string_view::npos && line[at] == ':' ? at + 1 : std::string_view::npos;
}

// The lines of the list in a text.
struct ListLines {
    std::vector<Line> lines;
    std::size_t header = 0;      // the "programs:" line
    std::size_t valueStart = 0;  // in the header line
    std::size_t last = 0;        // the line that ends the list
    bool closed = false;         // false: the text ends while the list still goes on
};

std::optional<ListLines> FindList(std::string_view text)
{
    ListLines list;
    list.lines = SplitLines(text);
    const auto content = [&](std::size_t i) {
        return text.substr(list.lines[i].begin, list.lines[i].end - list.lines[i].begin);
    };
    bool continued = false;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const std::string_view line = content(i);
        const bool comment = !continued && (line.starts_with('!') || line.starts_with('#'));
        if (!continued && !comment && (list.valueStart = ValueStart(line)) != std::string_view::npos) {
            list.header = i;
            for (list.last = i; list.last < list.lines.size(); ++list.last) {
                if (!Continues(content(list.last))) {
                    list.closed = true;
                    return list;
                }
            }
            list.last = list.lines.size() - 1;
            return list;
        }
        continued = !comment && Continues(line);
    }
    return std::nullopt;
}

// Whether an entry runs a program of the file name `program`.
bool RunsProgram(std::string_view entry, std::string_view program)
{
    std::string_view rest = Trim(entry);
    if (rest.starts_with('-'))
        rest = Trim(rest.substr(1));
    const std::string_view visual = rest.substr(0, rest.find_first_of(kBlanks));
    if (!visual.empty() && visual.front() != '"' && visual.back() == ':')
        rest = Trim(rest.substr(visual.size()));
    if (rest.starts_with('"')) {
        const std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            return false;
        rest = Trim(rest.substr(close + 1));
    }
    std::string_view command = rest.substr(0, rest.find_first_of(kBlanks));
    if (const std::size_t slash = command.rfind('/'); slash != std::string_view::npos)
        command.remove_prefix(slash + 1);
    return !command.empty() && command == program;
}

// The entries of one line of the list: the part after "programs:" on the
// header line, the part before the joining backslash on every line.
struct LineValue {
    std::size_t begin;  // in the text
    std::string_view value;
    bool continues;
};

LineValue ValueOfLine(std::string_view text, const ListLines& list, std::size_t i)
{
    const Line line = list.lines[i];
    std::string_view content = text.substr(line.begin, line.end - line.begin);
    const bool continues = Continues(content);
    if (continues)
        content.remove_suffix(1);
    const std::size_t skip = i == list.header ? list.valueStart : 0;
    return {line.begin + skip, content.substr(skip), continues};
}

std::vector<std::string_view> Entries(std::string_view value)
{
    std::vector<std::string_view> entries;
    for (std::size_t begin = 0;;) {
        const std::size_t end = value.find(kEntryEnd, begin);
        entries.push_back(value.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos)
            return entries;
        begin = end + kEntryEnd.size();
    }
}

}  // namespace

bool XScreenSaverPrograms::HasList() const
{
    return FindList(text_).has_value();
}

bool XScreenSaverPrograms::Lists(std::string_view program) const
{
    const std::optional<ListLines> list = FindList(text_);
    if (!list)
        return false;
    for (std::size_t i = list->header; i <= list->last; ++i) {
        for (const std::string_view entry : Entries(ValueOfLine(text_, *list, i).value)) {
            if (RunsProgram(entry, program))
                return true;
        }
    }
    return false;
}

bool XScreenSaverPrograms::Add(std::string_view entry)
{
    const std::optional<ListLines> list = FindList(text_);
    if (!list)
        return false;
    const std::string line = "  " + std::string(entry) + "  \\n";
    if (!list->closed) {
        // The list runs to the end of the text: the entry goes on after it.
        if (!text_.empty() && text_.back() != '\n')
            text_ += '\n';
        text_ += line + "\\\n";
    } else if (list->last != list->header) {
        // Before the line that ends the list (the blank one that
        // xscreensaver-settings writes, or the last entry of the defaults).
        text_.insert(list->lines[list->last].begin, line + "\\\n");
    } else {
        // The whole list on its one line: it goes on now, and the entry ends it.
        const Line header = list->lines[list->header];
        const std::string_view value = Trim(ValueOfLine(text_, *list, list->header).value);
        const std::string join = value.empty() || value.ends_with(kEntryEnd) ? "\\" : " \\n\\";
        const bool lastLine = header.end == text_.size();
        text_.insert(header.end, join + (lastLine ? "\n" + line + "\n" : ""));
        if (!lastLine)
            text_.insert(header.end + join.size() + 1, line + "\n");
    }
    return true;
}

bool XScreenSaverPrograms::Remove(std::string_view program)
{
    const std::optional<ListLines> list = FindList(text_);
    if (!list)
        return false;
    bool removed = false;
    // From the end, so that the places of the lines still to edit hold.
    for (std::size_t i = list->last + 1; i-- > list->header;) {
        const LineValue line = ValueOfLine(text_, *list, i);
        std::string kept;
        bool found = false, keepsEntries = false;
        for (const std::string_view entry : Entries(line.value)) {
            if (RunsProgram(entry, program)) {
                found = true;
                continue;
            }
            kept += (kept.empty() && !keepsEntries ? "" : std::string(kEntryEnd)) + std::string(entry);
            keepsEntries = true;
        }
        if (!found)
            continue;
        removed = true;
        if (Trim(kept).empty())
            kept.clear();
        if (kept.empty() && i != list->header && line.continues) {
            // A line of its own: it goes, with its line break.
            const Line whole = list->lines[i];
            text_.erase(whole.begin, whole.end - whole.begin + (whole.end < text_.size() ? 1 : 0));
        } else {
            // What else the line holds stays; a line that ended the list stays to end it.
            text_.replace(line.begin, line.value.size(), kept);
        }
    }
    return removed;
}

std::string XScreenSaverPrograms::ListOfDefaults(const std::string& defaults)
{
    const std::optional<ListLines> list = FindList(defaults);
    if (!list)
        return {};
    const Line header = list->lines[list->header];
    std::string text = "programs:" + defaults.substr(header.begin + list->valueStart,
                                                     list->lines[list->last].end - header.begin - list->valueStart);
    return text + "\n";
}

}  // namespace velmora::platform
