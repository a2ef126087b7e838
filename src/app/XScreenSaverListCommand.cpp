/*
 * Puts the program on XScreenSaver's list in the user's file, or takes it off. Adding first
 * settles the command with SaverCommand and has PlainPath check it; a refused path ends there,
 * before the file is opened or changed. Both directions then let XScreenSaverUserFile make the
 * change and pass its outcome to Report, which turns it into one line and an exit status.
 */
#include "app/XScreenSaverListCommand.h"

#include <string>
#include <string_view>

#include "platform/Installation.h"
#include "platform/ProgramFile.h"
#include "platform/XScreenSaverUserFile.h"

namespace velmora {

namespace {

using Outcome = platform::SaverListChange::Outcome;

// Both Add and Remove are given this name, and a packaged copy also uses it as its command.
constexpr std::string_view kProgram = "velmora";

// XScreenSaver runs the command through the shell: a path with anything but
// these characters would need quoting there.
bool PlainPath(std::string_view path)
{
    // Empty text needs its own test, since find_first_not_of finds nothing in it and would let it
    // pass. A path like /opt/my apps/velmora fails at the space.
    return !path.empty() &&
           path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._+-") ==
               std::string_view::npos;
}

// The package's saver by its name, which XScreenSaver finds in its own
// folder first; any other copy by the path of the program that runs now.
std::string SaverCommand()
{
    if (platform::Installation::OfThisProgram().IsSystemPackage())
        return std::string(kProgram);
    return platform::ProgramFilePath();
}

int Report(const platform::XScreenSaverUserFile& file, const platform::SaverListChange& change,
           std::string_view option, std::ostream& out, std::ostream& err)
{
    const std::string& path = file.Path();
    // Finding nothing to do, as in AlreadyListed and NotListed, counts as success, so a repeated
    // run still returns 0.
    switch (change.outcome) {
    case Outcome::Added:
        out << "Velmora is on XScreenSaver's list in " << path << " (the old file is " << file.Backup()
            << "); choose it in xscreensaver-settings.\n";
        return 0;
    case Outcome::Created:
        out << "Velmora is on XScreenSaver's list in " << path
            << ", made with XScreenSaver's own savers; choose it in xscreensaver-settings.\n";
        return 0;
    case Outcome::AlreadyListed:
        out << "Velmora is on XScreenSaver's list already: " << path << " is unchanged.\n";
        return 0;
    case Outcome::Removed:
        out << "Velmora is off XScreenSaver's list in " << path << " (the old file is " << file.Backup() << ").\n";
        return 0;
    case Outcome::NotListed:
        out << "Velmora is not on XScreenSaver's list: " << path << " is unchanged.\n";
        return 0;
    case Outcome::Failed:
        break;
    }
    err << "velmora " << option << ": " << change.error << '\n';
    return 1;
}

}  // namespace

int RunXScreenSaverAdd(std::ostream& out, std::ostream& err)
{
    const std::string command = SaverCommand();
    if (!PlainPath(command)) {
        err << "velmora --xscreensaver-add: the program's path " << command
            << " would need quoting: add the line to programs: in ~/.xscreensaver by hand\n";
        return 1;
    }
    const platform::XScreenSaverUserFile file;
    // For a packaged copy the entry reads "Velmora"  velmora -root. Add has finished before
    // Report's body starts, so Backup() is asked for only after the change.
    return Report(file, file.Add(kProgram, "\"Velmora\"  " + command + " -root"), "--xscreensaver-add", out, err);
}

int RunXScreenSaverRemove(std::ostream& out, std::ostream& err)
{
    const platform::XScreenSaverUserFile file;
    return Report(file, file.Remove(kProgram), "--xscreensaver-remove", out, err);
}

}  // namespace velmora
