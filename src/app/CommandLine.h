#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What the screensaver host asks for.
enum class RunMode {
    Unrecognised = 0,    // an unknown switch: the program ends
    Configure = 1,       // the configuration dialog (also without arguments)
    ChangePassword = 2,  // /a: the session's locker owns the password here
    Preview = 3,         // /p or /l ID: draw into the host's window ID
    FullScreen = 4,      // /s: run the saver
};

// The run mode of a full command line, program name included. `handle`
// receives the window id the switch carries, 0 when it carries none. The
// switch character ('/' or '-') is optional and only the letter after it
// counts (/save is /s); an id must follow the letter with only spaces and
// colons between ("/p 321", "/p:321", "-P321").
RunMode ParseCommandLine(std::string_view commandLine, std::int32_t& handle);

// Modes that open a window and so need a display.
bool OpensWindow(RunMode mode);

// The command line as one text from the program's arguments: the program
// name (quoted when it holds a space) and the arguments, joined by spaces.
std::string JoinCommandLine(const std::vector<std::string>& argv);
// The arguments alone, joined by spaces (the line without the program name).
std::string JoinArguments(const std::vector<std::string>& argv);

}  // namespace velmora
