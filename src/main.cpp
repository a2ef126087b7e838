#include <QApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CSaverApp.h"
#include "app/ToolCommands.h"
#include "platform/NativeWindow.h"
#include "resources/ProgramIcon.h"

// velmora [/s | /p ID | /c | /a | /install N | /uninstall | /ajinstall]
// velmora --list ... | --render ...
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, argv + argc);
    velmora::CSaverApp& app = velmora::CSaverApp::Instance();
    if (velmora::IsToolCommand(args))
        return velmora::RunToolCommand(args, app, std::cout, std::cerr);

    // Only the modes with a window need a display; the others run anywhere.
    std::unique_ptr<QApplication> gui;
    if (velmora::CSaverApp::NeedsDisplay(args)) {
        if (!velmora::platform::DisplayAvailable()) {
            std::cerr << "velmora: no display to show a window on (is DISPLAY set?)\n";
            return 1;
        }
        gui = std::make_unique<QApplication>(argc, argv);
        gui->setWindowIcon(velmora::ProgramIcon());
    }
    if (!app.InitInstance(args))
        return 0;
    return gui ? gui->exec() : 0;
}
