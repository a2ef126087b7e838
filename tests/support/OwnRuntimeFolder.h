#pragma once

namespace velmora::test {

// Gives every test of this process a runtime folder of its own: a fresh
// private $XDG_RUNTIME_DIR for the test's time, which the programs it starts
// inherit. What they make there (a session bus dbus-launch starts, a sound
// server's socket) then never lands in the machine's /run/user/UID, which
// a program without the variable would look for. Call once from main, after
// InitGoogleTest.
void GiveEveryTestItsOwnRuntimeFolder();

}  // namespace velmora::test
