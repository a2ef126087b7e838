// The configuration dialog as a person walks it with the keyboard alone:
// `velmora /c` on its own X server under a window manager, keys from the X
// test extension, links and the manual opened by a stand-in for xdg-open.
#include <gtest/gtest.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DialogOnX.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kUserHive =
    test::UserHive({{"VLVersion", "1.20"}, {"ShowSplash", "0"}, {"OnlineStatusDetection", "0"}});

// The values of a hive file, by name.
std::map<std::string, std::string> Values(const std::string& hive)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(hive);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find("\"=");
        if (line.starts_with("\"") && equals != std::string::npos)
            values[line.substr(1, equals - 1)] = line.substr(equals + 2);
    }
    return values;
}

class ConfigKeyboardWalk : public test::DialogOnX {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.Running());
        PrepareProgram({"english.lang", "velmora.conf", "manual_en.html"}, kUserHive);
        // What the desktop is asked to open lands in a log, one line each.
        opener.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> " + opener.File("opened") + "\n");
        fs::permissions(opener.File("xdg-open"), fs::perms::owner_all);
        windowManager = std::make_unique<test::ChildProcess>(std::vector<std::string>{"openbox"}, Display());
        // The window manager announces itself before its event loop runs, and
        // requests that reach it in between can wait there until some later
        // event wakes it: a new window then stays unmapped. It is ready once it
        // answers a request, asked again until it does.
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                X({"xdotool", "set_num_desktops", "1"});
                return X({"sh", "-c", "xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q '= 1$'"}) == 0;
            },
            20s, 200ms));
    }

    // Runs the dialog, waits for it to have the focus, types the keys one
    // after another and waits for the program to end.
    bool RunDialog(const std::vector<std::string>& keys)
    {
        const std::unique_ptr<test::ChildProcess> dialog =
            StartProgram({"/c"}, {{"PATH", opener.Path() + ":" + std::getenv("PATH")}});
        // Keys go where the X input focus is: give it to the dialog directly
        // and wait until it is there (the window manager's activation of a new
        // window may come late or not at all).
        if (!FocusDialog(true))
            return false;
        for (const std::string& key : keys) {
            if (X({"xdotool", "key", "--clearmodifiers", key}) != 0)
                return false;
            std::this_thread::sleep_for(400ms);  // a person's pace, and time for a loaded machine to react
        }
        return dialog->WaitForExit(test::kEventLimitMs) && dialog->ExitCode() == 0;
    }

    std::vector<std::string> Opened() const
    {
        std::vector<std::string> lines;
        std::istringstream log(opener.Read("opened"));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    test::TempFolder opener;
    std::unique_ptr<test::ChildProcess> windowManager;
};

TEST_F(ConfigKeyboardWalk, OneChangeOnEveryPageByKeysAloneAndOkSavesExactlyThose)
{
    // Enter on a closed list is OK: every setting is written as the dialog holds it.
    ASSERT_TRUE(RunDialog({"ctrl+Tab", "Return"}));
    const std::map<std::string, std::string> before = Values(registry.ReadHive(platform::Hive::CurrentUser));
    ASSERT_EQ(before.count("ShowDelay"), 1u);
    ASSERT_EQ(before.find("ShowDelay")->second, "\"5\"");

    ASSERT_TRUE(RunDialog({
        "Return",                 // About: the maker's link, where the focus opens
        "F1",                     // the manual
        "ctrl+Prior",             // round to Connection, on its first list
        "Down",                   // online status: the next entry
        "ctrl+shift+Tab",         // Events
        "alt+s", "ctrl+a", "7",   // the event base size, by its label's mnemonic
        "ctrl+Prior",             // Map, on its list
        "Down",                   // the next map
        "ctrl+shift+Tab",         // Settings, on the delay list
        "Down",                   // the next delay
        "ctrl+Tab", "ctrl+Next",  // Map, Events again, where the focus was
        "Return",                 // OK
    }));
    const std::map<std::string, std::string> after = Values(registry.ReadHive(platform::Hive::CurrentUser));

    const std::map<std::string, std::string> changed = {
        {"OnlineStatusDetection", "\"1\""},
        {"EventBaseSize", "\"7\""},
        {"MapName", "\"1\""},
        {"ShowDelay", "\"6\""},
    };
    for (const auto& [name, value] : after) {
        const auto expected = changed.find(name);
        const auto earlier = before.find(name);
        ASSERT_NE(earlier, before.end()) << name << " is new";
        EXPECT_EQ(value, expected != changed.end() ? expected->second : earlier->second) << name;
    }
    EXPECT_EQ(after.size(), before.size());
    // The opener runs on its own, and may write its line a moment later.
    EXPECT_TRUE(test::WaitUntil([&] { return Opened().size() >= 2; }, test::kEventLimit));
    const std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://orrindale.example/velmora/");
    EXPECT_EQ(opened[1], "file://" + program.File("manual_en.html"));
}

// A desktop without xdg-open: F1 and the maker's link each show, in a message
// over the dialog, what they would have opened.
TEST_F(ConfigKeyboardWalk, WithoutAnOpenerTheManualAndTheLinkAreShown)
{
    const test::TempFolder noOpener;
    const std::unique_ptr<test::ChildProcess> dialog =
        StartProgram({"/c"}, {{"PATH", noOpener.Path()}, {"BROWSER", ""}, {"DEFAULT_BROWSER", ""}});
    ASSERT_TRUE(FocusDialog(true));
    const auto windowsNamedAsTheDialog = [&] {
        return test::RunCapturing({"xdotool", "search", "--onlyvisible", "--name", kDialogTitle}, 20000,
                                  Display())
            .out;
    };
    const std::string alone = windowsNamedAsTheDialog();
    for (const char* key : {"F1", "Return"}) {  // the manual; the link, where the focus opens
        SCOPED_TRACE(key);
        ASSERT_EQ(X({"xdotool", "key", "--clearmodifiers", key}), 0);
        // The message is a second window of the dialog's name.
        EXPECT_TRUE(test::WaitUntil([&] { return windowsNamedAsTheDialog().size() > alone.size(); },
                                    test::kEventLimit, 100ms));
        // Its OK closes it; the dialog has the focus again.
        ASSERT_EQ(X({"xdotool", "key", "--clearmodifiers", "Return"}), 0);
        EXPECT_TRUE(
            test::WaitUntil([&] { return windowsNamedAsTheDialog() == alone; }, test::kEventLimit, 100ms));
        ASSERT_TRUE(FocusDialog(false));
    }
    ASSERT_EQ(X({"xdotool", "key", "--clearmodifiers", "Escape"}), 0);
    ASSERT_TRUE(dialog->WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(dialog->ExitCode(), 0);
}

}  // namespace
}  // namespace velmora
