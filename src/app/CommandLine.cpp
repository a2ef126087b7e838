/*
 * Reduces the program's arguments to one line of text and reads a run mode and an optional window
 * handle back out of it. JoinCommandLine quotes a program name that holds a space, which lets
 * SkipProgramName find where the name ends. ParseCommandLine then decides on a single letter.
 */
#include "app/CommandLine.h"

#include "settings/NumberText.h"

namespace velmora {

namespace {

std::size_t SkipProgramName(std::string_view line)
{
    // A quoted name without its closing quote swallows the whole line, which then reads as a start
    // without arguments.
    if (!line.empty() && line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        return close == std::string_view::npos ? line.size() : close + 1;
    }
    const std::size_t space = line.find(' ');
    return space == std::string_view::npos ? line.size() : space + 1;
}

std::size_t SkipSpacesAndColons(std::string_view line, std::size_t i)
{
    while (i < line.size() && (line[i] == ' ' || line[i] == ':'))
        ++i;
    return i;
}

}  // namespace

RunMode ParseCommandLine(std::string_view line, std::int32_t& handle)
{
    handle = 0;
    std::size_t i = SkipProgramName(line);
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i == line.size())
        return RunMode::Configure;
    // One switch character is skipped, so in "--x" the second dash is taken as the letter and the
    // mode is Unrecognised.
    if (line[i] == '-' || line[i] == '/')
        ++i;
    if (i == line.size())
        return RunMode::Unrecognised;
    const char letter = line[i];
    // For "prog /p:321" the rest is "321". The start is at most line.size(), where substr gives an
    // empty text instead of throwing.
    const std::string_view rest = line.substr(SkipSpacesAndColons(line, i + 1));
    switch (letter) {
    case 's':
    case 'S':
        return RunMode::FullScreen;
    case 'p':
    case 'P':
    case 'l':
    case 'L':
        handle = LeadingInt(rest);
        return RunMode::Preview;
    case 'c':
    case 'C':
        if (!rest.empty())
            handle = LeadingInt(rest);
        return RunMode::Configure;
    case 'a':
    case 'A':
        handle = LeadingInt(rest);
        return RunMode::ChangePassword;
    default:
        return RunMode::Unrecognised;
    }
}

bool OpensWindow(RunMode mode)
{
    return mode == RunMode::Configure || mode == RunMode::Preview || mode == RunMode::FullScreen;
}

std::string JoinArguments(const std::vector<std::string>& argv)
{
    std::string line;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

std::string JoinCommandLine(const std::vector<std::string>& argv)
{
    std::string line;
    if (!argv.empty())
        line = argv[0].find(' ') == std::string::npos ? argv[0] : '"' + argv[0] + '"';
    const std::string arguments = JoinArguments(argv);
    if (!arguments.empty())
        line += ' ' + arguments;
    return line;
}

}  // namespace velmora
