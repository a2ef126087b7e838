/*
 * Splits a band's text into pieces marked as kept or free to shorten, and gathers the same text
 * unbroken beside them. The factories choose the cuts by byte positions in the std::string and
 * hand the parts to Add in reading order, so the pieces joined in order are the whole line.
 */
#include "view/BandLine.h"

#include <cctype>

#include "platform/gui/DisplayText.h"

namespace velmora {

namespace {

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The length of the magnitude that opens a title ("M 4.6", "M5,2"), 0 without one.
size_t LeadingMagnitude(const std::string& title)
{
    if (title.compare(0, 1, "M") != 0)
        return 0;
    size_t at = title.compare(1, 1, " ") == 0 ? 2 : 1;
    const size_t digits = at;
    while (at < title.size() && IsDigit(title[at]))
        ++at;
    if (at == digits)
        return 0;
    // A separator counts only with a digit after it: "M 4.6" gives 5, while "M 5. North" stops
    // behind the 5 and gives 3.
    if (at + 1 < title.size() && (title[at] == '.' || title[at] == ',') && IsDigit(title[at + 1])) {
        ++at;
        while (at < title.size() && IsDigit(title[at]))
            ++at;
    }
    return at;
}

}  // namespace

BandLine::BandLine(const std::string& text)
{
    Add(text, false);
}

BandLine BandLine::Dated(const std::string& text, const std::string& date)
{
    const size_t at = date.empty() ? std::string::npos : text.rfind(date);
    if (at == std::string::npos)
        return BandLine(text);
    BandLine line;
    line.Add(text.substr(0, at), false);
    line.Add(date, true);
    line.Add(text.substr(at + date.size()), false);
    return line;
}

BandLine BandLine::OfEvent(const std::string& lead, const std::string& title, const std::string& stamp)
{
    const size_t magnitude = LeadingMagnitude(title);
    BandLine line;
    line.Add(lead + title.substr(0, magnitude), true);
    line.Add(title.substr(magnitude), false);
    line.Add(stamp, true);
    return line;
}

void BandLine::Add(const std::string& text, bool kept)
{
    text_ += text;
    // An empty part, such as the text after a date that ends the line, adds no piece.
    if (!text.empty())
        pieces_.push_back({platform::ToDisplayText(text), kept});
}

}  // namespace velmora
