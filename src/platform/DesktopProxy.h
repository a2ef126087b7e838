#pragma once

#include <string>
#include <vector>

namespace velmora::platform {

// The proxy of the desktop's own settings: the GSettings schema
// org.gnome.system.proxy, which GNOME, MATE, Cinnamon and Budgie share and
// which a session keeps even where the environment carries no proxy variable.
struct DesktopProxy {
    enum class Mode { None, Manual, Automatic };

    struct Server {
        std::string host;  // empty: none set
        int port = 0;
    };

    Mode mode = Mode::None;
    Server http;
    Server https;
    Server socks;
    // Hosts reached directly: names, ".domain" or "*.domain", addresses,
    // address ranges ("127.0.0.0/8").
    std::vector<std::string> ignoreHosts;
};

// Read afresh at every call; Mode::None when the schema is not installed.
DesktopProxy ReadDesktopProxy();

}  // namespace velmora::platform
