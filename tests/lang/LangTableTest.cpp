/*
 * Checks how LangTable finds a text: in the shipped language file first, then in the additions
 * kept in the user's folder, and last in the default the caller passes. A non-empty default used
 * for a missing or empty key is written, escaped, to the additions, while the shipped file keeps
 * its bytes. A typical test writes a small file to a temporary folder, asks the table for texts
 * and reads the additions back from disk. The last test covers the choice of a file by locale,
 * through environment variables and each file's LocaleID.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "lang/LangTable.h"
#include "platform/Profile.h"
#include "platform/UserFolders.h"
#include "settings/AppSettings.h"
#include "settings/OptionLists.h"
#include "support/FifoFile.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using namespace velmora;
using test::TempFolder;

namespace {

// The line break matters: %0D%0A must stand for it in the file, or the INI line would end in the
// middle of the text.
constexpr char kNewer[] = "A newer version is available.\r\nDo you want to download it now?";

// Reads the value as it lies in the file, without unescaping, so a test sees %20 or %0D%0A itself.
// The default "(none)" tells a missing key apart from one the table wrote.
std::string Stored(const std::string& path, const std::string& key)
{
    return platform::ReadProfileString("Language", key, "(none)", 4096, path);
}

// Where the program keeps the texts it adds to the language file of this name.
std::string Additions(const std::string& name)
{
    return platform::UserCacheFolder() + name;
}

}  // namespace

TEST(LangTable, AdditionsGoToTheirOwnFileWhenTheShippedOneStaysUntouched)
{
    TempFolder program, user;
    const std::string shipped = program.Write("german.lang", "[Language]\nknown=Bekannt\nempty=\n");
    const std::string additions = user.File("velmora/german.lang");
    {
        // This table is gone at the end of the block, so next below starts with no cached texts
        // and has to read the files.
        LangTable table;
        table.SetFiles(shipped, additions);
        EXPECT_EQ(table.Text("known", "Known"), "Bekannt");
        EXPECT_EQ(table.Text("empty", "Empty"), "Empty");
        EXPECT_EQ(table.Text("missing", "Missing"), "Missing");
    }
    EXPECT_EQ(program.Read("german.lang"), "[Language]\nknown=Bekannt\nempty=\n");
    EXPECT_EQ(Stored(additions, "missing"), "Missing");
    EXPECT_EQ(Stored(additions, "empty"), "Empty");
    EXPECT_EQ(Stored(additions, "known"), "(none)");

    // The next start reads the additions; a translation the shipped file
    // gains later comes first.
    program.Write("german.lang", "[Language]\nknown=Bekannt\nmissing=Fehlt\n");
    LangTable next;
    next.SetFiles(shipped, additions);
    EXPECT_EQ(next.Text("empty", "other"), "Empty");
    EXPECT_EQ(next.Text("missing", "other"), "Fehlt");
}

// A FIFO in place of the language file would wait for a writer for ever
// (before the full-screen window could be dismissed): it counts as missing.
TEST(LangTable, ALanguageFileThatIsAFifoCountsAsMissing)
{
    TempFolder folder;
    const test::FifoFile fifo(folder.File("english.lang"));
    // Without the FIFO the path would simply be missing, and the test would pass without trying a
    // blocking open.
    ASSERT_TRUE(fifo.Made());
    LangTable table;
    table.SetFile(folder.File("english.lang"));
    std::string text;
    ASSERT_TRUE(
        fifo.ReturnsWithoutBlocking([&] { text = table.Text("csaverwnd.const.update", "Updating"); }));
    EXPECT_EQ(text, "Updating");
    // SetFile is given no path for the additions; they go to the user's cache folder under the
    // language file's own name.
    EXPECT_EQ(Stored(Additions("english.lang"), "csaverwnd.const.update"), "Updating");
}

TEST(LangTable, MissingOrEmptyKeysAreAnsweredAndWrittenToTheAdditions)
{
    TempFolder folder;
    const std::string shipped =
        "[Language]\n"
        "cspevents.option.updaterate-2=\n"
        "known=Bekannt\n"
        "hand=%41%e9\n"
        "nul=Ende%00Rest\n"
        "onlynul=%00Rest\n";
    const std::string path = folder.Write("x.lang", shipped);
    const std::string additions = Additions("x.lang");
    LangTable table;
    table.SetFile(path);
    EXPECT_EQ(table.Text("cspevents.option.updaterate-2", "Every hour"), "Every hour");
    EXPECT_EQ(Stored(additions, "cspevents.option.updaterate-2"), "Every hour");
    EXPECT_EQ(table.Text("known", "Known"), "Bekannt");
    // %41 is decoded to A, but %e9 has a lower-case digit and stays three plain characters.
    EXPECT_EQ(table.Text("hand", "x"), "A%e9");
    EXPECT_EQ(table.Text("nul", "x"), "Ende");  // a text ends at its zero byte
    // The stored value %00Rest is not empty, so it counts as found even though it decodes to an
    // empty text: the default x is not used and nothing is added.
    EXPECT_EQ(table.Text("onlynul", "x"), "");
    EXPECT_EQ(Stored(additions, "onlynul"), "(none)");
    EXPECT_EQ(table.Text("versioncheck", kNewer), kNewer);
    EXPECT_EQ(Stored(additions, "versioncheck"),
              "A newer version is available.%0D%0ADo you want to download it now?");
    EXPECT_EQ(table.Text("space", "trailing "), "trailing ");
    EXPECT_EQ(Stored(additions, "space"), "trailing%20");
    EXPECT_EQ(table.Text("lead", " leading"), " leading");
    EXPECT_EQ(table.Text("accent", "caf\xE9 100%"), "caf\xE9 100%");
    EXPECT_EQ(Stored(additions, "accent"), "caf%E9 100%25");
    EXPECT_EQ(table.Text("nodefault"), "");
    EXPECT_EQ(Stored(additions, "nodefault"), "(none)");

    EXPECT_EQ(folder.Read("x.lang"), shipped);

    LangTable fresh;  // what the next start reads
    fresh.SetFile(path);
    EXPECT_EQ(fresh.Text("versioncheck", "other"), kNewer);
    EXPECT_EQ(fresh.Text("space", "other"), "trailing ");
    EXPECT_EQ(fresh.Text("lead", "other"), "leading");  // the INI reader drops a leading blank
    EXPECT_EQ(fresh.Text("accent", "other"), "caf\xE9 100%");
}

TEST(LangTable, AMissingFileIsMadeUpFromTheDefaultsInTheUserFolder)
{
    TempFolder folder;
    LangTable table;
    table.SetFile(folder.File("english.lang"));
    EXPECT_EQ(table.Text("a.b.c", "First"), "First");
    EXPECT_EQ(table.Text("a.b.d", "Second"), "Second");
    EXPECT_FALSE(std::filesystem::exists(folder.File("english.lang")));
    std::ifstream made(Additions("english.lang"), std::ios::binary);
    // Compares the whole file: one section header, then the keys in the order they were asked for.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(made), {}),
              "[Language]\na.b.c=First\na.b.d=Second\n");
}

TEST(LangTable, SetFileKeepsTheCacheOnlyForTheSamePath)
{
    TempFolder folder;
    const std::string first = folder.Write("first.lang", "[Language]\nk=one\n");
    const std::string second = folder.Write("second.lang", "[Language]\nk=two\n");
    LangTable table;
    table.SetFile(first);
    EXPECT_EQ(table.Text("k", "d"), "one");
    folder.Write("first.lang", "[Language]\nk=changed\n");
    // The same path again does not reread the file, so k stays one although the disk now says
    // changed; a different path drops the cached texts.
    table.SetFile(first);
    EXPECT_EQ(table.Text("k", "d"), "one");
    table.SetFile(second);
    EXPECT_EQ(table.Text("k", "d"), "two");
    EXPECT_EQ(table.File(), second);
}

TEST(LangTable, UnusableFilesGiveTheDefaultsAndLoseNothing)
{
    TempFolder folder;
    std::string binary;
    // 131 is odd, so the values step through all 256 bytes before repeating: 0, 131, 6, 137 and so
    // on. Zero bytes, line breaks and brackets all turn up.
    for (int i = 0; i < 5000; ++i)
        binary += static_cast<char>((i * 131) & 0xFF);
    const std::string garbage = folder.Write("garbage.lang", binary);
    const std::string huge = folder.Write("huge.lang", "[Language]\nk=v\n");
    // Grows the file with zero bytes to twice the size limit. Its first lines are still a valid
    // entry, so getting Default back shows that size alone rules it out.
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(platform::kMaxProfileFile) * 2), 0);
    const std::string odd = folder.Write("odd.lang", "  [ LANGUAGE ]  \r\n   K.Key   =   Odd spacing   \r\n");

    LangTable table;
    table.SetFile(garbage);
    EXPECT_EQ(table.Text("k", "Default"), "Default");
    EXPECT_EQ(folder.Read("garbage.lang").substr(0, binary.size()), binary);
    table.SetFile(huge);
    EXPECT_EQ(table.Text("k", "Default"), "Default");
    struct stat info {};
    ASSERT_EQ(stat(huge.c_str(), &info), 0);
    EXPECT_EQ(static_cast<std::size_t>(info.st_size), platform::kMaxProfileFile * 2);
    table.SetFile(odd);
    // Section and key match whatever their case and the blanks around them; only the blank inside
    // the value is kept.
    EXPECT_EQ(table.Text("k.key", "Default"), "Odd spacing");
    table.SetFile(folder.Path() + "/");  // "Language" empty: the folder itself
    EXPECT_EQ(table.Text("k", "Default"), "Default");
}

TEST(LangTable, OptionEntriesTranslateOneByOne)
{
    TempFolder folder;
    LangTable table;
    table.SetFile(folder.Write("x.lang", "[Language]\ncspevents.option.updaterate-2=Jede Stunde\n"));
    // Only entry 2 has a translation, so the others must fall back to their built-in text. The
    // list needs one entry for each index below OptionCount, or the loop reads past its end.
    const char* expected[] = {"Daily", "On screensaver startup", "Jede Stunde", "Every 15 minutes"};
    for (int i = 0; i < OptionCount(OptionList::UpdateRate); ++i) {
        EXPECT_EQ(table.Text(OptionKey(OptionList::UpdateRate, i), OptionText(OptionList::UpdateRate, i)),
                  expected[i]);
    }
}

// LANGUAGE, gettext's list of languages, comes before the locale, except in
// the plain C locale, as gettext reads it.
TEST(LangTable, ChoosesTheFileOfTheUserLocale)
{
    struct Case {
        const char* lang;
        const char* languageList;  // LANGUAGE, nullptr: unset
        std::vector<std::pair<const char*, const char*>> files;  // name, LocaleID
        bool found;
        const char* chosen;
    };
    const std::vector<std::pair<const char*, const char*>> germanAndFrench = {{"a-german.lang", "0407"},
                                                                              {"b-french.lang", "040C"}};
    // The low ten bits of a LocaleID name the language: 0807, 0407 and 0C07 all give 7, German. An
    // exact match wins, so de_CH takes 0807 over both others; without it another German file
    // serves. Chinese needs more than the language, since 0804 and 0404 both give 4: zh_SG must
    // get the simplified file and zh_HK the traditional one.
    const Case cases[] = {
        {"de_CH.UTF-8", nullptr, {{"a-german.lang", "0407"}, {"b-english.lang", "0409"}}, true, "a-german.lang"},
        {"de_CH.UTF-8",
         nullptr,
         {{"a-german.lang", "0407"}, {"b-swiss.lang", "0807"}, {"c-austrian.lang", "0C07"}},
         true,
         "b-swiss.lang"},
        {"de_CH.UTF-8", nullptr, {{"a-german.lang", "0407"}, {"c-austrian.lang", "0C07"}}, true, "c-austrian.lang"},
        {"de_CH.UTF-8", nullptr, {{"a-short.lang", "7"}, {"b-english.lang", "0409"}}, false, "english.lang"},
        {"zz_QQ", nullptr, {{"a-german.lang", "0407"}}, false, "english.lang"},
        {"fr_FR.UTF-8", nullptr, {{"French.LANG", "040C"}}, true, "French.LANG"},
        {"de_DE.UTF-8", "fr:de", germanAndFrench, true, "b-french.lang"},
        {"de_DE.UTF-8", "fr_CA.UTF-8", germanAndFrench, true, "b-french.lang"},
        {"fr_FR.UTF-8", "it:de_AT:fr", germanAndFrench, true, "a-german.lang"},  // the first that a file suits
        {"fr_FR.UTF-8", "it::", germanAndFrench, true, "b-french.lang"},         // then the locale
        {"de_DE.UTF-8", "", germanAndFrench, true, "a-german.lang"},
        {"C", "fr", {{"b-french.lang", "040C"}, {"c-english.lang", "0409"}}, true, "c-english.lang"},
        {"zh_SG.UTF-8", nullptr, {{"a-simplified.lang", "0804"}, {"b-traditional.lang", "0404"}}, true,
         "a-simplified.lang"},
        {"zh_HK.UTF-8", nullptr, {{"a-simplified.lang", "0804"}, {"b-traditional.lang", "0404"}}, true,
         "b-traditional.lang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " LANGUAGE=" + (c.languageList ? c.languageList : "(unset)"));
        TempFolder folder;
        for (const auto& [name, id] : c.files)
            folder.Write(name, std::string("[Info]\nLocaleID=") + id + "\n");
        // Matches de_CH exactly but is no .lang file, so it must never be chosen.
        folder.Write("notes.txt", "[Info]\nLocaleID=0807\n");
        // LC_ALL outranks LC_MESSAGES and LANG, so the locale of the machine running the test has
        // no say.
        test::ScopedEnv all("LC_ALL", c.lang);
        // nullopt removes the variable, which is a separate case from the empty string; both leave
        // the choice to the locale.
        test::ScopedEnv list("LANGUAGE",
                             c.languageList ? std::optional<std::string>(c.languageList) : std::nullopt);
        AppSettings settings;
        EXPECT_EQ(LangTable::ChooseLanguageByLocale(settings, folder.Path() + "/"), c.found);
        EXPECT_EQ(settings.GetText("Language"), c.chosen);
    }
}
