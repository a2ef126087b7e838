#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora {

class CSaverApp;

// The options that start with "--": tools that run without a display and
// are never a run mode of the host. `velmora --list ...`, `velmora --render
// ...`, `velmora --xscreensaver-add`, `velmora --xscreensaver-remove`,
// `velmora --help`, `velmora --version`.

// Whether the first argument is such an option.
bool IsToolCommand(const std::vector<std::string>& argv);

// Runs the tool with the settings as stored (nothing is saved) and returns the
// exit status: 0, or 2 after one line on `err` for a bad or unknown option.
int RunToolCommand(const std::vector<std::string>& argv, CSaverApp& app, std::ostream& out,
                   std::ostream& err);

}  // namespace velmora
