#include "view/PlateBoundaryLayer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "map/PlateBoundaries.h"

namespace velmora {

namespace {

// Places so far off the frame that nothing of a line to them shows; a box
// edited by hand may project to any double.
constexpr double kFarOff = 1 << 22;

bool IsConvergent(BoundaryClass kind)
{
    return kind == BoundaryClass::Subduction || kind == BoundaryClass::OceanicConvergent ||
           kind == BoundaryClass::ContinentalConvergent;
}

double Wrapped(double degrees)
{
    return degrees - 360 * std::floor((degrees + 180) / 360);
}

// A stretch of a segment whose steps all look alike: points first..last.
struct Stretch {
    size_t first = 0;
    size_t last = 0;
    QRgb colour = 0;
    // Teeth on this side of the line, seen along it: +1 left, -1 right, 0 none.
    int toothSide = 0;
};

int ToothSide(const BoundarySegment& segment, BoundaryClass kind)
{
    if (kind != BoundaryClass::Subduction)
        return 0;
    // The plate that stays on top is the one that does not go under.
    return segment.subducting == Subducting::Right ? 1 : segment.subducting == Subducting::Left ? -1 : 0;
}

std::vector<Stretch> StretchesOf(const BoundarySegment& segment)
{
    std::vector<Stretch> stretches;
    for (size_t step = 0; step < segment.steps.size(); ++step) {
        const BoundaryClass kind = segment.steps[step];
        const QRgb colour = IsConvergent(kind) ? PlateBoundaryLayer::kConvergentColour
                                               : PlateBoundaryLayer::kSpreadingColour;
        const int side = ToothSide(segment, kind);
        if (!stretches.empty() && stretches.back().colour == colour && stretches.back().toothSide == side)
            stretches.back().last = step + 1;
        else
            stretches.push_back({step, step + 1, colour, side});
    }
    return stretches;
}

// Draws the stretches of boundaries through a map's placement.
class BoundaryPen {
public:
    BoundaryPen(QPainter& painter, const MapPlacement& placement, double lineWidth, double toothScale)
        : painter_(painter), placement_(placement), lineWidth_(lineWidth), toothScale_(toothScale)
    {
    }

    void Draw(const BoundarySegment& segment, const Stretch& stretch)
    {
        // Longitudes that run on across the seam instead of jumping back.
        std::vector<double> longitudes{segment.points[stretch.first].longitude};
        for (size_t point = stretch.first + 1; point <= stretch.last; ++point)
            longitudes.push_back(longitudes.back() +
                                 Wrapped(segment.points[point].longitude - longitudes.back()));
        const auto [lowest, highest] = std::minmax_element(longitudes.begin(), longitudes.end());
        const MapDef& map = *placement_.Map();
        // The stretch where it lies, and once more a turn east and west, for
        // whatever part runs past the seam.
        for (const double turn : {-360.0, 0.0, 360.0}) {
            if (*highest + turn < map.west || *lowest + turn > map.east)
                continue;
            QPolygonF line;
            for (size_t point = stretch.first; point <= stretch.last; ++point) {
                const MapPlacement::Point at = placement_.PointAt(
                    segment.points[point].latitude, longitudes[point - stretch.first] + turn);
                line << QPointF(std::clamp(at.x, -kFarOff, kFarOff), std::clamp(at.y, -kFarOff, kFarOff));
            }
            painter_.setPen(QPen(QColor::fromRgb(stretch.colour), lineWidth_, Qt::SolidLine, Qt::RoundCap,
                                 Qt::RoundJoin));
            painter_.drawPolyline(line);
            if (stretch.toothSide != 0)
                DrawTeeth(line, stretch.toothSide, stretch.colour);
        }
    }

private:
    // Small triangles along the line, one every kToothSpacing, pointing away
    // from it on the given side.
    void DrawTeeth(const QPolygonF& line, int side, QRgb colour)
    {
        const double spacing = PlateBoundaryLayer::kToothSpacing * toothScale_;
        const double halfBase = PlateBoundaryLayer::kToothHalfBase * toothScale_;
        const double height = PlateBoundaryLayer::kToothHeight * toothScale_;
        QPainterPath teeth;
        teeth.setFillRule(Qt::WindingFill);  // teeth overlapping at a bend stay filled
        double walked = 0;
        double next = spacing / 2;
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF from = line[i - 1];
            const QPointF step = line[i] - from;
            const double length = std::hypot(step.x(), step.y());
            if (!(length > 0) || length > kFarOff)
                continue;
            const QPointF along = step / length;
            // Screen rows run down: the left of the way along is (y, -x).
            const QPointF out = side > 0 ? QPointF(along.y(), -along.x()) : QPointF(-along.y(), along.x());
            for (; next <= walked + length; next += spacing) {
                const QPointF base = from + along * (next - walked);
                teeth.addPolygon(QPolygonF{base - along * halfBase, base + along * halfBase,
                                           base + out * height, base - along * halfBase});
            }
            walked += length;
        }
        painter_.fillPath(teeth, QColor::fromRgb(colour));
    }

    QPainter& painter_;
    const MapPlacement& placement_;
    double lineWidth_;
    double toothScale_;
};

// x times a / 255 in each byte, as the premultiplied blend wants it.
uint32_t ScaledBytes(uint32_t x, uint32_t a)
{
    uint32_t redBlue = (x & 0xFF00FFu) * a;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    uint32_t alphaGreen = ((x >> 8) & 0xFF00FFu) * a;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

}  // namespace

void PlateBoundaryLayer::SetBoundaries(const PlateBoundaries* boundaries)
{
    boundaries_ = boundaries;
}

void PlateBoundaryLayer::SetSizes(double ratio, double share)
{
    ratio_ = ratio;
    share_ = share;
}

PlateBoundaryLayer::Drawn PlateBoundaryLayer::WhatToDraw(const LayerFrame& frame) const
{
    const MapDef& map = *frame.placement.Map();
    return {boundaries_,
            {map.west, map.east, map.north, map.degreesPerPixelAcross, map.degreesPerPixelDown},
            {map.CropWidth(), map.CropHeight()},
            frame.placement.Area(),
            {frame.image.width(), frame.image.height(), frame.image.bytesPerLine()},
            {ratio_, share_}};
}

void PlateBoundaryLayer::Draw(const LayerFrame& frame)
{
    if (!shown_ || !boundaries_ || boundaries_->Empty() || !frame.placement.HasArea())
        return;
    const Drawn wanted = WhatToDraw(frame);
    if (wanted != drawn_) {
        drawn_ = wanted;
        Rasterise(frame);
    }
    auto* pixels = reinterpret_cast<uint32_t*>(frame.image.bits());
    for (const Ink& ink : inks_) {
        uint32_t& pixel = pixels[ink.offset];
        pixel = 0xFF000000u | (ink.colour + ScaledBytes(pixel, 255 - qAlpha(ink.colour)));
    }
}

void PlateBoundaryLayer::Rasterise(const LayerFrame& frame)
{
    inks_.clear();
    const PixelRect& area = frame.placement.Area();
    const QRect visible = QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1))
                              .intersected(frame.image.rect());
    if (visible.isEmpty())
        return;
    QImage drawing(visible.size(), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-visible.left(), -visible.top());
        BoundaryPen pen(painter, frame.placement, kLineWidth * ratio_, ratio_ * share_);
        for (const BoundarySegment& segment : boundaries_->Segments()) {
            for (const Stretch& stretch : StretchesOf(segment))
                pen.Draw(segment, stretch);
        }
    }
    const int64_t pixelsPerRow = frame.image.bytesPerLine() / 4;
    for (int y = 0; y < drawing.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        for (int x = 0; x < drawing.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                inks_.push_back({(y + visible.top()) * pixelsPerRow + x + visible.left(), row[x]});
        }
    }
}

}  // namespace velmora
