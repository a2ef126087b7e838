#include "app/HostedSwitch.h"

#include <charconv>
#include <cstdlib>

namespace velmora {

namespace {

// "-name" or "--name".
bool IsSwitch(const std::string& word, const char* name)
{
    const std::string one = std::string("-") + name;
    return word == one || word == "-" + one;
}

}  // namespace

platform::NativeWindowId ReadWindowId(const std::string& text)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    if (first == last)
        return 0;
    platform::NativeWindowId id = 0;
    const auto [end, error] = std::from_chars(first, last, id, hex ? 16 : 10);
    return error == std::errc() && end == last ? id : 0;
}

HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv, const char* xscreensaverWindow)
{
    HostedRequest request;
    if (argv.size() < 2)
        return request;
    const std::string& word = argv[1];
    if (IsSwitch(word, "root")) {
        if (argv.size() > 2) {
            request.which = HostedSwitch::Bad;
            request.error = word + " takes no argument, not " + argv[2];
            return request;
        }
        request.which = HostedSwitch::Root;
        if (xscreensaverWindow && *xscreensaverWindow) {
            request.window = ReadWindowId(xscreensaverWindow);
            if (request.window == 0) {
                request.which = HostedSwitch::Bad;
                request.error = std::string("XSCREENSAVER_WINDOW holds no window id: ") + xscreensaverWindow;
            }
            return request;
        }
        request.window = platform::RootWindowId();
        if (request.window == 0) {
            request.which = HostedSwitch::Bad;
            request.error = "no X display to draw on (is DISPLAY set?)";
        }
        return request;
    }
    if (IsSwitch(word, "window-id")) {
        request.which = HostedSwitch::Bad;
        if (argv.size() != 3) {
            request.error = word + " takes one window id";
            return request;
        }
        request.window = ReadWindowId(argv[2]);
        if (request.window == 0) {
            request.error = word + " needs a window id, not " + argv[2];
            return request;
        }
        request.which = HostedSwitch::WindowId;
    }
    return request;
}

HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv)
{
    return ReadHostedSwitch(argv, std::getenv("XSCREENSAVER_WINDOW"));
}

}  // namespace velmora
