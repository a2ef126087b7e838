#pragma once

#include <chrono>

namespace velmora::platform {

// Whether the session's sound server takes a client within `limit`: libpulse
// connects to it the way Qt Multimedia does (PipeWire answers for it too). A
// server that accepts the connection and never answers held Qt's first use
// of the sound system, and with it the window, for good.
bool SoundServerAnswers(std::chrono::milliseconds limit);

}  // namespace velmora::platform
