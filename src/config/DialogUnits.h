#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace velmora {

// Converts dialog units to pixels for a dialog font: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of
// its line height, so that a template keeps its proportions in any font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;

private:
    int baseX_;
    int baseY_;
};

}  // namespace velmora
