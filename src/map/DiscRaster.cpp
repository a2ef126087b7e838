#include "map/DiscRaster.h"

#include <algorithm>
#include <cmath>

namespace velmora {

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
    if (!target.bits || radiusX_ <= 0 || radiusY_ <= 0)
        return;
    const int64_t firstRow = std::max<int64_t>(top_, 0);
    const int64_t endRow = std::min<int64_t>(bottom_, target.height);
    for (int64_t row = firstRow; row < endRow; ++row) {
        const Span span = SpanOf(row);
        if (span.Empty())
            continue;
        // Rows are convex: the inside is what every row within reach covers.
        Span inner{span.first + width, span.last - width};
        for (int64_t step = 1; step <= width && !inner.Empty(); ++step) {
            for (const Span& other : {SpanOf(row - step), SpanOf(row + step)}) {
                inner = other.Empty()
                            ? Span{}
                            : Span{std::max(inner.first, other.first), std::min(inner.last, other.last)};
            }
        }
        auto* pixels = reinterpret_cast<uint32_t*>(target.bits + row * target.stride);
        FillSpan(pixels, target.width, span, outline);
        FillSpan(pixels, target.width, inner, fill);
    }
}

BoxEllipse::Span BoxEllipse::SpanOf(int64_t row) const
{
    if (row < top_ || row >= bottom_)
        return {};
    const double dy = (row + 0.5 - centreY_) / radiusY_;
    const double reach = 1.0 - dy * dy;
    if (reach < 0)
        return {};
    const double half = radiusX_ * std::sqrt(reach);
    return {static_cast<int64_t>(std::ceil(centreX_ - half - 0.5)),
            static_cast<int64_t>(std::floor(centreX_ + half - 0.5))};
}

void BoxEllipse::FillSpan(uint32_t* pixels, int64_t width, Span span, uint32_t colour)
{
    const int64_t first = std::max<int64_t>(span.first, 0);
    const int64_t last = std::min<int64_t>(span.last, width - 1);
    if (first <= last)
        std::fill(pixels + first, pixels + last + 1, colour);
}

}  // namespace velmora
