/*
 * Draws a map's cut-out and trades the large decoded picture for a stretch of just the size drawn.
 * Open looks for the stretch on disk first and for a decoded picture second; Draw uses whichever
 * fits and notes the stretch it lacked, and FinishStretch then makes and stores it. A stretch is
 * valid only together with its key, which holds the picture file's identity, the size and the
 * crop. One background decode is shared by the whole process and is handed over by joining its
 * thread.
 */
#include "map/MapPicture.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>
#include <type_traits>
#include <vector>

#include "map/DibStretcher.h"
#include "map/ImageStatus.h"
#include "platform/LockedFile.h"

namespace velmora {

namespace {

// The cache file: this header, the picture file's path, then the stretch's
// rows as a 24-bit DIB holds them (bottom row first, each padded to 4 bytes).
// Native byte order: the file never leaves the machine that wrote it.
constexpr char kMagic[8] = {'V', 'L', 'M', 'S', 'T', 'R', '1', '\n'};
constexpr uint32_t kMaxPathBytes = 65536;

// Written and read as raw bytes. The fields add up to 80 with no padding between them, which the
// assertion below holds fast; a change of layout needs a new kMagic, or old files would be
// misread.
struct CacheHeader {
    char magic[8];
    uint64_t device;
    uint64_t inode;
    uint64_t size;
    int64_t changedNs;
    int32_t width;
    int32_t height;
    int32_t cropLeft;
    int32_t cropTop;
    int32_t cropRight;
    int32_t cropBottom;
    uint32_t pathBytes;
    uint32_t checksum;  // CRC-32 of the rows
    uint64_t pixelBytes;
};
static_assert(std::is_trivially_copyable_v<CacheHeader> && sizeof(CacheHeader) == 80);

// Rows drawn at a time while a stretch is made: a small 32-bit band instead
// of a whole 32-bit frame.
constexpr int32_t kBandRows = 64;

// zlib takes the length as a uInt, so long input goes in pieces of at most 1 GiB, each continuing
// the CRC of the last: 2.5 GiB makes three calls.
uint32_t Checksum(const uint8_t* bytes, uint64_t count)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (count > 0) {
        const uInt chunk = static_cast<uInt>(std::min<uint64_t>(count, 1u << 30));
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        count -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

PixelRect Whole(const DibPicture& picture)
{
    return PixelRect{0, 0, picture.header.width, picture.header.height};
}

bool ReadHeader(const std::string& file, CacheHeader& header)
{
    const platform::FileStream stream = platform::OpenRegularFileStream(file);
    return stream && std::fread(&header, sizeof header, 1, stream.get()) == 1 &&
           std::memcmp(header.magic, kMagic, sizeof kMagic) == 0;
}

// Whether a cache file of some size holds a stretch of this version of the picture.
bool AnyStretchCached(const std::string& cacheFolder, const platform::FileIdentity& file)
{
    // With an error code, a folder that cannot be opened gives an empty iteration, and so false,
    // instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder, error)) {
        const std::string name = entry.path().filename().string();
        CacheHeader header{};
        if (name.starts_with("map-") && name.ends_with(".stretch") && ReadHeader(entry.path().string(), header) &&
            header.device == file.device && header.inode == file.inode && header.size == file.size &&
            header.changedNs == file.changedNs)
            return true;
    }
    return false;
}

// The one decoding ahead of a process; joined at the latest when the process ends.
struct AheadDecode {
    // Destroying a joinable std::thread would terminate the program. The join also comes before
    // the members go, so the thread never writes to a dead image.
    ~AheadDecode()
    {
        if (thread.joinable())
            thread.join();
    }

    std::string path;
    std::thread thread;
    platform::FileIdentity file;
    MapImage image;
    // Written by the thread, so it may be read only after the join.
    int status = ImageStatus::kCannotOpen;
};

AheadDecode& Ahead()
{
    static AheadDecode ahead;
    return ahead;
}

}  // namespace

void MapPicture::DecodeAhead(const std::string& path, const std::string& cacheFolder)
{
    AheadDecode& ahead = Ahead();
    platform::FileIdentity file;
    // A joinable thread means a decode not yet taken, even if it has finished; its result must not
    // be overwritten, so a second request is dropped.
    if (ahead.thread.joinable() || !platform::ReadFileIdentity(path, file) ||
        (!cacheFolder.empty() && AnyStretchCached(cacheFolder, file)))
        return;
    ahead.path = path;
    ahead.file = file;
    // Touches nothing but its own picture until the Open that joins it.
    ahead.thread = std::thread([&ahead] { ahead.status = ahead.image.Load(ahead.path); });
}

// Blocks until the decode is done. The image is handed over whatever the status, so callers must
// drop it themselves for anything but kDecoded.
bool MapPicture::TakeDecodedAhead(int& status)
{
    AheadDecode& ahead = Ahead();
    if (!ahead.thread.joinable() || ahead.path != path_)
        return false;
    // The join makes the thread's writes visible here and frees the slot for another DecodeAhead.
    ahead.thread.join();
    // This identity was read before decoding began. If the file was replaced meanwhile, a stretch
    // made from the image is filed under the old identity and will not match the new file.
    fullFile_ = ahead.file;
    full_ = std::move(ahead.image);
    ahead.image = MapImage();
    status = ahead.status;
    return true;
}

// For 800 x 400 this is map-800x400.stretch. Only the size is in the name, so a stretch of another
// picture or crop at that size replaces the file; the header tells them apart. The folder is
// joined on without a separator and must end with one.
std::string MapPicture::CacheFileName(int32_t width, int32_t height)
{
    return "map-" + std::to_string(width) + "x" + std::to_string(height) + ".stretch";
}

int MapPicture::Open(const std::string& path, const std::string& cacheFolder, int32_t width, int32_t height,
                     const PixelRect& crop)
{
    // Set before anything is taken from the decode ahead, which is matched against path_.
    path_ = path;
    cacheFolder_ = cacheFolder;
    full_ = MapImage();
    stretch_ = DibPicture();
    key_ = Key();
    pending_ = false;
    awaitingAhead_ = false;
    Key key{path, {}, width, height, crop};
    if (width > 0 && height > 0 && platform::ReadFileIdentity(path, key.file) && ReadCache(key)) {
        key_ = key;
        int unused = 0;
        if (TakeDecodedAhead(unused))
            full_ = MapImage();  // the file was cached after all
        return ImageStatus::kDecoded;
    }
    if (IsDecodingAhead(path)) {
        // Taken at the first look at the picture: until then the window
        // is set up while the decoding goes on.
        awaitingAhead_ = true;
        return ImageStatus::kDecodingAhead;
    }
    // Identity first, then the pixels, for the same reason as in the decode ahead.
    platform::ReadFileIdentity(path, fullFile_);
    const int status = full_.Load(path);
    // A JPEG decoded with warnings is dropped here as well, although MapImage keeps it.
    if (status != ImageStatus::kDecoded)
        full_ = MapImage();
    return status;
}

bool MapPicture::IsDecodingAhead(const std::string& path)
{
    const AheadDecode& ahead = Ahead();
    return ahead.thread.joinable() && ahead.path == path;
}

void MapPicture::TakeAwaitedAhead()
{
    if (!awaitingAhead_)
        return;
    // Cleared first, so that the result is asked for once only. If another MapPicture has taken
    // it, this one stays empty, and Draw then tries the file itself.
    awaitingAhead_ = false;
    int status = ImageStatus::kCannotOpen;
    if (!TakeDecodedAhead(status) || status != ImageStatus::kDecoded)
        full_ = MapImage();
}

bool MapPicture::IsEmpty()
{
    TakeAwaitedAhead();
    return stretch_.IsEmpty() && full_.IsEmpty();
}

void MapPicture::Keep(MapImage decoded)
{
    *this = MapPicture();
    // The reset above left path_ and cacheFolder_ empty; that is what keeps MakeStretch from
    // releasing this picture and FinishStretch from caching it.
    full_ = std::move(decoded);
}

bool MapPicture::LoadFull()
{
    // The file may have changed since Open, so the old identity must not survive a failed read.
    fullFile_ = platform::FileIdentity();
    platform::ReadFileIdentity(path_, fullFile_);
    if (!path_.empty() && full_.Load(path_) == ImageStatus::kDecoded)
        return true;
    full_ = MapImage();
    return false;
}

void MapPicture::Draw(const PixelSurface& target, const PixelRect& destination, const PixelRect& crop)
{
    TakeAwaitedAhead();
    const bool stretchFits = !stretch_.IsEmpty() && key_.width == destination.Width() &&
                             key_.height == destination.Height() && key_.crop == crop;
    if (stretchFits) {
        DibStretcher(stretch_).Draw(target, destination, Whole(stretch_));
        return;
    }
    // Reached after a resize, for example: the 800 x 400 stretch no longer fits a 1000 x 500 area,
    // and the decoded picture was released when that stretch was made.
    if (full_.IsEmpty() && !LoadFull()) {
        // The file has gone or broken since: the last stretch, scaled again.
        DibStretcher(stretch_).Draw(target, destination, Whole(stretch_));
        return;
    }
    full_.Draw(target, destination, crop);
    const bool inside = destination.left >= 0 && destination.top >= 0 && destination.right <= target.width &&
                        destination.bottom <= target.height;
    if (inside) {
        // Takes the identity stored with the decoded pixels, not a fresh one, so the key describes
        // what was really drawn.
        wanted_ = Key{path_, fullFile_, static_cast<int32_t>(destination.Width()),
                      static_cast<int32_t>(destination.Height()), crop};
        pending_ = true;
    }
}

void MapPicture::FinishStretch()
{
    if (!pending_)
        return;
    // Cleared before the attempt: a stretch that cannot be made is not tried again until a Draw
    // asks for it.
    pending_ = false;
    if (MakeStretch(wanted_) && !cacheFolder_.empty())
        WriteCache();
}

bool MapPicture::MakeStretch(const Key& key)
{
    const PixelRect source = key.crop.IsZero() ? PixelRect{0, 0, full_.Width(), full_.Height()} : key.crop;
    // Only a crop inside the picture covers every pixel of the stretch.
    if (key.width <= 0 || key.height <= 0 || source.left < 0 || source.top < 0 || source.Width() <= 0 ||
        source.Height() <= 0 || source.right > full_.Width() || source.bottom > full_.Height())
        return false;
    // Built aside and moved in at the end, so a failure leaves the old stretch and its key intact.
    DibPicture stretch;
    if (!stretch.Allocate(key.width, key.height, 24, false))
        return false;
    std::vector<uint32_t> band(static_cast<size_t>(key.width) * kBandRows);
    for (int32_t top = 0; top < key.height; top += kBandRows) {
        const int32_t rows = std::min(kBandRows, key.height - top);
        const PixelSurface surface{reinterpret_cast<uint8_t*>(band.data()), key.width, rows, key.width * 4};
        // The destination keeps its full height and only slides up, so each band is scaled exactly
        // as in one whole drawing. For height 400 the second band runs from -64 to 336, and
        // surface row 0 shows row 64; the last band, at 384, has 16 rows.
        full_.Draw(surface, PixelRect{0, -top, key.width, key.height - top}, source);
        for (int32_t r = 0; r < rows; ++r) {
            const uint32_t* in = band.data() + static_cast<size_t>(r) * key.width;
            uint8_t* out = stretch.Row(key.height - 1 - (top + r));  // the DIB's rows count upward
            for (int32_t x = 0; x < key.width; ++x) {
                // Lowest byte first, which is the DIB's blue, green, red order; the top byte is
                // dropped.
                out[3 * x] = static_cast<uint8_t>(in[x]);
                out[3 * x + 1] = static_cast<uint8_t>(in[x] >> 8);
                out[3 * x + 2] = static_cast<uint8_t>(in[x] >> 16);
            }
        }
    }
    stretch_ = std::move(stretch);
    key_ = key;
    if (!path_.empty())
        full_ = MapImage();  // the stretch is all a repaint needs until the size changes
    return true;
}

bool MapPicture::ReadCache(const Key& key)
{
    if (cacheFolder_.empty())
        return false;
    const platform::FileStream file =
        platform::OpenRegularFileStream(cacheFolder_ + CacheFileName(key.width, key.height));
    CacheHeader header{};
    if (!file || std::fread(&header, sizeof header, 1, file.get()) != 1 ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return false;
    // Computed from the key, not taken from the header, so a damaged file cannot dictate the
    // allocation. A width of 801 gives 2403 bytes, padded to 2404 a row.
    const uint64_t pixelBytes = DibPicture::StrideFor(key.width, 24) * static_cast<uint64_t>(key.height);
    const bool matches = header.device == key.file.device && header.inode == key.file.inode &&
                         header.size == key.file.size && header.changedNs == key.file.changedNs &&
                         header.width == key.width && header.height == key.height &&
                         header.cropLeft == key.crop.left && header.cropTop == key.crop.top &&
                         header.cropRight == key.crop.right && header.cropBottom == key.crop.bottom &&
                         header.pathBytes == key.path.size() && header.pathBytes <= kMaxPathBytes &&
                         header.pixelBytes == pixelBytes;
    if (!matches)
        return false;
    std::string path(header.pathBytes, '\0');
    if (std::fread(path.data(), 1, path.size(), file.get()) != path.size() || path != key.path)
        return false;
    DibPicture stretch;
    // The file must hold all the rows and end right after them; the checksum then covers the bytes
    // as they were read.
    if (!stretch.Allocate(key.width, key.height, 24, false) ||
        std::fread(stretch.Row(0), 1, pixelBytes, file.get()) != pixelBytes || std::fgetc(file.get()) != EOF ||
        Checksum(stretch.Row(0), pixelBytes) != header.checksum)
        return false;
    // Only stretch_ is set here; Open sets key_ to match.
    stretch_ = std::move(stretch);
    return true;
}

bool MapPicture::WriteCache() const
{
    if (!platform::MakeFolders(cacheFolder_))
        return false;
    const uint64_t pixelBytes = stretch_.Stride() * static_cast<uint64_t>(key_.height);
    CacheHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.device = key_.file.device;
    header.inode = key_.file.inode;
    header.size = key_.file.size;
    header.changedNs = key_.file.changedNs;
    header.width = key_.width;
    header.height = key_.height;
    header.cropLeft = key_.crop.left;
    header.cropTop = key_.crop.top;
    header.cropRight = key_.crop.right;
    header.cropBottom = key_.crop.bottom;
    header.pathBytes = static_cast<uint32_t>(key_.path.size());
    header.checksum = Checksum(stretch_.Pixels(), pixelBytes);
    header.pixelBytes = pixelBytes;
    if (key_.path.size() > kMaxPathBytes)
        return false;
    // The pieces go out in the order ReadCache takes them in: header, path, rows. FinishStretch
    // ignores the result, since a failed write costs no more than making the stretch again another
    // time.
    return platform::ReplaceCacheFile(
        cacheFolder_ + CacheFileName(key_.width, key_.height),
        {std::string_view(reinterpret_cast<const char*>(&header), sizeof header), key_.path,
         std::string_view(reinterpret_cast<const char*>(stretch_.Pixels()), pixelBytes)});
}

}  // namespace velmora
