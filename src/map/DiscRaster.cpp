/*
 * Paints an ellipse row by row with a soft-edged outline. For each row, Draw asks SpanOf for the
 * columns the shape touches and for those that are plain fill, clips both, then blends the pixels
 * at either end and copies the fill between them. All distances are measured in horizontal pixels,
 * with vertical ones scaled to match.
 */
#include "map/DiscRaster.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// A share of 256 of colour over under, channel by channel.
uint32_t Blend(uint32_t under, uint32_t colour, uint32_t share)
{
    if (share == 0)
        return under;
    if (share >= 256)
        return colour;
    const uint32_t rest = 256 - share;
    // Red and blue share one multiplication: the weights add up to 256, so each channel's sum is
    // at most 255 * 256 = 65280, which fits in 16 bits and cannot carry into its neighbour.
    const uint32_t redBlue = ((under & 0xFF00FF) * rest + (colour & 0xFF00FF) * share) >> 8;
    const uint32_t green = ((under & 0x00FF00) * rest + (colour & 0x00FF00) * share) >> 8;
    return 0xFF000000 | (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

// A pixel's share of a shape whose edge lies `inside` pixels beyond its centre.
uint32_t Share(double inside)
{
    return static_cast<uint32_t>(std::clamp(inside, 0.0, 1.0) * 256 + 0.5);
}

}  // namespace

BoxEllipse::BoxEllipse(int64_t left, int64_t top, int64_t right, int64_t bottom)
    : top_(top),
      bottom_(bottom),
      centreX_((left + right) / 2.0),
      centreY_((top + bottom) / 2.0),
      radiusX_((right - left) / 2.0),
      radiusY_((bottom - top) / 2.0)
{
}

void BoxEllipse::Draw(const PixelSurface& target, uint32_t fill, uint32_t outline, int width) const
{
    // A box without width or height ends here, before the radii are used as divisors.
    if (!target.bits || radiusX_ <= 0 || radiusY_ <= 0)
        return;
    const double inner = radiusX_ - width;
    // An outline at least as wide as the radius leaves no room for fill.
    const bool filled = inner > 0;
    const int64_t firstRow = std::max<int64_t>(top_, 0);
    const int64_t endRow = std::min<int64_t>(bottom_, target.height);
    for (int64_t row = firstRow; row < endRow; ++row) {
        // Pixels within half a pixel of the outer edge are touched at all;
        // those half a pixel inside the inner edge are the fill alone.
        const Span touched = Clipped(SpanOf(row, radiusX_ + 0.5), 0, target.width - 1);
        if (touched.Empty())
            continue;
        Span solid = filled ? Clipped(SpanOf(row, inner - 0.5), touched.first, touched.last) : Span{};
        // An empty span is moved just past the touched pixels: the first blendEdge then covers
        // them all, and the fill and the second call do nothing.
        if (solid.Empty())
            solid = {touched.last + 1, touched.last};
        auto* pixels = reinterpret_cast<uint32_t*>(target.bits + row * target.stride);
        const double dy = (row + 0.5 - centreY_) * radiusX_ / radiusY_;
        const auto blendEdge = [&](int64_t first, int64_t last) {
            for (int64_t column = first; column <= last; ++column) {
                const double dx = column + 0.5 - centreX_;
                const double distance = std::sqrt(dx * dx + dy * dy);
                uint32_t& pixel = pixels[column];
                // The outline goes on first and the fill over it, so the inner edge mixes fill
                // with outline rather than with the background.
                pixel = Blend(pixel, outline, Share(radiusX_ + 0.5 - distance));
                if (filled)
                    pixel = Blend(pixel, fill, Share(inner + 0.5 - distance));
            }
        };
        blendEdge(touched.first, solid.first - 1);
        std::fill(pixels + solid.first, pixels + solid.last + 1, fill);
        blendEdge(solid.last + 1, touched.last);
    }
}

BoxEllipse::Span BoxEllipse::SpanOf(int64_t row, double reach) const
{
    if (reach <= 0)
        return {};
    const double dy = (row + 0.5 - centreY_) / (reach * radiusY_ / radiusX_);
    const double share = 1.0 - dy * dy;
    if (share < 0)
        return {};
    const double half = reach * std::sqrt(share);
    // Pixel centres lie at column + 0.5: with centre 5 and half 2, columns 3 to 6 are taken.
    return {static_cast<int64_t>(std::ceil(centreX_ - half - 0.5)),
            static_cast<int64_t>(std::floor(centreX_ + half - 0.5))};
}

BoxEllipse::Span BoxEllipse::Clipped(Span span, int64_t first, int64_t last)
{
    return {std::max(span.first, first), std::min(span.last, last)};
}

}  // namespace velmora
