#pragma once

#include <QString>

#include <string>
#include <vector>

namespace velmora {

// A band's line in pieces, as it is fitted to its band: the kept pieces (an
// event's magnitude, a date) stay whole, the others may be shortened.
class BandLine {
public:
    struct Piece {
        QString text;
        bool kept = false;
    };

    BandLine() = default;
    // None of it kept.
    explicit BandLine(const std::string& text);
    // The last occurrence of `date` in text kept; none of it when the date is empty or absent.
    static BandLine Dated(const std::string& text, const std::string& date);
    // An event's line, `lead` (the kind's prefix and a space), title and
    // time stamp: the lead and the title's leading magnitude ("M 4.6") kept,
    // the rest of the title, its place, not, the stamp kept.
    static BandLine OfEvent(const std::string& lead, const std::string& title, const std::string& stamp);

    // The whole line as it was given.
    const std::string& Text() const { return text_; }
    const std::vector<Piece>& Pieces() const { return pieces_; }

private:
    void Add(const std::string& text, bool kept);

    std::string text_;
    std::vector<Piece> pieces_;
};

}  // namespace velmora
