/*
 * Checks edits to the "programs:" list of XScreenSaver settings, first on text in memory and then
 * on files. The first group builds an XScreenSaverPrograms from a string, calls Lists, Add or
 * Remove, and compares Text with the expected bytes. The second group goes through
 * XScreenSaverUserFile, with temporary folders as the home and system folders, and reads the
 * settings file and its backup back from disk. Both use kEntry, kLine and kWritten; kLine is the
 * exact line Add has to write for kEntry, so these two must change together.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/XScreenSaverPrograms.h"
#include "platform/XScreenSaverUserFile.h"
#include "support/TempFolder.h"

using namespace velmora;
using platform::SaverListChange;
using platform::XScreenSaverPrograms;
namespace fs = std::filesystem;

namespace {

constexpr char kEntry[] = "\"Velmora\"  velmora -root";
// In the file this line ends with a backslash and the letter n, which end the entry, then a
// backslash and a real line break, which carry the list on to the next line. Only the last escape
// of the literal is a real line break.
constexpr char kLine[] = "  \"Velmora\"  velmora -root  \\n\\\n";

// The list as xscreensaver-settings writes it: every entry ends with "\n\",
// a blank line ends the list.
constexpr char kWritten[] =
    "# XScreenSaver Preferences File\n"
    "mode:\t\trandom\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:  10\n";

}  // namespace

// Each form of the list gets the entry on a line of its own at its end, and
// every other byte stays.
TEST(XScreenSaverPrograms, AddsTheEntryAtTheEndOfEachFormOfTheList)
{
    const std::string written = kWritten;
    // The first of the two breaks ends the last entry's line, so one past it is where the blank
    // line starts. Text cut there keeps that break, and the new entry lands before the blank line
    // that ends the list.
    const std::size_t blank = written.find("\n\n") + 1;
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        bool removeRestores = true;  // false where the entry had to join a line
    };
    // Where the last entry has no backslash after it (qix), the new one is expected before it, so
    // the line that ends the list keeps its bytes. A list on one line has to be continued instead:
    // maze gains the separator and backslash, and the new entry ends without a backslash so that
    // "lock: False" is not drawn into the list. In the last case "programs: b" continues the value
    // of foo, so it is not the list.
    const Case cases[] = {
        {"written by the settings", written, written.substr(0, blank) + kLine + written.substr(blank)},
        {"the defaults' form: the last entry ends it",
         "programs:\t\\\n  maze --root  \\n\\\n  qix --root  \\n\nlock: False\n",
         std::string("programs:\t\\\n  maze --root  \\n\\\n") + kLine + "  qix --root  \\n\nlock: False\n"},
        {"at the end of the text", "mode: one\nprograms: \\\n  maze --root \\n\\\n",
         std::string("mode: one\nprograms: \\\n  maze --root \\n\\\n") + kLine},
        {"at the end of the text without a line break", "programs: \\\n  maze --root \\n\\",
         std::string("programs: \\\n  maze --root \\n\\\n") + kLine, false},
        {"on one line", "programs: maze -root\nlock: False\n",
         "programs: maze -root \\n\\\n  \"Velmora\"  velmora -root  \\n\nlock: False\n", false},
        {"empty, on one line", "programs:\n", "programs:\\\n  \"Velmora\"  velmora -root  \\n\n", false},
        {"after a comment and a value that goes on", "! programs: none\nfoo: a \\\nprograms: b\nprograms:\\\n x\\n\\\n\n",
         std::string("! programs: none\nfoo: a \\\nprograms: b\nprograms:\\\n x\\n\\\n") + kLine + "\n"},
    };
    for (const Case& c : cases) {
        XScreenSaverPrograms programs(c.before);
        EXPECT_TRUE(programs.HasList()) << c.name;
        EXPECT_FALSE(programs.Lists("velmora")) << c.name;
        EXPECT_TRUE(programs.Add(kEntry)) << c.name;
        EXPECT_EQ(programs.Text(), c.after) << c.name;
        EXPECT_TRUE(programs.Lists("velmora")) << c.name;
        // Add takes a whole entry, but Remove takes only the program's name and has to find the
        // entry by its command.
        EXPECT_TRUE(programs.Remove("velmora")) << c.name;
        // Where Add had to complete or split a line that was already there, the text after Remove
        // is not compared; the program must still be gone.
        if (c.removeRestores) {
            EXPECT_EQ(programs.Text(), c.before) << c.name;
        }
        EXPECT_FALSE(programs.Lists("velmora")) << c.name;
    }
}

// An entry counts by the file name of its command, after an optional leading "-", quoted label or
// "GL:" mark. Labels and arguments that contain the name do not count.
TEST(XScreenSaverPrograms, FindsEveryWayAnEntryCanNameTheProgram)
{
    struct Case {
        const char* list;
        bool listed;
    };
    // A separator in the middle of a line starts another entry, so velmora after maze is found. An
    // unclosed quote leaves no command to match, and a line after one without a backslash is
    // outside the list. A leading "*" is accepted before the key, while "!" makes the line a
    // comment.
    const Case cases[] = {
        {"programs: velmora -root\n", true},
        {"programs: \\\n  /usr/libexec/xscreensaver/velmora --root \\n\\\n\n", true},
        {"programs: \\\n-\t\"Quakes\"\tvelmora -root \\n\\\n\n", true},
        {"programs: \\\n- GL: \t\tvelmora -root \\n\\\n\n", true},
        {"programs: \\\n  maze -root \\n  velmora -root \\n\\\n\n", true},
        {"programs: \\\n  maze -root -text velmora \\n\\\n\n", false},
        {"programs: \\\n  \"velmora\" maze -root \\n\\\n\n", false},
        {"programs: \\\n  velmora2 -root \\n\\\n\n", false},
        {"programs: \\\n  \"Velmora  velmora -root \\n\\\n\n", false},
        {"programs: maze -root\nvelmora -root\n", false},
        {"!programs: velmora -root\n", false},
        {"*programs: velmora -root\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XScreenSaverPrograms(c.list).Lists("velmora"), c.listed) << c.list;
}

// Every entry that runs the program goes, turned off or not, and only what
// held it: the other entries of its line stay, and a line that ended the list
// stays blank to end it.
TEST(XScreenSaverPrograms, RemovesEveryEntryOfTheProgramAndNothingElse)
{
    struct Case {
        std::string before;
        std::string after;
    };
    // In the third case velmora's line ends the list while maze's line above ends in a backslash.
    // The emptied line has to stay as a blank one, or "x: 1" would become part of the list. In the
    // fourth, the key and its backslash stay because maze still follows.
    const Case cases[] = {
        {"programs: \\\n  velmora -root \\n\\\n  maze -root \\n\\\n- velmora -root \\n\\\n\nx: 1\n",
         "programs: \\\n  maze -root \\n\\\n\nx: 1\n"},
        {"programs: \\\n  maze -root \\n  velmora -root \\n\\\n\n", "programs: \\\n  maze -root \\n\\\n\n"},
        {"programs: \\\n  maze -root \\n\\\n  velmora -root \\n\nx: 1\n", "programs: \\\n  maze -root \\n\\\n\nx: 1\n"},
        {"programs: velmora -root \\n\\\n  maze -root \\n\\\n\n", "programs:\\\n  maze -root \\n\\\n\n"},
        {"programs: velmora -root\nx: 1\n", "programs:\nx: 1\n"},
    };
    for (const Case& c : cases) {
        XScreenSaverPrograms programs(c.before);
        EXPECT_TRUE(programs.Remove("velmora")) << c.before;
        EXPECT_EQ(programs.Text(), c.after) << c.before;
    }
    XScreenSaverPrograms without(kWritten);
    EXPECT_FALSE(without.Remove("velmora"));
    EXPECT_EQ(without.Text(), kWritten);
}

// In the last text "programs: maze" is the continued value of foo. Removing "maze" would succeed
// there if that line were mistaken for the list.
TEST(XScreenSaverPrograms, WithoutAListNothingChanges)
{
    for (const char* text : {"", "mode: one\n", "# programs: maze\n", "programsx: maze\n", "foo: \\\nprograms: maze\n"}) {
        XScreenSaverPrograms programs(text);
        EXPECT_FALSE(programs.HasList()) << text;
        EXPECT_FALSE(programs.Add(kEntry)) << text;
        EXPECT_FALSE(programs.Remove("maze")) << text;
        EXPECT_EQ(programs.Text(), text);
    }
}

// The result is the list alone: the "*" before the key is dropped, and so are the other settings
// and the blank line after the last entry. Defaults without a list give an empty string.
TEST(XScreenSaverPrograms, TakesTheListOfTheDefaultsInTheFormOfTheUsersFile)
{
    EXPECT_EQ(XScreenSaverPrograms::ListOfDefaults("*mode: random\n*programs:\t\\\n  maze -root \\n\\\n"
                                                   "  qix -root \\n\n\n*lock: False\n"),
              "programs:\t\\\n  maze -root \\n\\\n  qix -root \\n\n");
    EXPECT_EQ(XScreenSaverPrograms::ListOfDefaults("*mode: random\n"), "");
}

namespace {

// A user's file and XScreenSaver's defaults, each in a folder of its own.
struct SettingsFiles {
    // The order of these members matters: path and defaults are made from the two folders, and
    // file from both of them. The home folder starts without a settings file, so a test that needs
    // one writes it first.
    test::TempFolder home, system;
    std::string path = home.File(".xscreensaver");
    std::string defaults = system.Write("XScreenSaver", "*programs:\t\\\n  maze -root \\n\\\n  qix -root \\n\n");
    // The first candidate for the defaults does not exist, so Add can only get a list by going on
    // to the second.
    platform::XScreenSaverUserFile file{path, {system.File("missing"), defaults}};
};

}  // namespace

TEST(XScreenSaverUserFile, AddsOnceKeepsTheOldFileAndRemoves)
{
    SettingsFiles files;
    files.home.Write(".xscreensaver", kWritten);
    // The mode is set before the change so that the check below can tell whether the rewritten
    // file still has it.
    chmod(files.path.c_str(), 0600);
    EXPECT_EQ(files.file.Add("velmora", kEntry).outcome, SaverListChange::Outcome::Added);
    const std::string added = files.home.Read(".xscreensaver");
    EXPECT_TRUE(XScreenSaverPrograms(added).Lists("velmora"));
    EXPECT_EQ(files.home.Read(".xscreensaver.velmora-backup"), kWritten);
    EXPECT_EQ(fs::status(files.path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Adding again must not touch the backup either, or the copy from before the entry would be
    // lost.
    EXPECT_EQ(files.file.Add("velmora", kEntry).outcome, SaverListChange::Outcome::AlreadyListed);
    EXPECT_EQ(files.home.Read(".xscreensaver"), added);
    EXPECT_EQ(files.home.Read(".xscreensaver.velmora-backup"), kWritten);

    // Removing is a change too, so the backup is replaced by the text that still had the entry.
    EXPECT_EQ(files.file.Remove("velmora").outcome, SaverListChange::Outcome::Removed);
    EXPECT_EQ(files.home.Read(".xscreensaver"), kWritten);
    EXPECT_EQ(files.home.Read(".xscreensaver.velmora-backup"), added);
    EXPECT_EQ(files.file.Remove("velmora").outcome, SaverListChange::Outcome::NotListed);
}

// A missing file, or one without a list, gets the defaults' list, so that
// XScreenSaver's own savers stay; without the defaults nothing is written.
TEST(XScreenSaverUserFile, TakesTheDefaultsListWhereThereIsNone)
{
    {
        // With no file, Remove has nothing to do and must not create one. Add then reports Created
        // rather than Added, and makes no backup because there was no earlier text.
        SettingsFiles files;
        EXPECT_EQ(files.file.Remove("velmora").outcome, SaverListChange::Outcome::NotListed);
        EXPECT_FALSE(fs::exists(files.path));
        EXPECT_EQ(files.file.Add("velmora", kEntry).outcome, SaverListChange::Outcome::Created);
        const std::string made = files.home.Read(".xscreensaver");
        EXPECT_NE(made.find("programs:\t\\\n  maze -root \\n\\\n" + std::string(kLine) + "  qix -root \\n\n"),
                  std::string::npos)
            << made;
        EXPECT_FALSE(fs::exists(files.file.Backup()));
    }
    {
        SettingsFiles files;
        // The text has no final line break, so one must be put in before "programs:", or the key
        // would become part of the value of mode.
        files.home.Write(".xscreensaver", "mode: one");
        EXPECT_EQ(files.file.Add("velmora", kEntry).outcome, SaverListChange::Outcome::Added);
        EXPECT_EQ(files.home.Read(".xscreensaver"),
                  "mode: one\nprograms:\t\\\n  maze -root \\n\\\n" + std::string(kLine) + "  qix -root \\n\n");
    }
    {
        SettingsFiles files;
        const platform::XScreenSaverUserFile noDefaults(files.path, {files.system.File("missing")});
        const SaverListChange change = noDefaults.Add("velmora", kEntry);
        EXPECT_EQ(change.outcome, SaverListChange::Outcome::Failed);
        EXPECT_NE(change.error.find("is XScreenSaver installed?"), std::string::npos) << change.error;
        EXPECT_FALSE(fs::exists(files.path));
    }
}

// A link (a settings file kept elsewhere) stays a link: the file it names changes.
TEST(XScreenSaverUserFile, ChangesTheFileALinkNames)
{
    // The backup is expected beside the file the link names, not beside the link. Replacing the
    // link itself with a new file would fail the is_symlink check.
    SettingsFiles files;
    test::TempFolder elsewhere;
    const std::string target = elsewhere.Write("xscreensaver", kWritten);
    fs::create_symlink(target, files.path);
    EXPECT_EQ(files.file.Add("velmora", kEntry).outcome, SaverListChange::Outcome::Added);
    EXPECT_TRUE(fs::is_symlink(files.path));
    EXPECT_TRUE(XScreenSaverPrograms(elsewhere.Read("xscreensaver")).Lists("velmora"));
    EXPECT_EQ(elsewhere.Read("xscreensaver.velmora-backup"), kWritten);
}

// What cannot be XScreenSaver's settings is left alone, with a reason.
TEST(XScreenSaverUserFile, RefusesWhatIsNoSettingsFile)
{
    {
        SettingsFiles files;
        fs::create_directory(files.path);
        const SaverListChange change = files.file.Add("velmora", kEntry);
        EXPECT_EQ(change.outcome, SaverListChange::Outcome::Failed);
        EXPECT_NE(change.error.find("no regular file"), std::string::npos) << change.error;
    }
    {
        SettingsFiles files;
        // This is one comment line of 2 << 20 = 2,097,152 bytes without a list. If it were
        // accepted, the defaults' list would be added and the size would grow.
        files.home.Write(".xscreensaver", std::string(2 << 20, '!'));
        EXPECT_EQ(files.file.Add("velmora", kEntry).outcome, SaverListChange::Outcome::Failed);
        EXPECT_EQ(files.home.Read(".xscreensaver").size(), std::size_t{2 << 20});
    }
    {
        // An empty path must give Failed with a reason, unlike a missing file, for which Remove
        // reports NotListed.
        const platform::XScreenSaverUserFile homeless("", {});
        const SaverListChange change = homeless.Remove("velmora");
        EXPECT_EQ(change.outcome, SaverListChange::Outcome::Failed);
        EXPECT_FALSE(change.error.empty());
    }
}
