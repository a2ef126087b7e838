/*
 * Tries ever smaller renderings of a line until one measures no wider than the room. Fit lowers
 * the font a pixel at a time, then at the floor size searches for the longest common cut, then
 * falls back to the kept pieces and at last to an empty text. Widths come from the callback given
 * at construction.
 */
#include "view/BandLineFit.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// The largest n in [low, high] for which fits(n) holds, low - 1 when none
// does; fits holds for every n up to some point and for none beyond it.
template <typename Fits>
int LargestFitting(int low, int high, const Fits& fits)
{
    // With bounds 0 and 9 and a limit of 6 it tries 4, 7, 5 and 6, and returns 6.
    int best = low - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

}  // namespace

BandLineFit::BandLineFit(Measure measure, int pixelSize, int floorPixels)
    : measure_(std::move(measure)), size_(pixelSize), floor_(std::min(floorPixels, pixelSize))
{
}

BandLineFit::Fitted BandLineFit::Fit(const BandLine& line, int room) const
{
    const QString whole = Shortened(line, -1);
    for (int size = size_; size >= floor_; --size) {
        if (measure_(whole, size) <= room)
            return {whole, size};
    }
    int longest = 0;
    for (const BandLine::Piece& piece : line.Pieces()) {
        if (!piece.kept)
            longest = std::max(longest, static_cast<int>(piece.text.size()));
    }
    // The uncut line has already failed at the floor size, so the search ends one below the
    // longest piece. With no piece to shorten the upper bound is -1 and the result is -1 at once.
    const int length =
        LargestFitting(0, longest - 1, [&](int n) { return Fits(Shortened(line, n), room); });
    if (length >= 0)
        return {Shortened(line, length), floor_};
    QString kept;
    for (const BandLine::Piece& piece : line.Pieces()) {
        if (piece.kept)
            kept += piece.text;
    }
    if (Fits(kept, room))
        return {kept, floor_};
    const int end = LargestFitting(0, static_cast<int>(kept.size()) - 1,
                                   [&](int n) { return Fits(Cut(kept, n), room); });
    return {end >= 0 ? Cut(kept, end) : QString(), floor_};
}

QString BandLineFit::Shortened(const BandLine& line, int length)
{
    QString text;
    for (const BandLine::Piece& piece : line.Pieces()) {
        const bool whole = piece.kept || length < 0 || piece.text.size() <= length;
        text += whole ? piece.text : Cut(piece.text, length);
        // A piece that ended in a space keeps it before what follows.
        if (!whole && piece.text.back().isSpace())
            text += QLatin1Char(' ');
    }
    return text;
}

QString BandLineFit::Cut(const QString& text, int length)
{
    int end = std::clamp(length, 0, static_cast<int>(text.size()));
    // A character stored as a surrogate pair must not be cut in half.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    static const QString kBeforeNothing = QStringLiteral(",;:-([");
    // "Baja, Mexico" cut to 6 loses the space and the comma and becomes "Baja…".
    while (end > 0 && (text.at(end - 1).isSpace() || kBeforeNothing.contains(text.at(end - 1))))
        --end;
    return text.left(end) + kEllipsis;
}

}  // namespace velmora
