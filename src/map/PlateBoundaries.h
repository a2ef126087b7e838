#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// What a step of a plate boundary is, in the order of the file's codes.
enum class BoundaryClass : uint8_t {
    Subduction,
    SpreadingRidge,
    OceanicTransform,
    OceanicConvergent,
    ContinentalRift,
    ContinentalTransform,
    ContinentalConvergent,
};
inline constexpr int kBoundaryClassCount = 7;

// Which plate of a segment goes under the other, seen along the segment.
enum class Subducting : uint8_t { None, Right, Left };

struct PlatePoint {
    double latitude = 0;
    double longitude = 0;  // [-180, 180): a segment may jump across the seam
};

// One boundary: a line of points between two plates; step i joins points i
// and i + 1.
struct BoundarySegment {
    std::string plates;  // "AF-AN": the plates on the left and on the right
    Subducting subducting = Subducting::None;
    std::vector<PlatePoint> points;
    std::vector<BoundaryClass> steps;  // one fewer than points
};

// The plate boundaries of the program folder's plates.dat (tools/make-plates.py
// makes it from the model PB2002). A file that is missing, cut or wrong in any
// way gives no boundaries at all.
class PlateBoundaries {
public:
    static constexpr const char* kFileName = "plates.dat";

    bool Load(const std::string& path);
    // The boundaries of an image in the file's form; false and none when it is not one.
    bool Read(const std::string& bytes);

    const std::vector<BoundarySegment>& Segments() const { return segments_; }
    bool Empty() const { return segments_.empty(); }
    int PointCount() const;
    std::array<int, kBoundaryClassCount> StepCounts() const;

private:
    std::vector<BoundarySegment> segments_;
};

}  // namespace velmora
