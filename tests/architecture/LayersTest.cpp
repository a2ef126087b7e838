#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Folders of src/ form layers that depend one way only (docs/architecture.md).
// Every include of a project header names its folder; this test reads them
// all and fails on any edge the table below does not allow.

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

// For each folder, the folders its files may include (its own always).
const std::map<std::string, Folders>& AllowedEdges()
{
    static const std::map<std::string, Folders> edges = {
        {"platform", {}},
        {"settings", {"platform"}},
        {"lang", {"platform", "settings"}},
        {"net", {"platform", "settings"}},
        {"map", {"platform", "settings"}},
        {"quake", {"platform", "settings", "net", "map"}},
        {"services", {"platform", "settings", "net"}},
        {"platform/gui", {"platform"}},
        {"platform/gui/sound", {"platform", "platform/gui"}},  // the sound module
        {"resources", {"platform", "platform/gui"}},
        {"controls", {"platform", "platform/gui", "settings", "lang", "resources"}},
        {"view", {"platform", "platform/gui", "settings", "lang", "map", "quake"}},
        {"saver",
         {"platform", "platform/gui", "settings", "lang", "net", "map", "quake", "services", "resources",
          "controls", "view"}},
        {"config",
         {"platform", "platform/gui", "settings", "lang", "net", "map", "quake", "services", "resources",
          "controls"}},
        {"app",
         {"platform", "platform/gui", "settings", "lang", "net", "map", "quake", "services", "resources",
          "controls", "view", "saver", "config"}},
        {"", {"platform", "platform/gui", "resources", "app"}},  // main.cpp
    };
    return edges;
}

struct Include {
    std::string file;  // relative to src/
    int line;
    std::string target;  // the included header, relative to src/
};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The header of a line `#include "folder/Header.h"`, else the empty text.
std::string IncludedHeader(const std::string& line)
{
    constexpr std::string_view directive = "#include \"";
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, directive.size(), directive) != 0)
        return {};
    const std::size_t open = start + directive.size();
    const std::size_t close = line.find('"', open);
    return close == std::string::npos ? std::string() : line.substr(open, close - open);
}

std::vector<Include> ProjectIncludes(const fs::path& src)
{
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".in"))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            if (const std::string target = IncludedHeader(text); !target.empty())
                found.push_back({fs::relative(entry.path(), src).string(), number, target});
        }
    }
    return found;
}

// The edges that the table does not allow, one line each.
std::vector<std::string> Violations(const std::vector<Include>& includes)
{
    std::vector<std::string> wrong;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file);
        const std::string to = FolderOf(include.target);
        const auto allowed = AllowedEdges().find(from);
        if (allowed == AllowedEdges().end()) {
            wrong.push_back(include.file + ": folder " + from + " has no layer in the table");
            continue;
        }
        if (to != from && !allowed->second.contains(to))
            wrong.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.target +
                            " (" + from + " -> " + to + " is not allowed)");
    }
    return wrong;
}

}  // namespace

TEST(Layers, EveryIncludeBetweenFoldersRunsDownTheOrder)
{
    const std::vector<Include> includes = ProjectIncludes(fs::path(VELMORA_SOURCE_DIR) / "src");
    ASSERT_FALSE(includes.empty());
    std::string report;
    for (const std::string& line : Violations(includes))
        report += line + "\n";
    EXPECT_EQ(report, "");
}

TEST(Layers, TheTableItselfHasNoCycle)
{
    // A depth-first walk over the allowed edges: a folder met again on the
    // current path closes a cycle.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::string cycle;
    std::function<void(const std::string&, std::string)> visit = [&](const std::string& folder,
                                                                      std::string path) {
        path += folder + " -> ";
        if (state[folder] == 1)
            cycle = path;
        if (state[folder] != 0)
            return;
        state[folder] = 1;
        for (const std::string& next : AllowedEdges().at(folder))
            visit(next, path);
        state[folder] = 2;
    };
    for (const auto& [folder, unused] : AllowedEdges())
        visit(folder, "");
    EXPECT_EQ(cycle, "");
}
