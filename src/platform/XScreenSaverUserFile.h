#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

class XScreenSaverPrograms;

// What a change of the saver list in the user's XScreenSaver settings came to.
struct SaverListChange {
    enum class Outcome {
        Added,          // the entry is on the list; the old file is in Backup()
        Created,        // there was no file: a new one with the defaults' list and the entry
        AlreadyListed,  // nothing changed
        Removed,        // taken out; the old file is in Backup()
        NotListed,      // nothing changed
        Failed,         // nothing changed; `error` says why in one line
    };
    Outcome outcome = Outcome::Failed;
    std::string error;
};

// The user's XScreenSaver settings, ~/.xscreensaver, where its "programs:"
// list names the savers it offers. A change replaces the file atomically
// (under the folder's lock, through a flushed temporary file) and first
// keeps the old file beside it; a file that is a link is changed where the
// link points. A missing file is made from XScreenSaver's defaults, so that
// its own savers stay on the list: without the defaults nothing is written.
class XScreenSaverUserFile {
public:
    // ~/.xscreensaver, with the defaults where Debian and other systems keep them.
    XScreenSaverUserFile();
    XScreenSaverUserFile(std::string path, std::vector<std::string> defaultsFiles);

    // The file as the user names it; empty when no home folder is known.
    const std::string& Path() const { return path_; }
    // Where the old file is kept: beside it, its name with ".velmora-backup".
    std::string Backup() const;

    // Adds `entry` ('"Name"  command -root') unless an entry runs `program` already.
    SaverListChange Add(std::string_view program, std::string_view entry) const;
    // Takes out every entry that runs `program`.
    SaverListChange Remove(std::string_view program) const;

private:
    // The defaults' list, from the first of the defaults files that has one.
    std::string DefaultList() const;
    // Reads the file (a missing one as empty text when `createMissing`) and
    // writes what `edit` made of it when that is Added or Removed.
    SaverListChange Edit(bool createMissing,
                         const std::function<SaverListChange(XScreenSaverPrograms&)>& edit) const;

    std::string path_;
    std::vector<std::string> defaultsFiles_;
};

}  // namespace velmora::platform
