/*
 * Turns the words of a render command into a filled RenderOptions, or into one line saying why
 * they cannot be used. ParseRenderOptions walks the words once and stops at the first bad one,
 * with ReadSize and ReadNumber turning values into numbers. What is required is checked only after
 * the walk, so the file and the options may come in any order.
 */
#include "app/RenderOptions.h"

#include <charconv>

namespace velmora {

namespace {

template <typename Number>
bool ReadNumber(std::string_view text, Number& number)
{
    // from_chars skips no white space and takes no plus sign, and stopping early counts as
    // failure: "12a" leaves end at the a and is refused.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    return status == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    return ReadNumber(std::string_view(text).substr(0, x), width) &&
           ReadNumber(std::string_view(text).substr(x + 1), height) && width >= 1 && height >= 1 &&
           width <= kMaxRenderSide && height <= kMaxRenderSide;
}

}  // namespace

bool ParseRenderOptions(const std::vector<std::string>& words, RenderOptions& options, std::string& error)
{
    options = {};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (word == "--size" || word == "--feed" || word == "--now") {
            if (!hasValue) {
                error = word + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like, and stepping past it keeps the loop
            // from reading it as the file.
            const std::string& value = words[++i];
            if (word == "--size" && !ReadSize(value, options.width, options.height)) {
                error =
                    "--size takes WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxRenderSide) + ": " + value;
                return false;
            }
            if (word == "--feed")
                options.feed = value;
            if (word == "--now") {
                std::int64_t seconds = 0;
                if (!ReadNumber(value, seconds)) {
                    error = "--now takes whole seconds since 1970: " + value;
                    return false;
                }
                options.now = seconds;
            }
        } else if (options.file.empty() && !word.starts_with("--")) {
            options.file = word;
        } else {
            error = "unexpected word: " + word;
            return false;
        }
    }
    // Width is still 0 only when no --size was read, since ReadSize accepts nothing below 1.
    if (options.file.empty() || options.width == 0) {
        error = "usage: velmora --render FILE.png --size WxH [--feed FEED] [--now SECONDS]";
        return false;
    }
    return true;
}

}  // namespace velmora
