#pragma once

#include <QString>

#include <functional>

#include "view/BandLine.h"

namespace velmora {

// Decides what of a band's line is drawn, and at which font size, in a given
// room: the whole line at the band's font size when it fits; else, where the
// font may shrink, the whole line at the largest size down to the floor that
// fits; else, at the floor, the pieces that may be shortened cut to one
// length at the most, each ending in "…"; else the kept pieces alone, cut at
// their end when even they do not fit.
class BandLineFit {
public:
    static constexpr QChar kEllipsis{0x2026};

    // The width of text at a font of pixelSize pixels.
    using Measure = std::function<int(const QString& text, int pixelSize)>;

    struct Fitted {
        QString text;
        int pixelSize = 0;
    };

    // The font may shrink from pixelSize to floorPixels; a floor at or above
    // the size keeps it.
    BandLineFit(Measure measure, int pixelSize, int floorPixels);

    Fitted Fit(const BandLine& line, int room) const;

private:
    bool Fits(const QString& text, int room) const { return measure_(text, floor_) <= room; }
    // Every piece that may be shortened cut to at most `length` characters.
    static QString Shortened(const BandLine& line, int length);
    // The first `length` characters, without the spaces and marks that would
    // stand before the ellipsis, then the ellipsis.
    static QString Cut(const QString& text, int length);

    Measure measure_;
    int size_;
    int floor_;
};

}  // namespace velmora
