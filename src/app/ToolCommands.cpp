#include "app/ToolCommands.h"

#include <string_view>

#include "app/CSaverApp.h"
#include "app/RenderOptions.h"
#include "quake/FeedListCommand.h"
#include "saver/RenderCommand.h"

namespace velmora {

namespace {

constexpr int kBadArguments = 2;

struct ToolContext {
    CSaverApp& app;
    std::ostream& out;
    std::ostream& err;
};

int ListCommand(const std::vector<std::string>& words, ToolContext& tool)
{
    return RunFeedListCommand(words, tool.app.Settings(), tool.app.GetProgramFolder(), tool.out, tool.err);
}

int RenderCommand(const std::vector<std::string>& words, ToolContext& tool)
{
    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(words, options, error)) {
        tool.err << "velmora --render: " << error << '\n';
        return kBadArguments;
    }
    return RunRenderCommand(options, tool.app.Settings(), tool.app.GetProgramFolder(), tool.err);
}

struct ToolCommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& words, ToolContext& tool);
};

constexpr ToolCommand kToolCommands[] = {
    {"--list", ListCommand},
    {"--render", RenderCommand},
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
        app.LoadStoredSettings();
        ToolContext tool{app, out, err};
        return command.run(std::vector<std::string>(argv.begin() + 2, argv.end()), tool);
    }
    err << "velmora: unknown option " << argv[1] << " (the options are --list and --render)\n";
    return kBadArguments;
}

}  // namespace velmora
