/*
 * Recognises a start by XScreenSaver and finds the window to draw into. ReadHostedSwitch first
 * checks that the line is of this kind at all, and returns None otherwise so that the other
 * switches get their turn. It then walks the words against one option table and stops with a Bad
 * request at the first word it cannot use. A window id on the line beats the environment variable,
 * which beats the root window.
 */
#include "app/HostedSwitch.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

enum class Meaning { Root, WindowId, Ignored };

struct HostedOption {
    std::string_view name;  // without its dashes
    Meaning meaning;
    // The walk in ReadHostedSwitch steps over the next word when this is set, so the value of
    // "-visual" is not looked up as an option.
    bool takesValue;
};

constexpr HostedOption kHostedOptions[] = {
    {"root", Meaning::Root, false},       {"window-id", Meaning::WindowId, true},
    {"install", Meaning::Ignored, false}, {"visual", Meaning::Ignored, true},
    {"geometry", Meaning::Ignored, true}, {"fps", Meaning::Ignored, false},
    {"no-fps", Meaning::Ignored, false},
};

// The option that "-name" or "--name" writes, if any.
const HostedOption* FindOption(std::string_view word)
{
    if (!word.starts_with('-'))
        return nullptr;
    // A lone "-" leaves an empty name, which matches no entry.
    word.remove_prefix(word.starts_with("--") ? 2 : 1);
    for (const HostedOption& option : kHostedOptions) {
        if (word == option.name)
            return &option;
    }
    return nullptr;
}

bool NamesRootOrWindow(const std::vector<std::string>& argv)
{
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const HostedOption* option = FindOption(argv[i]);
        if (option && option->meaning != Meaning::Ignored)
            return true;
    }
    return false;
}

HostedRequest Refused(std::string error)
{
    return {HostedSwitch::Bad, 0, std::move(error)};
}

// -root alone: the window XScreenSaver names, else the display's root window
// (0 without a display, which the display check then reports).
HostedRequest RootWindow(const char* xscreensaverWindow)
{
    // An empty variable counts as unset. One that is set but unreadable is refused, with no
    // fallback to the root window.
    if (xscreensaverWindow && *xscreensaverWindow) {
        const platform::NativeWindowId window = ReadWindowId(xscreensaverWindow);
        if (window == 0)
            return Refused(std::string("XSCREENSAVER_WINDOW holds no window id: ") + xscreensaverWindow);
        return {HostedSwitch::Root, window, {}};
    }
    return {HostedSwitch::Root, platform::RootWindowId(), {}};
}

}  // namespace

platform::NativeWindowId ReadWindowId(const std::string& text)
{
    // "0x1a" is read from its third character in base 16 and gives 26. A bare "0x" is too short to
    // count as hexadecimal; as a decimal it stops at the "x" and gives 0.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    if (first == last)
        return 0;
    platform::NativeWindowId id = 0;
    const auto [end, error] = std::from_chars(first, last, id, hex ? 16 : 10);
    // The number must fill the text to its end and fit the type, so "12ab" and an overflowing id
    // both give 0, the value callers treat as no window.
    return error == std::errc() && end == last ? id : 0;
}

HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv, const char* xscreensaverWindow)
{
    if (argv.size() < 2 || !FindOption(argv[1]) || !NamesRootOrWindow(argv))
        return {};
    std::optional<platform::NativeWindowId> window;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& word = argv[i];
        const HostedOption* option = FindOption(word);
        if (!option)
            return Refused("unknown option " + word + " for a saver that XScreenSaver runs");
        if (!option->takesValue)
            continue;
        if (++i == argv.size())
            return Refused(word + " takes a value");
        if (option->meaning != Meaning::WindowId)
            continue;
        // A later id replaces an earlier one, but each must be readable: a bad first id refuses
        // the line even when a good one follows.
        window = ReadWindowId(argv[i]);
        if (*window == 0)
            return Refused(word + " needs a window id, not " + argv[i]);
    }
    if (window)
        return {HostedSwitch::WindowId, *window, {}};
    return RootWindow(xscreensaverWindow);
}

HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv)
{
    return ReadHostedSwitch(argv, platform::HostWindowVariable());
}

}  // namespace velmora
