#pragma once

#include <cstdint>
#include <string>

#include "map/DibPicture.h"
#include "map/MapImage.h"
#include "map/PixelSurface.h"
#include "platform/RegularFile.h"

namespace velmora {

// The map's picture as the view draws it: its cut-out stretched to the size
// of the map's area. The stretch is read from a cache file when one was made
// for this picture file, area size and cut-out, else made from the decoded
// picture, which is held only for as long as the stretch needs it. A stretch
// draws the same pixels as MapImage::Draw of the whole picture; a cache file
// that does not match or is damaged is passed over.
class MapPicture {
public:
    // Takes the picture at path for an area of width x height pixels showing
    // `crop` (as MapImage::Draw counts it): the cached stretch when there is
    // one in cacheFolder (empty: no cache), else the decoded picture. An
    // ImageStatus code; anything but kDecoded leaves nothing to draw.
    int Open(const std::string& path, const std::string& cacheFolder, int32_t width, int32_t height,
             const PixelRect& crop);

    // Takes a picture decoded elsewhere, with no file to be read again from:
    // it is kept whole for good, and no stretch is cached.
    void Keep(MapImage decoded);

    bool IsEmpty() const { return stretch_.IsEmpty() && full_.IsEmpty(); }

    // As MapImage::Draw: from the stretch when it is the destination's size
    // and the crop's, else from the decoded picture (decoded again if need
    // be), which is stretched first when the crop lies inside the picture
    // and the destination inside the surface.
    void Draw(const PixelSurface& target, const PixelRect& destination, const PixelRect& crop);

    // A stretch made since the last save waits to be written to the cache.
    bool HasUnsavedStretch() const { return unsaved_; }
    // Writes it, replacing the file atomically; false when it could not.
    bool SaveStretch();

    // The cache file of a stretch of this size.
    static std::string CacheFileName(int32_t width, int32_t height);

private:
    // What a stretch was made from, as its cache file records it.
    struct Key {
        std::string path;
        platform::FileIdentity file;
        int32_t width = 0;
        int32_t height = 0;
        PixelRect crop;

        bool operator==(const Key&) const = default;
    };

    bool LoadFull();
    bool MakeStretch(const Key& key);
    bool ReadCache(const Key& key);

    std::string path_;
    std::string cacheFolder_;
    platform::FileIdentity fullFile_;  // of the decoded picture when it was read
    MapImage full_;
    Key key_;
    DibPicture stretch_;  // 24-bit, the destination's size
    bool unsaved_ = false;
};

}  // namespace velmora
