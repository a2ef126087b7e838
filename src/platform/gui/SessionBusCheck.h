#pragma once

#include <chrono>

namespace velmora::platform {

// Qt's first window connects to the session bus (for assistive tools) and
// waits for the bus's answer without a time limit, so a bus that takes
// connections and never answers would hold the program before anything
// shows. This greets the bus first, for at most `patience`; a bus that says
// nothing in that time is left out of this process and what it starts (its
// address is replaced by one that fails at once). A bus that answers, one that
// refuses the connection, and a session without a bus are left as they are.
// Call it before the QApplication: it changes the environment.
void SkipSilentSessionBus(std::chrono::milliseconds patience);

}  // namespace velmora::platform
