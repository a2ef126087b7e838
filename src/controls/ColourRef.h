#pragma once

#include <QColor>

#include <cstdint>

namespace velmora {

// A colour as the settings store it: red in the lowest byte, then green, then
// blue (0x00BBGGRR).
using ColourRef = std::uint32_t;

// The colour picker's "Automatic" choice; the settings read it back as the
// setting's default.
inline constexpr ColourRef kAutomaticColour = 0xFF000000u;

constexpr ColourRef MakeColourRef(int red, int green, int blue)
{
    return static_cast<ColourRef>(red & 0xFF) | static_cast<ColourRef>(green & 0xFF) << 8 |
           static_cast<ColourRef>(blue & 0xFF) << 16;
}

inline QColor ToQColor(ColourRef colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline ColourRef FromQColor(const QColor& colour)
{
    return MakeColourRef(colour.red(), colour.green(), colour.blue());
}

}  // namespace velmora
