#include <QApplication>
#include <QTimer>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CSaverApp.h"
#include "app/HostedSwitch.h"
#include "app/QtMessages.h"
#include "app/ToolCommands.h"
#include "platform/ProcessEnd.h"
#include "platform/RuntimeFolder.h"
#include "platform/gui/NativeWindow.h"
#include "platform/gui/SessionBusCheck.h"
#include "resources/ProgramIcon.h"

// velmora [/s | /p ID | /c | /a | /install N | /uninstall | /ajinstall]
// velmora -root | -window-id ID     (as XScreenSaver starts it)
// velmora --list ... | --render ... | --help | --version
int main(int argc, char** argv)
{
    velmora::RouteQtMessages();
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
        if (const std::string problem = velmora::platform::DisplayProblem(); !problem.empty()) {
            std::cerr << "velmora: " << problem << "\n";
            return 1;
        }
        // Sound server and session bus: where the user's session keeps them.
        velmora::platform::FindUserRuntimeFolder();
        // Before any other thread starts: the environment is settled above.
        app.DecodeMapAhead(args);
        velmora::platform::SkipSilentSessionBus(std::chrono::seconds(2));
        // An X11 program whatever the session: under Wayland through Xwayland.
        // Qt sees none of our arguments, which are not its options.
        static int qtArgc = 3;
        static char platformOption[] = "-platform", xcb[] = "xcb";
        static char* qtArgv[] = {argv[0], platformOption, xcb, nullptr};
        gui = std::make_unique<QApplication>(qtArgc, qtArgv);
        gui->setWindowIcon(velmora::ProgramIcon());
        // The start is over once an event loop runs, the dialog's or the saver's.
        QTimer::singleShot(0, gui.get(), [] { velmora::QtMessagesEventLoopRunning(); });
    }
    if (!app.InitInstance(args))
        return 0;
    return gui ? gui->exec() : 0;
}
