#pragma once

#include <string>

namespace velmora::platform {

// A screen locker may start its savers with an environment stripped of
// XDG_RUNTIME_DIR, the folder where the user's sound server and session bus
// listen; without it PulseAudio and PipeWire clients find no server. When the
// variable is unset or empty, this sets it to `root`/UID, the folder the login
// manager makes for the user, provided it is a directory (not a link) owned by
// the user with mode 0700, as the login manager makes it. Call before anything
// reads the variable (Qt Multimedia, D-Bus); it changes the environment.
void FindUserRuntimeFolder(const std::string& root = "/run/user");

}  // namespace velmora::platform
