#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace velmora::test {

// A real HTTP proxy for a test: tinyproxy in the foreground on 127.0.0.1 at
// a free port, with its configuration and log in its own temporary folder.
// Stopped when the object goes.
class TinyProxy {
public:
    // configLines: further configuration lines, such as "BasicAuth user secret".
    explicit TinyProxy(const std::string& configLines = {});
    ~TinyProxy();

    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    bool Running() const;
    int Port() const { return port; }
    // "127.0.0.1:PORT"
    std::string Address() const;
    // Everything the proxy logged so far; each forwarded request shows up
    // with its full URL.
    std::string Log() const;

private:
    bool StartOn(int candidate);

    std::string extraConfig;

    QTemporaryDir folder;
    QProcess process;
    int port = -1;
};

}  // namespace velmora::test
