/*
 * Edits the saver list in the user's XScreenSaver settings. Add and Remove each wrap their change
 * in a lambda and pass it to Edit, which reads the file through UpdateFileLocked, runs the lambda
 * on the parsed text, stores the old bytes as a backup and hands back the new text to be written.
 * The result travels in a SaverListChange that the callback fills, because UpdateFileLocked itself
 * answers only with a bool. Links are resolved first, so file and backup both lie where the link
 * points.
 */
#include "platform/XScreenSaverUserFile.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/LockedFile.h"
#include "platform/UserFolders.h"
#include "platform/XScreenSaverPrograms.h"

namespace velmora::platform {

namespace {

using Outcome = SaverListChange::Outcome;

// Far above any real settings file (some ten kilobytes).
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

SaverListChange Failure(std::string error)
{
    return {Outcome::Failed, std::move(error)};
}

// The file that a link names, followed to its end; the path itself otherwise.
std::string FileBehind(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

bool SomethingIsAt(const std::string& path)
{
    // lstat looks at the name itself, so a link whose target is gone still counts as something
    // there; stat would find nothing.
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " or ") + name;
    return text;
}

}  // namespace

// An unknown home folder becomes an empty path, which Edit refuses before it touches a file.
XScreenSaverUserFile::XScreenSaverUserFile()
    : XScreenSaverUserFile(HomeFolder().empty() ? std::string() : FolderWithSlash(HomeFolder()) + ".xscreensaver",
                           {"/etc/X11/app-defaults/XScreenSaver", "/usr/share/X11/app-defaults/XScreenSaver"})
{
}

XScreenSaverUserFile::XScreenSaverUserFile(std::string path, std::vector<std::string> defaultsFiles)
    : path_(std::move(path)), defaultsFiles_(std::move(defaultsFiles))
{
}

std::string XScreenSaverUserFile::Backup() const
{
    return FileBehind(path_) + ".velmora-backup";
}

std::string XScreenSaverUserFile::DefaultList() const
{
    for (const std::string& file : defaultsFiles_) {
        const FileContent defaults = ReadWholeFile(file, kMaxSettingsBytes);
        // A defaults file that is missing, unreadable or too large is passed over like one without
        // a list, so the next one gets its turn.
        if (defaults.status != FileReadStatus::Ok)
            continue;
        if (std::string list = XScreenSaverPrograms::ListOfDefaults(defaults.bytes); !list.empty())
            return list;
    }
    return {};
}

SaverListChange XScreenSaverUserFile::Add(std::string_view program, std::string_view entry) const
{
    return Edit(true, [&](XScreenSaverPrograms& programs) -> SaverListChange {
        // Checked before anything is appended, so adding the same program twice leaves the file as
        // it is.
        if (programs.Lists(program))
            return {Outcome::AlreadyListed, {}};
        if (!programs.HasList()) {
            // Only what the file sets differs from the defaults: their list, and the entry.
            const std::string list = DefaultList();
            if (list.empty())
                return Failure("XScreenSaver's defaults (" + Joined(defaultsFiles_) +
                               ") name no savers: is XScreenSaver installed?");
            std::string text = programs.Text();
            // Without this newline a last line "timeout: 5" would run into the list as "timeout:
            // 5programs:".
            if (!text.empty() && text.back() != '\n')
                text += '\n';
            programs = XScreenSaverPrograms(text + list);
        }
        programs.Add(entry);
        return {Outcome::Added, {}};
    });
}

SaverListChange XScreenSaverUserFile::Remove(std::string_view program) const
{
    // With false, a missing file is not created just to take something out of it; Edit answers
    // NotListed.
    return Edit(false, [&](XScreenSaverPrograms& programs) -> SaverListChange {
        if (!programs.Remove(program))
            return {Outcome::NotListed, {}};
        return {Outcome::Removed, {}};
    });
}

SaverListChange XScreenSaverUserFile::Edit(bool createMissing,
                                           const std::function<SaverListChange(XScreenSaverPrograms&)>& edit) const
{
    if (path_.empty())
        return Failure("no home folder is known (HOME is unset)");
    const std::string file = FileBehind(path_);
    // This answer stands if UpdateFileLocked returns without ever running the callback.
    SaverListChange change = Failure("cannot write " + path_);
    const bool written = UpdateFileLocked(file, kMaxSettingsBytes, [&](FileContent& content) {
        const bool missing = content.status == FileReadStatus::Missing;
        // Missing, yet the name is taken, as by a dangling link: creating a file here would
        // replace what is there.
        if (missing && SomethingIsAt(file)) {
            change = Failure(path_ + " is no regular file");
            return false;
        }
        if (content.status == FileReadStatus::TooLarge) {
            change = Failure(path_ + " is larger than XScreenSaver's settings can be");
            return false;
        }
        if (content.status == FileReadStatus::Unreadable) {
            change = Failure("cannot read " + path_);
            return false;
        }
        if (missing && !createMissing) {
            change = {Outcome::NotListed, {}};
            return false;
        }
        // A new file starts with just this comment line, so Add finds no list in it and appends
        // the defaults' one.
        XScreenSaverPrograms programs(missing ? "# XScreenSaver's own savers and Velmora, by velmora --xscreensaver-add\n"
                                              : content.bytes);
        change = edit(programs);
        // AlreadyListed, NotListed and Failed end here, before backup and file are touched.
        if (change.outcome != Outcome::Added && change.outcome != Outcome::Removed)
            return false;
        // A new file has no old bytes to keep, so it skips the backup and turns Added into
        // Created. Otherwise the backup must succeed first, or the change is given up with the old
        // file intact.
        if (missing) {
            change.outcome = Outcome::Created;
        } else if (!ReplaceWholeFile(Backup(), content.bytes)) {
            change = Failure("cannot write the backup " + Backup());
            return false;
        }
        content.bytes = programs.Text();
        return true;
    });
    // The callback's own refusals also leave `written` false, and their message must survive. Only
    // a change that still claims success without a write is turned into a failure.
    const bool meantToWrite = change.outcome == Outcome::Added || change.outcome == Outcome::Created ||
                              change.outcome == Outcome::Removed;
    if (!written && meantToWrite)
        return Failure("cannot write " + path_);
    return change;
}

}  // namespace velmora::platform
