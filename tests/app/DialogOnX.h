#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"

namespace velmora::test {

// `velmora /c` on its own X server, with its own registry and a program folder
// of files copied from the build.
class DialogOnX : public testing::Test {
protected:
    static constexpr char kDialogTitle[] = "^Velmora v1.20$";

    // Copies these files of the build into the program folder, names it in the
    // machine's hive and writes the user's hive.
    void PrepareProgram(std::initializer_list<const char*> files, const std::string& userHive)
    {
        for (const char* name : files)
            std::filesystem::copy_file(std::filesystem::path(VELMORA_BINARY_DIR) / name, program.File(name));
        registry.SetProgramFolder(program.Path());
        registry.WriteHive(platform::Hive::CurrentUser, userHive);
    }

    std::map<std::string, std::string> Display() const { return {{"DISPLAY", xvfb.Display()}}; }

    int X(const std::vector<std::string>& command) const { return RunProgram(command, 20000, Display()); }

    // The program with these arguments on the X server, and more environment variables.
    std::unique_ptr<ChildProcess> StartProgram(const std::vector<std::string>& arguments,
                                               const std::map<std::string, std::string>& env = {}) const
    {
        std::vector<std::string> argv{VelmoraProgram()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::map<std::string, std::string> environment = Display();
        environment["QT_QPA_PLATFORM"] = "xcb";
        environment.insert(env.begin(), env.end());
        return std::make_unique<ChildProcess>(argv, environment);
    }

    // Gives the X input focus to the dialog and waits until it is there;
    // waitForTheDialog: until the dialog shows first.
    bool FocusDialog(bool waitForTheDialog) const
    {
        std::vector<std::string> command{"xdotool", "search"};
        if (waitForTheDialog)
            command.push_back("--sync");
        command.insert(command.end(), {"--onlyvisible", "--name", kDialogTitle, "windowfocus", "--sync"});
        return X(command) == 0;
    }

    XvfbServer xvfb{1024, 768};
    RegistrySandbox registry;
    TempFolder program;
};

}  // namespace velmora::test
