#pragma once

#include <ostream>

namespace velmora {

// velmora --xscreensaver-add and --xscreensaver-remove: put Velmora on the
// list of savers in the user's ~/.xscreensaver, or take it off, and say so
// in one line. Run twice, the second does nothing. Returns the exit status:
// 0, or 1 after one line on `err` when the file cannot be changed.
int RunXScreenSaverAdd(std::ostream& out, std::ostream& err);
int RunXScreenSaverRemove(std::ostream& out, std::ostream& err);

}  // namespace velmora
