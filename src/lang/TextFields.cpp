/*
 * Fills named fields in a single pass. Each round copies the stretch before a brace pair, then the
 * field's value or the untouched pair, and goes on behind the closing brace.
 */
#include "lang/TextFields.h"

namespace velmora {

std::string FillFields(std::string_view text, std::initializer_list<TextField> fields)
{
    std::string filled;
    filled.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        // Without an opening brace, npos is handed on and the rest is copied as it is.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) {
            filled.append(text.substr(at));
            break;
        }
        // The innermost brace before the closing one, so that each character is looked at once.
        open = text.rfind('{', close);
        // With n = 5, "{a {n}" gives "{a 5": the outer brace is plain text.
        filled.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const TextField* field = nullptr;
        // Runs to the end, so of two fields with one name the later counts.
        for (const TextField& candidate : fields) {
            if (candidate.first == name)
                field = &candidate;
        }
        filled.append(field ? field->second : text.substr(open, close + 1 - open));
        at = close + 1;
    }
    return filled;
}

}  // namespace velmora
