/*
 * Loads a picture by handing the file to the reader its first two bytes call for, and draws the
 * result scaled. Load by path owns the stream and passes it to the private Load, which leaves
 * closing to its caller. Both drop the old picture before the outcome is known, so a failed load
 * leaves the object empty.
 */
#include "map/MapImage.h"

#include <cstdio>
#include <memory>

#include "map/BmpReader.h"
#include "map/DibStretcher.h"
#include "map/GifReader.h"
#include "map/ImageStatus.h"
#include "map/JpegReader.h"
#include "platform/RegularFile.h"

namespace velmora {

int MapImage::Load(const std::string& path)
{
    const platform::FileStream file = platform::OpenRegularFileStream(path);
    if (!file) {
        picture_ = DibPicture();
        gif_ = GifInfo();
        return ImageStatus::kCannotOpen;
    }
    return Load(file.get());
}

int MapImage::Load(std::FILE* file)
{
    // Drop the old picture first: the map is large, two of them need not fit.
    picture_ = DibPicture();
    gif_ = GifInfo();
    const long start = std::ftell(file);
    uint8_t signature[2] = {};
    const size_t got = std::fread(signature, 1, 2, file);
    // The readers expect the signature too, so the stream goes back to where it stood; one that
    // cannot seek counts as one that cannot be opened.
    if (start < 0 || std::fseek(file, start, SEEK_SET) != 0)
        return ImageStatus::kCannotOpen;
    // Stands for unrecognised signatures and for files shorter than two bytes.
    int status = ImageStatus::kUnknownFormat;
    if (got == 2 && signature[0] == 'B' && signature[1] == 'M') {
        status = BmpReader().Read(file, picture_);
    } else if (got == 2 && signature[0] == 0xFF && signature[1] == 0xD8) {
        status = JpegReader().Read(file, picture_);
    } else if (got == 2 && signature[0] == 'G' && signature[1] == 'I') {
        auto reader = std::make_unique<GifReader>();
        status = reader->Read(file, picture_, gif_);
    }
    // A damaged JPEG is complete and kept, so that a caller may still look at it.
    if (status != ImageStatus::kDecoded && status != ImageStatus::kJpegWarnings)
        picture_ = DibPicture();
    return status;
}

void MapImage::Draw(const PixelSurface& target, const PixelRect& destination, const PixelRect& source) const
{
    if (picture_.IsEmpty())
        return;
    const PixelRect whole{0, 0, picture_.header.width, picture_.header.height};
    DibStretcher(picture_).Draw(target, destination, source.IsZero() ? whole : source);
}

}  // namespace velmora
