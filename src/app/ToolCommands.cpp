/*
 * Runs the command-line tools whose names start with two dashes. RunToolCommand looks the first
 * argument up in kToolCommands, has ParseToolOptions read the words after it, prepares the app as
 * far as the row asks, and calls the row's function with the options and a ToolContext. Those
 * functions share one signature so that the table can hold them, and their return value becomes
 * the exit status. IsToolCommand must have said yes first, because RunToolCommand reads argv[1]
 * unchecked.
 */
#include "app/ToolCommands.h"

#include <string_view>

#include "app/CSaverApp.h"
#include "app/FeedListCommand.h"
#include "app/RenderCommand.h"
#include "app/ToolOptions.h"
#include "app/XScreenSaverListCommand.h"
#include "settings/Product.h"

namespace velmora {

namespace {

// Holds references only, so it must not outlive the call it is built for.
struct ToolContext {
    CSaverApp& app;
    std::ostream& out;
    std::ostream& err;
};

int ListCommand(const ToolOptions& options, ToolContext& tool)
{
    return RunFeedListCommand(options, tool.app.Settings(), tool.app.GetProgramFolder(), tool.out, tool.err);
}

int RenderCommand(const ToolOptions& options, ToolContext& tool)
{
    return RunRenderCommand(options, tool.app.Settings(), tool.app.GetProgramFolder(), tool.err);
}

// Kept by hand apart from kToolCommands: a new tool needs its row there and its lines here.
constexpr char kUsage[] =
    "Usage: velmora [SWITCH | OPTION]\n"
    "A screensaver that shows the world's recent earthquakes on a map (X11).\n"
    "\n"
    "Switches (the leading / or - may be left out; only the first letter counts):\n"
    "  /s               run full screen\n"
    "  /c               open the settings dialog (also without any switch)\n"
    "  /p ID, /l ID     draw the preview placeholder into the X11 window ID\n"
    "  /a               change the password: the session's locker owns it, so nothing\n"
    "As XScreenSaver starts it (one or two dashes, in any mix):\n"
    "  -root            draw into $XSCREENSAVER_WINDOW, else into the root window\n"
    "  -window-id ID    draw into the X11 window ID (decimal or 0x...); wins over -root\n"
    "  -install, -visual ID, -geometry G, -fps, -no-fps   accepted and ignored\n"
    "Installers:\n"
    "  /install [N], /uninstall, /ajinstall   report to the statistics host, if set\n"
    "Options:\n"
    "  --render FILE.png --size WxH [--feed FEED] [--now SECONDS]\n"
    "                   draw one frame of the saver into a PNG picture\n"
    "  --list [FEED] [--now SECONDS]\n"
    "                   print the earthquakes the saver would show\n"
    "  --xscreensaver-add, --xscreensaver-remove\n"
    "                   Velmora on or off XScreenSaver's list in ~/.xscreensaver\n"
    "  --help, --version   show this help, or the version\n"
    "\n"
    "Settings: ~/.config/velmora/HKEY_CURRENT_USER.reg. See velmora(1).\n";

int XScreenSaverAddCommand(const ToolOptions&, ToolContext& tool)
{
    return RunXScreenSaverAdd(tool.out, tool.err);
}

int XScreenSaverRemoveCommand(const ToolOptions&, ToolContext& tool)
{
    return RunXScreenSaverRemove(tool.out, tool.err);
}

int HelpCommand(const ToolOptions&, ToolContext& tool)
{
    tool.out << kUsage;
    return 0;
}

int VersionCommand(const ToolOptions&, ToolContext& tool)
{
    tool.out << "velmora " << kProductVersion << '\n';
    return 0;
}

struct ToolCommand {
    std::string_view name;
    Tool tool;
    bool readsSettings;
    bool showsTexts;  // the language file's, as the saver shows them
    int (*run)(const ToolOptions& options, ToolContext& tool);
};

// Searched by name, so the order of the rows is free. The Tool value picks the word rules in
// ParseToolOptions; a row with the wrong one would have its words read by another tool's rules.
constexpr ToolCommand kToolCommands[] = {
    {"--list", Tool::List, true, false, ListCommand},
    {"--render", Tool::Render, true, true, RenderCommand},
    {"--xscreensaver-add", Tool::XScreenSaverAdd, false, false, XScreenSaverAddCommand},
    {"--xscreensaver-remove", Tool::XScreenSaverRemove, false, false, XScreenSaverRemoveCommand},
    {"--help", Tool::Help, false, false, HelpCommand},
    {"--version", Tool::Version, false, false, VersionCommand},
};

}  // namespace

bool IsToolCommand(const std::vector<std::string>& argv)
{
    // The size test comes first: without arguments there is no argv[1] to look at. A name missing
    // from the table, such as --foo, still counts as a tool here, and RunToolCommand then reports
    // it.
    return argv.size() >= 2 && argv[1].starts_with("--");
}

int RunToolCommand(const std::vector<std::string>& argv, CSaverApp& app, std::ostream& out, std::ostream& err)
{
    for (const ToolCommand& command : kToolCommands) {
        if (argv[1] != command.name)
            continue;
        ToolOptions options;
        std::string error;
        // The words are parsed before the settings are loaded, so a mistyped command ends with
        // status 2 and leaves the app untouched. With no words after the name, begin() + 2 equals
        // end() and the list is empty.
        if (!ParseToolOptions(command.tool, std::vector<std::string>(argv.begin() + 2, argv.end()), options,
                              error)) {
            err << "velmora " << command.name << ": " << error << '\n';
            return kBadArguments;
        }
        if (command.readsSettings)
            app.LoadStoredSettings();
        if (command.showsTexts)
            app.UseLanguageFile();
        ToolContext tool{app, out, err};
        return command.run(options, tool);
    }
    err << "velmora: unknown option " << argv[1] << " (see velmora --help)\n";
    return kBadArguments;
}

}  // namespace velmora
