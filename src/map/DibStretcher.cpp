#include "map/DibStretcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace velmora {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t Pack(uint8_t red, uint8_t green, uint8_t blue)
{
    return kOpaque | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// Maps destination pixels [begin, end) of an edge of length targetLength onto
// a source edge starting at sourceStart of length sourceLength, keeping only
// destination pixels inside [0, targetLimit) whose source lies in [0, sourceLimit).
// reversed: destination pixel 0 takes the source edge's last pixel.
void MapEdge(int64_t targetStart, int64_t targetLength, int64_t targetLimit, int64_t sourceStart,
             int64_t sourceLength, int64_t sourceLimit, bool reversed, int32_t& firstTarget,
             std::vector<int32_t>& sources)
{
    sources.clear();
    const int64_t begin = std::max<int64_t>(targetStart, 0);
    const int64_t end = std::min<int64_t>(targetStart + targetLength, targetLimit);
    for (int64_t t = begin; t < end; ++t) {
        const __int128 offset = (static_cast<__int128>(2 * (t - targetStart) + 1) * sourceLength) /
                                (2 * static_cast<__int128>(targetLength));
        const int64_t s = reversed ? sourceStart + sourceLength - 1 - static_cast<int64_t>(offset)
                                   : sourceStart + static_cast<int64_t>(offset);
        if (s < 0 || s >= sourceLimit) {
            if (sources.empty())
                continue;
            break;  // the mapping is monotonic: nothing valid follows
        }
        if (sources.empty())
            firstTarget = static_cast<int32_t>(t);
        sources.push_back(static_cast<int32_t>(s));
    }
}

// Blue, green, red in memory read as one little-endian word are 0x??RRGGBB:
// one load per pixel. The fourth byte is the next pixel's, a row's padding, or
// the picture's slack.
// Each format turns a source column into a key once per Draw (a byte offset
// where it can), so that the per-pixel work is a load, an or and a store.
struct Bgr24 {
    static uint32_t Key(int32_t x) { return 3 * static_cast<uint32_t>(x); }
    uint32_t operator()(const uint8_t* row, uint32_t offset) const
    {
        uint32_t word;
        std::memcpy(&word, row + offset, sizeof word);
        return word | kOpaque;
    }
};

struct Indexed {
    static uint32_t Key(int32_t x) { return static_cast<uint32_t>(x); }
    uint32_t operator()(const uint8_t* row, uint32_t x) const
    {
        switch (bits) {
        case 8:
            return palette[row[x]];
        case 4:
            return palette[(row[x >> 1] >> (x & 1 ? 0 : 4)) & 0x0F];
        default:
            return palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
        }
    }
    int bits;
    std::array<uint32_t, 256> palette;
};

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits.
struct Channel {
    explicit Channel(uint32_t channelMask)
        : mask(channelMask),
          shift(channelMask ? std::countr_zero(channelMask) : 0),
          bits(channelMask ? std::popcount(channelMask >> shift) : 0)
    {
    }
    uint8_t operator()(uint32_t pixel) const
    {
        if (bits == 0)
            return 0;
        const uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8)
            return static_cast<uint8_t>(value >> (bits - 8));
        return static_cast<uint8_t>(value * 255 / ((1u << bits) - 1));
    }
    uint32_t mask;
    int shift;
    int bits;
};

struct Masked {
    uint32_t Key(int32_t x) const { return static_cast<uint32_t>(x) * static_cast<uint32_t>(bytes); }
    uint32_t operator()(const uint8_t* row, uint32_t offset) const
    {
        uint32_t pixel = 0;
        std::memcpy(&pixel, row + offset, bytes);  // little-endian files
        return Pack(red(pixel), green(pixel), blue(pixel));
    }
    size_t bytes;
    Channel red;
    Channel green;
    Channel blue;
};

}  // namespace

template <class Fetch>
void DibStretcher::Stretch(const PixelSurface& target, const Span& columns, const Span& rows,
                           const Fetch& fetch) const
{
    const size_t count = columns.sources.size();
    std::vector<uint32_t> keys(count);
    for (size_t c = 0; c < count; ++c)
        keys[c] = fetch.Key(columns.sources[c]);
    const uint32_t* key = keys.data();
    const uint32_t* previous = nullptr;
    int32_t previousRow = -1;
    for (size_t i = 0; i < rows.sources.size(); ++i) {
        const int32_t y = rows.firstTarget + static_cast<int32_t>(i);
        auto* out = reinterpret_cast<uint32_t*>(target.bits + static_cast<ptrdiff_t>(y) * target.stride) +
                    columns.firstTarget;
        if (rows.sources[i] == previousRow) {
            std::memcpy(out, previous, count * sizeof *out);  // a repeated row
        } else {
            const uint8_t* row = picture_.Row(rows.sources[i]);
            // Rows are taken far apart and downward in memory, where the hardware
            // does not look ahead by itself: fetch the next row while this one is drawn.
            const uint8_t* next = i + 1 < rows.sources.size() ? picture_.Row(rows.sources[i + 1]) : row;
            size_t c = 0;
            for (; c + 16 <= count; c += 16) {
                __builtin_prefetch(next + key[c]);
#pragma GCC unroll 16
                for (size_t k = 0; k < 16; ++k)
                    out[c + k] = fetch(row, key[c + k]);
            }
            for (; c < count; ++c)
                out[c] = fetch(row, key[c]);
        }
        previous = out;
        previousRow = rows.sources[i];
    }
}

void DibStretcher::Draw(const PixelSurface& target, const PixelRect& destination, const PixelRect& source)
{
    if (!target.bits || picture_.IsEmpty() || destination.Width() <= 0 || destination.Height() <= 0 ||
        source.Width() <= 0 || source.Height() <= 0)
        return;
    Span columns;
    Span rows;
    MapEdge(destination.left, destination.Width(), target.width, source.left, source.Width(),
            picture_.header.width, false, columns.firstTarget, columns.sources);
    MapEdge(destination.top, destination.Height(), target.height, source.top, source.Height(),
            picture_.header.height, true, rows.firstTarget, rows.sources);
    if (columns.sources.empty() || rows.sources.empty())
        return;

    const int bits = picture_.header.bitCount;
    if (bits == 24) {
        Stretch(target, columns, rows, Bgr24{});
    } else if (bits <= 8) {
        Indexed indexed{bits, {}};
        for (size_t i = 0; i < indexed.palette.size(); ++i) {
            const DibColour& c = picture_.colours[i];
            indexed.palette[i] = Pack(c.red, c.green, c.blue);
        }
        Stretch(target, columns, rows, indexed);
    } else {
        const Masked masked{static_cast<size_t>(bits / 8), Channel(picture_.masks[0]),
                            Channel(picture_.masks[1]), Channel(picture_.masks[2])};
        Stretch(target, columns, rows, masked);
    }
}

}  // namespace velmora
