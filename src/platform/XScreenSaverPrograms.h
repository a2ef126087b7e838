#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// The list of savers that XScreenSaver offers: the "programs:" resource of
// its settings file (~/.xscreensaver), "*programs:" in its defaults. The
// value runs over lines joined by a backslash at their ends; its entries are
// separated by "\n" (a backslash and an n) and read
//   [-] [VISUAL:] ["Name"] command arguments
// ("-" turns an entry off, and it stays on the list). The edits change only
// the lines of the entries they add or take out; every other byte is kept.
class XScreenSaverPrograms {
public:
    explicit XScreenSaverPrograms(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    bool HasList() const;
    // Whether an entry runs a program of that file name ("velmora" for
    // "/usr/bin/velmora -root" too).
    bool Lists(std::string_view program) const;

    // Adds `entry` (one entry, without its "\n") on a line of its own at the
    // end of the list. False, with the text unchanged, when there is no list.
    bool Add(std::string_view entry);
    // Takes out every entry that runs `program`; false when there was none.
    bool Remove(std::string_view program);

    // The defaults' list as the settings file writes it ("programs:"); empty
    // when `defaults` has none.
    static std::string ListOfDefaults(const std::string& defaults);

private:
    std::string text_;
};

}  // namespace velmora::platform
