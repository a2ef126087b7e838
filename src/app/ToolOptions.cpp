/*
 * Reads the words after a tool's name into ToolOptions, under rules that differ by tool.
 * ParseToolOptions takes the tool's row from kSyntax, then walks the words: a known option goes
 * with its value to ReadOption, one other word becomes the path, and anything else ends the parse
 * with a reason. Missing parts are looked for after the walk, so the path and the options may come
 * in any order.
 */
#include "app/ToolOptions.h"

#include <string_view>

#include "settings/NumberText.h"

namespace velmora {

namespace {

struct ToolSyntax {
    const char* usage;
    bool takesWords;
    bool takesSizeAndFeed;  // --size and --feed
    bool needsPathAndSize;
};

// In the order of Tool.
constexpr ToolSyntax kSyntax[] = {
    {"usage: velmora --list [FEED] [--now SECONDS]", true, false, false},
    {"usage: velmora --render FILE.png --size WxH [--feed FEED] [--now SECONDS]", true, true, true},
    {"usage: velmora --xscreensaver-add", false, false, false},
    {"usage: velmora --xscreensaver-remove", false, false, false},
    {"usage: velmora --help", false, false, false},
    {"usage: velmora --version", false, false, false},
};

bool ReadSide(std::string_view text, int& side)
{
    int64_t number = 0;
    // The range is checked while the number still has 64 bits, so the cast to int below loses
    // nothing: 16384 fits, 16385 is refused.
    if (!ReadWholeNumber(text, number) || number < 1 || number > kMaxRenderSide)
        return false;
    side = static_cast<int>(number);
    return true;
}

bool ReadSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    return x != std::string::npos && ReadSide(std::string_view(text).substr(0, x), width) &&
           ReadSide(std::string_view(text).substr(x + 1), height);
}

// One option with its value; false with the reason in `error`.
bool ReadOption(const std::string& option, const std::string& value, ToolOptions& options, std::string& error)
{
    if (option == "--size" && !ReadSize(value, options.width, options.height)) {
        error = "--size takes WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxRenderSide) + ": " + value;
        return false;
    }
    if (option == "--feed")
        options.feed = value;
    if (option == "--now") {
        std::int64_t seconds = 0;
        if (!ReadWholeNumber(value, seconds) || seconds < 0) {
            error = "--now takes whole seconds since 1970: " + value;
            return false;
        }
        options.now = seconds;
    }
    return true;
}

}  // namespace

bool ParseToolOptions(Tool tool, const std::vector<std::string>& words, ToolOptions& options,
                      std::string& error)
{
    // The enum value is the index, so a new Tool needs its row at the same place in kSyntax.
    const ToolSyntax& syntax = kSyntax[static_cast<int>(tool)];
    options = {};
    if (!syntax.takesWords && !words.empty()) {
        error = syntax.usage;
        return false;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // --now needs no flag of its own, because tools that take no words have returned above.
        const bool known =
            word == "--now" || (syntax.takesSizeAndFeed && (word == "--size" || word == "--feed"));
        if (known) {
            if (i + 1 == words.size()) {
                error = word + " needs a value";
                return false;
            }
            // Steps onto the value so that the loop goes on after it; a value starting with -- is
            // taken as it stands.
            if (!ReadOption(word, words[++i], options, error))
                return false;
        } else if (word.starts_with("--") || !options.path.empty()) {
            error = "unexpected word: " + word;
            return false;
        } else {
            options.path = word;
        }
    }
    // A width of 0 means no --size was read, as ReadSide accepts nothing below 1.
    if (syntax.needsPathAndSize && (options.path.empty() || options.width == 0)) {
        error = syntax.usage;
        return false;
    }
    return true;
}

}  // namespace velmora
