#include "app/ToolCommands.h"

#include <string_view>

#include "app/CSaverApp.h"
#include "app/FeedListCommand.h"
#include "app/RenderCommand.h"
#include "app/ToolOptions.h"

namespace velmora {

namespace {

constexpr int kBadArguments = 2;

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

struct ToolCommand {
    std::string_view name;
    Tool tool;
    int (*run)(const ToolOptions& options, ToolContext& tool);
};

constexpr ToolCommand kToolCommands[] = {
    {"--list", Tool::List, ListCommand},
    {"--render", Tool::Render, RenderCommand},
};

}  // namespace

bool IsToolCommand(const std::vector<std::string>& argv)
{
    return argv.size() >= 2 && argv[1].starts_with("--");
}

int RunToolCommand(const std::vector<std::string>& argv, CSaverApp& app, std::ostream& out, std::ostream& err)
{
    for (const ToolCommand& command : kToolCommands) {
        if (argv[1] != command.name)
            continue;
        ToolOptions options;
        std::string error;
        if (!ParseToolOptions(command.tool, std::vector<std::string>(argv.begin() + 2, argv.end()), options,
                              error)) {
            err << "velmora " << command.name << ": " << error << '\n';
            return kBadArguments;
        }
        app.LoadStoredSettings();
        ToolContext tool{app, out, err};
        return command.run(options, tool);
    }
    err << "velmora: unknown option " << argv[1] << " (the options are --list and --render)\n";
    return kBadArguments;
}

}  // namespace velmora
