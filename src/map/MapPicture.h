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
// for this picture file, area size and cut-out; else the decoded picture is
// drawn, and the stretch made from it afterwards (FinishStretch), which lets
// the decoded picture go. A stretch draws the same pixels as MapImage::Draw
// of the whole picture; a cache file that does not match or is damaged is
// passed over.
class MapPicture {
public:
    // Takes the picture at path for an area of width x height pixels showing
    // `crop` (as MapImage::Draw counts it): the cached stretch when there is
    // one in cacheFolder (empty: no cache), else the decoded picture. An
    // ImageStatus code: kDecodingAhead when the picture is still decoding
    // ahead (IsEmpty then waits for it and tells); anything but that and
    // kDecoded leaves nothing to draw.
    int Open(const std::string& path, const std::string& cacheFolder, int32_t width, int32_t height,
             const PixelRect& crop);

    // Takes a picture decoded elsewhere, with no file to be read again from:
    // it is kept whole for good, and no stretch is cached.
    void Keep(MapImage decoded);

    // Whether there is nothing to draw; waits for a picture decoding ahead.
    bool IsEmpty();

    // As MapImage::Draw: from the stretch when it is the destination's size
    // and the crop's, else from the decoded picture (decoded again if need
    // be). A stretch of that size is then wanted when the crop lies inside
    // the picture and the destination inside the surface.
    void Draw(const PixelSurface& target, const PixelRect& destination, const PixelRect& crop);

    bool HasPendingStretch() const { return pending_; }
    // Makes the wanted stretch, lets the decoded picture go when its file
    // can be read again, and writes the stretch to the cache (atomically).
    void FinishStretch();

    // The cache file of a stretch of this size.
    static std::string CacheFileName(int32_t width, int32_t height);

    // Starts decoding the picture at path on a thread of its own when no
    // stretch of it is cached in cacheFolder, for any size: the first start
    // after the picture changed then decodes while the program starts, and
    // the Open of that picture takes the result (waiting for it if need be).
    static void DecodeAhead(const std::string& path, const std::string& cacheFolder);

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
    static bool IsDecodingAhead(const std::string& path);
    // Waits for the picture decoding ahead when Open left it to decode.
    void TakeAwaitedAhead();
    // The picture decoded ahead, when it is the one at path_.
    bool TakeDecodedAhead(int& status);
    bool MakeStretch(const Key& key);
    bool ReadCache(const Key& key);
    bool WriteCache() const;

    std::string path_;
    std::string cacheFolder_;
    platform::FileIdentity fullFile_;  // of the decoded picture when it was read
    MapImage full_;
    Key key_;             // of stretch_
    DibPicture stretch_;  // 24-bit, the destination's size
    Key wanted_;          // the stretch the last Draw from the decoded picture asks for
    bool pending_ = false;
    bool awaitingAhead_ = false;  // Open left the picture decoding ahead
};

}  // namespace velmora
