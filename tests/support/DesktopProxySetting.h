#pragma once

#include <string>
#include <vector>

namespace velmora::test {

// Points GSettings of this process, and of every program it starts, at its
// memory backend, so that no test reads or changes the machine's desktop
// settings. Call once from main, before anything reads a setting.
void KeepDesktopSettingsInMemory();

// The desktop's proxy settings (org.gnome.system.proxy) for one test, in the
// memory backend; every key is back at its default when the object goes.
class DesktopProxySetting {
public:
    DesktopProxySetting();
    ~DesktopProxySetting();

    DesktopProxySetting(const DesktopProxySetting&) = delete;
    DesktopProxySetting& operator=(const DesktopProxySetting&) = delete;

    // False when the schema is not installed.
    bool Installed() const { return installed_; }

    // "none", "manual", "auto"
    void SetMode(const std::string& mode);
    // scheme: "http", "https", "socks"
    void SetServer(const std::string& scheme, const std::string& host, int port);
    void SetIgnoreHosts(const std::vector<std::string>& hosts);

private:
    bool installed_ = false;
};

}  // namespace velmora::test
