/*
 * Parses a binary image of plate boundaries into segments, checking the counts it states against
 * its real size before using them. Load hands a file's bytes to Read, which walks the segment
 * records while two running cursors consume the point and step tables that all segments share. The
 * result is built aside and replaces the member only at the end, so a rejected image leaves no
 * segments.
 */
#include "map/PlateBoundaries.h"

#include <cstring>

#include "platform/LockedFile.h"

namespace velmora {

namespace {

constexpr char kMagic[] = "VPLATES1";
constexpr size_t kMagicBytes = sizeof kMagic - 1;
constexpr size_t kTitleBytes = 5;
constexpr size_t kSegmentRecordBytes = 8;
constexpr size_t kPointBytes = 8;
constexpr double kUnitsPerDegree = 100'000;
// Far more than the model holds, far less than memory: a bound on what a
// broken file can ask for.
constexpr size_t kMaxFileBytes = 4 << 20;

// Little-endian numbers at a position that the caller has checked lies inside.
class LittleEndian {
public:
    explicit LittleEndian(const std::string& bytes) : bytes_(bytes) {}

    // Byte yields an unsigned value, so bytes from 0x80 up are not sign-extended: 34 12 reads as
    // 0x1234.
    uint32_t U16(size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    uint32_t Byte(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }

private:
    const std::string& bytes_;
};

Subducting SubductingOf(char polarity)
{
    return polarity == '/' ? Subducting::Right : polarity == '\\' ? Subducting::Left : Subducting::None;
}

bool InRange(const PlatePoint& point)
{
    return point.latitude >= -90 && point.latitude <= 90 && point.longitude >= -180 &&
           point.longitude < 180;
}

}  // namespace

bool PlateBoundaries::Load(const std::string& path)
{
    const platform::FileContent file = platform::ReadWholeFile(path, kMaxFileBytes);
    // Needed here as well as in Read, which is not called when the file cannot be read.
    segments_.clear();
    return file.status == platform::FileReadStatus::Ok && Read(file.bytes);
}

bool PlateBoundaries::Read(const std::string& bytes)
{
    segments_.clear();
    const LittleEndian in(bytes);
    constexpr size_t kHeaderBytes = kMagicBytes + 8;
    if (bytes.size() < kHeaderBytes || bytes.compare(0, kMagicBytes, kMagic) != 0)
        return false;
    const uint64_t segmentCount = in.U32(kMagicBytes);
    const uint64_t pointCount = in.U32(kMagicBytes + 4);
    // A segment has at least two points; this also keeps pointCount - segmentCount from wrapping
    // below zero.
    if (segmentCount > pointCount / 2)
        return false;
    const uint64_t pointsAt = kHeaderBytes + segmentCount * kSegmentRecordBytes;
    const uint64_t stepsAt = pointsAt + pointCount * kPointBytes;
    // Each segment has one step fewer than points, at one byte a step: 2 segments with 5 points
    // need 16 + 16 + 40 + 3 = 75 bytes. The exact match bounds the allocations below by the
    // input's size.
    if (stepsAt + (pointCount - segmentCount) != bytes.size())
        return false;

    std::vector<BoundarySegment> segments(segmentCount);
    uint64_t point = 0;
    uint64_t step = 0;
    for (uint64_t index = 0; index < segmentCount; ++index) {
        const size_t record = kHeaderBytes + index * kSegmentRecordBytes;
        BoundarySegment& segment = segments[index];
        segment.plates = bytes.substr(record, kTitleBytes);
        // The character between the two plate names carries the polarity: "AF/AN" gives Right.
        segment.subducting = SubductingOf(segment.plates[2]);
        const uint64_t count = in.U16(record + kTitleBytes + 1);
        if (count < 2 || point + count > pointCount || step + count - 1 > pointCount - segmentCount)
            return false;
        segment.points.resize(count);
        for (PlatePoint& place : segment.points) {
            const size_t at = pointsAt + point++ * kPointBytes;
            // Longitude is stored before latitude, in 100,000ths of a degree: -1250000 is -12.5.
            place = {in.I32(at + 4) / kUnitsPerDegree, in.I32(at) / kUnitsPerDegree};
            if (!InRange(place))
                return false;
        }
        segment.steps.resize(count - 1);
        for (BoundaryClass& kind : segment.steps) {
            const uint32_t code = in.Byte(stepsAt + step++);
            if (code >= kBoundaryClassCount)
                return false;
            kind = static_cast<BoundaryClass>(code);
        }
    }
    // Points that no segment claims make the image invalid. The steps need no such test, since
    // their number follows from the points.
    if (point != pointCount)
        return false;
    segments_ = std::move(segments);
    return true;
}

int PlateBoundaries::PointCount() const
{
    int count = 0;
    for (const BoundarySegment& segment : segments_)
        count += static_cast<int>(segment.points.size());
    return count;
}

std::array<int, kBoundaryClassCount> PlateBoundaries::StepCounts() const
{
    std::array<int, kBoundaryClassCount> counts{};
    for (const BoundarySegment& segment : segments_) {
        for (const BoundaryClass kind : segment.steps)
            ++counts[static_cast<int>(kind)];
    }
    return counts;
}

}  // namespace velmora
