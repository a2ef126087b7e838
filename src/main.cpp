#include <QApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CSaverApp.h"
#include "app/HostedSwitch.h"
#include "app/ToolCommands.h"
#include "platform/ProcessEnd.h"
#include "platform/gui/NativeWindow.h"
#include "resources/ProgramIcon.h"

// velmora [/s | /p ID | /c | /a | /install N | /uninstall | /ajinstall]
// velmora -root | -window-id ID     (as XScreenSaver starts it)
// velmora --list ... | --render ...
int main(int argc, char** argv)
{
    // The program keeps no log: standard error carries our own one-line
    // messages only, never Qt's diagnostics.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // A host may end the saver at any moment, even while it starts.
    velmora::platform::EndOnTerminationSignals();
    const std::vector<std::string> args(argv, argv + argc);
    velmora::CSaverApp& app = velmora::CSaverApp::Instance();
    const velmora::HostedRequest hosted = velmora::ReadHostedSwitch(args);
    if (hosted.which == velmora::HostedSwitch::Bad) {
        std::cerr << "velmora: " << hosted.error << "\n";
        return 2;
    }
    if (hosted.which == velmora::HostedSwitch::None && velmora::IsToolCommand(args))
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
