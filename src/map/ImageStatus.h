#pragma once

namespace velmora {

// What MapImage::Load reports; anything but kDecoded means the picture is unusable.
// MapPicture::Open adds kDecodingAhead: not known yet.
namespace ImageStatus {
inline constexpr int kDecoded = 0;
inline constexpr int kBadSignature = 1;  // BMP without "BM", GIF shorter than 6 bytes
inline constexpr int kCannotOpen = 6;
inline constexpr int kJpegFatal = 8;
inline constexpr int kNoMemory = 9;        // also pictures beyond DibPicture::kMaxPixelBytes
inline constexpr int kJpegWarnings = 10;   // decoded, but the data was damaged
inline constexpr int kGifTruncated = 14;   // colour table unreadable, or no trailer
inline constexpr int kUnknownFormat = 15;  // also a bad GIF signature or screen descriptor
inline constexpr int kBadLayout = 16;      // sizes that do not fit the file or the picture
inline constexpr int kDecodingAhead = 17;
}  // namespace ImageStatus

}  // namespace velmora
