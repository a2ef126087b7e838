/*
 * Checks how command lines are turned into a run mode with a window handle, how separate arguments
 * are joined back into one line, and how installer switches are read. The parsing tests are
 * tables: a row holds an input and the results expected for it, and the input is printed when a
 * row fails. The last test feeds the request read from the arguments into the notice and compares
 * the whole text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/InstallerSwitches.h"
#include "support/ScopedEnv.h"

using namespace velmora;

TEST(CommandLine, RunModesAndHandles)
{
    struct Case {
        const char* line;
        RunMode mode;
        std::int32_t handle;
    };
    // The first letter after the optional slash or dash picks the mode in either case, so "/save"
    // runs as /s. A handle may follow directly or after any mix of blanks and colons; in "/preview
    // 321" another letter follows the p, so the handle stays 0. An unterminated quote takes the
    // rest of the line as the path, which leaves no switch and gives Configure.
    const Case cases[] = {
        {"velmora", RunMode::Configure, 0},
        {"\"/opt/my saver/velmora\"", RunMode::Configure, 0},
        {"\"/opt/my saver/velmora\"   ", RunMode::Configure, 0},
        {"velmora /c", RunMode::Configure, 0},
        {"velmora /c:321", RunMode::Configure, 321},
        {"velmora /s", RunMode::FullScreen, 0},
        {"velmora -S", RunMode::FullScreen, 0},
        {"velmora s", RunMode::FullScreen, 0},
        {"velmora /save", RunMode::FullScreen, 0},
        {"velmora /p 321", RunMode::Preview, 321},
        {"velmora /p:321", RunMode::Preview, 321},
        {"velmora -P321", RunMode::Preview, 321},
        {"velmora /l:321", RunMode::Preview, 321},
        {"velmora /p : :  4194305", RunMode::Preview, 4194305},
        {"velmora /preview 321", RunMode::Preview, 0},
        {"velmora /p", RunMode::Preview, 0},
        {"velmora /a 55", RunMode::ChangePassword, 55},
        {"velmora /x", RunMode::Unrecognised, 0},
        {"velmora /", RunMode::Unrecognised, 0},
        {"velmora /install 12", RunMode::Unrecognised, 0},
        {"\"/opt/my saver/velmora\" /p 7", RunMode::Preview, 7},
        {"\"unterminated /s", RunMode::Configure, 0},
        // Unquoted, the path is cut at its first space: "Saver/..." then reads as /s.
        {"/opt/My Saver/velmora /p 5", RunMode::FullScreen, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a parser that left the handle unwritten would fail
        // the rows expecting 0 too.
        std::int32_t handle = -99;
        EXPECT_EQ(ParseCommandLine(c.line, handle), c.mode) << c.line;
        EXPECT_EQ(handle, c.handle) << c.line;
    }
}

TEST(CommandLine, JoinsTheArgumentsLikeOneLine)
{
    // The path holding a blank is quoted, which lets ParseCommandLine tell it from the switches.
    EXPECT_EQ(JoinCommandLine({"/opt/my saver/velmora", "/p", "12"}), "\"/opt/my saver/velmora\" /p 12");
    EXPECT_EQ(JoinCommandLine({"velmora"}), "velmora");
    // Unlike JoinCommandLine, this drops the first element, the program itself.
    EXPECT_EQ(JoinArguments({"velmora", "/install", "12"}), "/install 12");
    EXPECT_EQ(JoinArguments({"velmora"}), "");
}

TEST(InstallerSwitches, SwitchAndDistributor)
{
    struct Case {
        const char* arguments;
        InstallerSwitch which;
        int distributor;
    };
    // A distributor that is missing, zero, negative or not set off from the switch falls back to
    // 1, while 99999999999 is held at 2147483647, the largest 32-bit int. The other switches give
    // 0. The switch may come after another one, as in "/s /install 4", but needs its slash.
    const Case cases[] = {
        {"/INSTALL 12", InstallerSwitch::Install, 12},
        {"/install:12", InstallerSwitch::Install, 12},
        {"/install", InstallerSwitch::Install, 1},
        {"/install7", InstallerSwitch::Install, 1},
        {"/install -3", InstallerSwitch::Install, 1},
        {"/install 0", InstallerSwitch::Install, 1},
        {"/s /install 4", InstallerSwitch::Install, 4},
        {"/install 99999999999", InstallerSwitch::Install, 2147483647},
        {"/UnInstall", InstallerSwitch::Uninstall, 0},
        {"/ajinstall", InstallerSwitch::AjInstall, 0},
        {"/s", InstallerSwitch::None, 0},
        {"install 5", InstallerSwitch::None, 0},
        {"", InstallerSwitch::None, 0},
    };
    for (const Case& c : cases) {
        const InstallerRequest request = ReadInstallerSwitch(c.arguments);
        EXPECT_EQ(request.which, c.which) << c.arguments;
        EXPECT_EQ(request.distributor, c.distributor) << c.arguments;
    }
}

// The packaged program's switches change nothing: one line says what each
// would have done and leaves it to the package manager.
TEST(InstallerSwitches, ThePackagedProgramSaysWhatEachWouldDo)
{
    const std::string hive = "/etc/velmora/HKEY_LOCAL_MACHINE.reg";
    const std::string tail = "; the package manager installs and removes this copy, so nothing was changed";
    struct Case {
        const char* arguments;
        std::string line;
    };
    const Case cases[] = {
        {"/install 12",
         "velmora: /install would record distributor 12 in " + hive + " and report the installation" + tail},
        {"/uninstall",
         "velmora: /uninstall would clear the distributor in " + hive + " and report the removal" + tail},
        {"/ajinstall", "velmora: /ajinstall would report the installation again" + tail},
        {"/s", ""},
    };
    // The expected lines name the hive under /etc/velmora, so a registry folder set in the
    // tester's environment must not show through.
    test::ScopedEnv systemHive("VELMORA_REGISTRY_DIR", std::nullopt);
    for (const Case& c : cases)
        EXPECT_EQ(PackagedProgramNotice(ReadInstallerSwitch(c.arguments)), c.line) << c.arguments;
}
