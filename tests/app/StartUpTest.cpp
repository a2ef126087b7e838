/*
 * Checks what a start decides before any window opens: which settings are written, which language
 * file is loaded, which folder counts as the program's and which exit status a switch gives. Some
 * tests drive CSaverApp inside this process and read the results back from the registry and the
 * LangTable singleton; others run the built program with an empty DISPLAY and look at its status
 * and output. A RegistrySandbox has to exist before a test writes a key. LangTable outlives each
 * CSaverApp, so the tests that check it reset it when they are done.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CSaverApp.h"
#include "app/ToolCommands.h"
#include "lang/LangTable.h"
#include "platform/FileSearch.h"
#include "platform/ProgramFile.h"
#include "platform/Registry.h"
#include "settings/AppSettings.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using namespace velmora;
using platform::Hive;
using test::VelmoraProgram;

namespace {

constexpr char kMachineKey[] = "Software\\Orrindale\\Velmora";

// Stores the bytes exactly as given, with no zero added, so that callers can also write malformed
// values. A failed ASSERT leaves only this helper; the calling test runs on.
void SetMachinePath(std::uint32_t type, const std::string& data)
{
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(Hive::LocalMachine, kMachineKey, key), platform::kRegSuccess);
    ASSERT_EQ(key.SetValue("Path", type, data), platform::kRegSuccess);
}

std::string ExecutableFolder()
{
    const std::string program = platform::ProgramFilePath();
    // The slash is kept: "/a/b/prog" gives "/a/b/", the form GetProgramFolder answers in. Without
    // a slash, npos + 1 wraps to 0 and the result is empty.
    return program.substr(0, program.rfind('/') + 1);
}

// Loads into a fresh object, so a check sees what reached the registry and not what an application
// object still holds in memory.
AppSettings Stored()
{
    AppSettings settings;
    settings.SetKeyPath(AppSettings::kKeyPath);
    settings.LoadSettings();
    return settings;
}

// A program folder with language files for de-DE and en-US, named by HKLM Path.
struct StartUpFixture : ::testing::Test {
    // The locale is Swiss German while the only German file is marked 0407, German of Germany. The
    // tests expect german.lang all the same, so the choice has to work by language when no file
    // fits the country. LC_ALL is used because it outranks LANG and the other LC_ variables.
    StartUpFixture()
    {
        program.Write("english.lang", "[Info]\nLocaleID=0409\n[Language]\n");
        program.Write("german.lang",
                      "[Info]\nLocaleID=0407\n[Language]\ncdrawwnd.const.presssettings=Drücken\n");
        // A string value counts only with its terminating zero; without it the start would fall
        // back to the executable's folder and miss these language files.
        SetMachinePath(platform::kRegSz, program.Path() + '\0');
        setenv("LC_ALL", "de_CH.UTF-8", 1);
    }
    // This body runs before the members are destroyed, so the table leaves the language file while
    // its folder still exists.
    ~StartUpFixture() override
    {
        unsetenv("LC_ALL");
        LangTable::Instance().SetFile("");
    }

    test::RegistrySandbox registry;
    test::TempFolder program;
};

}  // namespace

TEST_F(StartUpFixture, FirstStartWritesDefaultsVersionAndLocaleLanguage)
{
    CSaverApp app;
    // The switch /x opens nothing and InitInstance answers false, yet the settings and the
    // language must be in place by then, as the checks below show.
    EXPECT_FALSE(app.InitInstance({"velmora", "/x"}));

    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Open(Hive::CurrentUser, AppSettings::kKeyPath, key),
              platform::kRegSuccess);
    platform::RegistryValue value;
    // Counts by asking for index 0, 1, 2 and so on until the call fails. An equal count means that
    // the first start wrote every setting, defaults included, and no value beyond them.
    std::uint32_t count = 0;
    while (key.EnumValue(count, 259, 16300, value) == platform::kRegSuccess)
        ++count;
    EXPECT_EQ(count, static_cast<std::uint32_t>(AppSettings::kValueCount));
    const AppSettings stored = Stored();
    EXPECT_EQ(stored.GetText("VLVersion"), "1.20");
    EXPECT_EQ(stored.GetText("Language"), "german.lang");
    EXPECT_EQ(stored.GetText("LastDownloadUrl"), "-1");
    EXPECT_EQ(LangTable::Instance().File(), program.File("german.lang"));
    EXPECT_EQ(LangTable::Instance().Text("cdrawwnd.const.presssettings", "Press Settings"), "Drücken");
}

TEST_F(StartUpFixture, TheLocaleChoiceRunsOncePerVersion)
{
    {
        // The block ends the first application before the settings are read back and changed.
        CSaverApp first;
        first.InitInstance({"velmora", "/x"});
    }
    // Loaded after the first start, so this copy holds VLVersion 1.20. Saving it keeps that
    // version, which is what tells the next start to leave the language alone.
    AppSettings settings = Stored();
    settings.SetText("Language", "english.lang");  // the user's later choice in the dialog
    settings.SetText("FontName", "Liberation Sans");
    settings.SaveSettings();

    CSaverApp again;
    again.InitInstance({"velmora", "/x"});
    EXPECT_EQ(Stored().GetText("Language"), "english.lang");
    EXPECT_EQ(again.Settings().GetText("FontName"), "Liberation Sans");
    EXPECT_EQ(LangTable::Instance().File(), program.File("english.lang"));

    // The same object is saved again, still with english.lang. Only the version differs, so the
    // return to german.lang below comes from the version check and overrides the user's choice.
    settings.SetText("VLVersion", "1.10");  // an earlier version last started
    settings.SaveSettings();
    CSaverApp upgraded;
    upgraded.InitInstance({"velmora", "/x"});
    EXPECT_EQ(Stored().GetText("Language"), "german.lang");
    EXPECT_EQ(Stored().GetText("VLVersion"), "1.20");
}

// A frame that --render draws speaks the saver's language.
TEST_F(StartUpFixture, RenderTakesTheLanguageFileOfTheSettings)
{
    // InitInstance is not called here: RunToolCommand has to load the settings and the language
    // file on its own. The folder holds neither map nor feed, so the test looks at the language
    // table and not at the command's status.
    AppSettings settings;
    settings.SetKeyPath(AppSettings::kKeyPath);
    settings.SetText("Language", "german.lang");
    settings.SaveSettings();
    CSaverApp app;
    std::ostringstream out, err;
    RunToolCommand({"velmora", "--render", program.File("frame.png"), "--size", "64x36"}, app, out, err);
    EXPECT_EQ(LangTable::Instance().File(), program.File("german.lang"));
    EXPECT_EQ(LangTable::Instance().Text("cdrawwnd.const.presssettings", "Press Settings"), "Drücken");
}

// A button text as read, without its mnemonic mark: "&Help", "帮助(&H)".
static QString WithoutMnemonic(QString text)
{
    // The bracketed form must go first. Once its & was removed the pattern would no longer match,
    // and "帮助(&H)" would end as "帮助(H)" instead of "帮助".
    text.remove(QRegularExpression(QStringLiteral("\\(&[^&]\\)$")));
    // An & followed by another & is passed over, so a doubled one shrinks to the single & that a
    // button displays: "A&&B" becomes "A&B".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Qt's own texts (message box buttons, the colour dialog) come in the
// language of the file the start-up chose, and the dialog's own OK, Cancel
// and Help say what Qt's standard buttons say.
TEST(StartUp, QtsOwnTextsFollowTheLanguageFile)
{
    const std::string shipped = std::string(VELMORA_SOURCE_DIR) + "/data/";
    // Pairs each standard button of Qt with the key under which the language files hold the
    // dialog's own text for it.
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* key;
    } buttons[] = {
        {QDialogButtonBox::Ok, "csavercfgdlg.bt.idok"},
        {QDialogButtonBox::Cancel, "csavercfgdlg.bt.idcancel"},
        {QDialogButtonBox::Help, "csavercfgdlg.bt.help"},
    };
    // FindFiles gives bare file names, which serve as the name in both folders and as the value of
    // the Language setting. A new language file in the data folder is therefore covered without a
    // change here.
    for (const std::string& file : platform::FindFiles(shipped, "*.lang")) {
        SCOPED_TRACE(file);
        test::RegistrySandbox registry;
        test::TempFolder program;
        std::filesystem::copy_file(shipped + file, program.File(file));
        SetMachinePath(platform::kRegSz, program.Path() + '\0');
        AppSettings settings;
        settings.SetKeyPath(AppSettings::kKeyPath);
        settings.SetText("Language", file);
        // With the current version stored, the start does not choose by locale and keeps the file
        // under test.
        settings.SetText("VLVersion", "1.20");
        settings.SaveSettings();
        {
            // The translation lasts as long as this object. The box is built after InitInstance,
            // and being declared later it is destroyed first.
            CSaverApp app;
            app.InitInstance({"velmora", "/x"});
            QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
            for (const auto& b : buttons) {
                const QString ours = QString::fromStdString(LangTable::Instance().Text(b.key));
                EXPECT_EQ(WithoutMnemonic(box.button(b.button)->text()), WithoutMnemonic(ours)) << b.key;
            }
        }
        LangTable::Instance().SetFile("");
        // A new box, made after the application object is gone, must be back to Qt's English text.
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Cancel")
            << "the translation left with the application";
    }
}

TEST(ProgramFolder, FromTheInstallersPathElseTheProgramFilesInstallation)
{
    const std::string executable = ExecutableFolder();
    struct Case {
        std::uint32_t type;
        std::string data;
        std::string folder;  // empty: the program file's folder
    };
    // The lengths are spelled out because a plain literal would stop at its first zero. A string
    // needs its terminating zero and a list its double zero, and a list gives its first entry.
    // Variables such as $HOME stay as written, and a slash is added only where none ends the path.
    // A value may take 260 bytes with its zero: 259 letters pass, 260 do not. Whatever is refused
    // leads to the executable's folder.
    const Case cases[] = {
        {platform::kRegSz, std::string("/opt/saver\0", 11), "/opt/saver/"},
        {platform::kRegSz, std::string("/opt/saver/\0", 12), "/opt/saver/"},
        {platform::kRegExpandSz, std::string("$HOME/saver\0", 12), "$HOME/saver/"},
        {platform::kRegMultiSz, std::string("/first\0/second\0\0", 16), "/first/"},
        {platform::kRegMultiSz, std::string("/first\0", 7), ""},
        {platform::kRegSz, "/no/terminating/zero", ""},
        {platform::kRegSz, std::string("\0", 1), ""},
        {platform::kRegDword, std::string("\x01\0\0\0", 4), ""},
        {platform::kRegSz, std::string(259, 'd') + '\0', "/"},  // 260 bytes: fits
        {platform::kRegSz, std::string(260, 'd') + '\0', ""},
    };
    for (const Case& c : cases) {
        // A sandbox for each case, so that no Path from the case before is left over.
        test::RegistrySandbox registry;
        SetMachinePath(c.type, c.data);
        std::string expected = c.folder.empty() ? executable : c.folder;
        // The table's "/" is only a mark for the long path, which is built here: 259 letters and
        // the added slash.
        if (c.folder == "/")
            expected = std::string(259, 'd') + "/";
        EXPECT_EQ(CSaverApp().GetProgramFolder(), expected) << c.data;
    }
    {
        // No Path value at all, as opposed to the unusable ones above.
        test::RegistrySandbox empty;
        EXPECT_EQ(CSaverApp().GetProgramFolder(), executable);
    }
    // The system hive under /etc, whatever it names, is the packaged
    // program's, not this build tree's.
    test::ScopedEnv systemHive("VELMORA_REGISTRY_DIR", std::nullopt);
    EXPECT_EQ(CSaverApp().GetProgramFolder(), executable);
}

TEST(Installer, SwitchesReportAndEndWithoutADisplay)
{
    test::RegistrySandbox registry;
    // The child is handed the sandbox's folder, so what it writes can be read back here with the
    // same registry calls.
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"VELMORA_REGISTRY_DIR", registry.Folder()}};
    // Capitals are accepted, and the trailing /s has no effect: without a display it would have
    // ended with status 1.
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "/INSTALL", "12", "/s"}, 30000, noDisplay), 0);
    platform::RegistryKey key;
    platform::RegistryValue value;
    ASSERT_EQ(platform::RegistryKey::Open(Hive::LocalMachine, "Software\\Orrindale\\ordstat", key),
              platform::kRegSuccess);
    ASSERT_EQ(key.QueryValue("6", 4, value), platform::kRegSuccess);
    // The 12 from the command line, stored as four bytes with the lowest first.
    EXPECT_EQ(value.data, std::string("\x0c\0\0\0", 4));
    // The installer switches come first: no settings were written.
    EXPECT_EQ(platform::RegistryKey::Open(Hive::CurrentUser, AppSettings::kKeyPath, key),
              platform::kRegFileNotFound);

    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "/uninstall"}, 30000, noDisplay), 0);
    ASSERT_EQ(platform::RegistryKey::Open(Hive::LocalMachine, "Software\\Orrindale\\ordstat", key),
              platform::kRegSuccess);
    ASSERT_EQ(key.QueryValue("6", 4, value), platform::kRegSuccess);
    // Uninstalling sets the value back to zero and does not delete it, so the query above still
    // succeeds.
    EXPECT_EQ(value.data, std::string(4, '\0'));
}

TEST(RunModes, WithoutAWindowNoDisplayIsNeeded)
{
    test::RegistrySandbox registry;
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"VELMORA_REGISTRY_DIR", registry.Folder()}};
    // Status 0 stands for a quiet end, 1 for a saver that finds no display and 2 for a command
    // line that is refused.
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "/x"}, 30000, noDisplay), 0);
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "/a", "55"}, 30000, noDisplay), 0);
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "/s"}, 30000, noDisplay), 1);  // one line: no display
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "--bogus"}, 30000, noDisplay), 2);
    // Refused because --render needs --size. In the next call "0x5" is a size of width 0 and
    // height 5, which is refused as well.
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "--render", "x.png"}, 30000, noDisplay), 2);
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "--render", "x.png", "--size", "0x5"}, 30000, noDisplay),
              2);
}

TEST(RunModes, HelpAndVersionNeedNoDisplayWhileTheShortSwitchesStayUnrecognised)
{
    test::RegistrySandbox registry;
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"VELMORA_REGISTRY_DIR", registry.Folder()}};
    const test::ProgramOutput version = test::RunCapturing({VelmoraProgram(), "--version"}, 30000, noDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "velmora 1.20\n");

    const test::ProgramOutput help = test::RunCapturing({VelmoraProgram(), "--help"}, 30000, noDisplay);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* word : {"/s",
                             "/c",
                             "/p ID",
                             "/l ID",
                             "/a",
                             "-root",
                             "-window-id ID",
                             "-install",
                             "-visual ID",
                             "-geometry G",
                             "-fps",
                             "-no-fps",
                             "/install [N]",
                             "/uninstall",
                             "/ajinstall",
                             "--render FILE.png --size WxH",
                             "--feed FEED",
                             "--now SECONDS",
                             "--list [FEED]",
                             "--xscreensaver-add",
                             "--xscreensaver-remove",
                             "--help",
                             "--version"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
    // One screen.
    EXPECT_LE(std::count(help.out.begin(), help.out.end(), '\n'), 24);

    // --version stands alone; a further word makes the command line wrong.
    EXPECT_EQ(test::RunProgram({VelmoraProgram(), "--version", "x"}, 30000, noDisplay), 2);
    // The host's own letters keep their meaning: an unknown switch ends at once, silently.
    for (const char* word : {"-h", "-v", "/?"}) {
        const test::ProgramOutput quiet = test::RunCapturing({VelmoraProgram(), word}, 30000, noDisplay);
        EXPECT_EQ(quiet.exitCode, 0) << word;
        // The two streams are joined so that one check covers both.
        EXPECT_EQ(quiet.out + quiet.err, "") << word;
    }
}

// The tools play nothing: the sound module, with Qt Multimedia and the audio
// libraries under it, is never loaded for them (the loader lists every
// library it opens).
TEST(RunModes, TheToolsLoadNoSoundLibraries)
{
    test::RegistrySandbox registry;
    test::TempFolder work;
    // LD_DEBUG=files makes the dynamic loader write each library it handles to standard error,
    // which is where the names are looked for below. The cache folder is moved into the test's own
    // folder.
    const std::map<std::string, std::string> environment = {{"DISPLAY", ""},
                                                             {"QT_QPA_PLATFORM", ""},
                                                             {"VELMORA_REGISTRY_DIR", registry.Folder()},
                                                             {"XDG_CACHE_HOME", work.Path()},
                                                             {"LD_DEBUG", "files"}};
    const std::string feed = work.File("feed.xml");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a tool reads it.
    std::ofstream(feed) << "<rss><channel><title>t</title></channel></rss>\n";
    const std::vector<std::vector<std::string>> tools = {
        {VelmoraProgram(), "--version"},
        {VelmoraProgram(), "--help"},
        {VelmoraProgram(), "--list", feed},
        {VelmoraProgram(), "--render", work.File("frame.png"), "--size", "64x48"},
    };
    for (const std::vector<std::string>& tool : tools) {
        const test::ProgramOutput run = test::RunCapturing(tool, 60000, environment);
        EXPECT_EQ(run.exitCode, 0) << tool[1];
        // Guards the checks that follow: if the loader had printed nothing, the sound libraries
        // would be missing from the output too and the test would pass without proof.
        EXPECT_NE(run.err.find("libQt6Core"), std::string::npos) << tool[1] << ": the loader listed nothing";
        // Parts of names, so that any version suffix of a library is found as well.
        for (const char* library : {"libvelmora-sound", "libQt6Multimedia", "libpulse"})
            EXPECT_EQ(run.err.find(library), std::string::npos) << tool[1] << " loaded " << library;
    }
}
