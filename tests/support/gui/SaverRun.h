#pragma once

#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"

#include <QImage>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

// One earthquake of the cached feed that a SaverRun writes.
struct SampleQuake {
    double magnitude;
    double latitude;
    double longitude;
    int hoursAgo;
    const char* place;
};

// `velmora /s` as a user meets it: on its own X server, with its own registry
// and a program folder holding the build's data files and a cached feed of
// SampleQuakes() dated relative to now, offline (no download), no sound server.
class SaverRun {
public:
    SaverRun(int width, int height);

    // False when the X server did not come up or the map picture is missing.
    bool Ready() const;
    // Plays the sounds into this PulseAudio server (PULSE_SERVER form) instead
    // of none; the empty address leaves PULSE_SERVER to the environment.
    void UseSoundServer(const std::string& address) { soundServer_ = address; }
    bool Start();
    // The saver started with other switches (-window-id ID, -root) and more
    // environment variables.
    bool Start(const std::vector<std::string>& switches, const std::map<std::string, std::string>& env = {});
    ChildProcess& Process() { return *saver_; }
    // One more saver of this program folder and registry, owned by the caller
    // (DISPLAY in env puts it on another X server).
    std::unique_ptr<ChildProcess> Launch(const std::vector<std::string>& switches,
                                         const std::map<std::string, std::string>& env = {}) const;
    const std::string& Display() const { return xvfb_.Display(); }

    // The whole screen as a PNG written to file; null when it failed.
    QImage Screenshot(const std::string& file) const;
    // A key press through the X server's test extension (xdotool).
    bool PressKey(const std::string& key) const;

    // The saver's program folder and registry, to change before Start.
    const TempFolder& ProgramFolder() const { return program_; }
    const RegistrySandbox& Registry() const { return registry_; }

    static const std::vector<SampleQuake>& SampleQuakes();
    static std::string CachedFeed(std::time_t now);

private:
    XvfbServer xvfb_;
    RegistrySandbox registry_;
    TempFolder program_;
    std::string soundServer_ = "unix:/nonexistent/velmora-no-sound";
    std::unique_ptr<ChildProcess> saver_;
};

}  // namespace velmora::test
