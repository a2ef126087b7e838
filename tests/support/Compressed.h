#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::test {

// Bodies as a server sends them with Content-Encoding.
enum class Encoding { Gzip, Deflate };

// `bytes` compressed.
std::string Compress(std::string_view bytes, Encoding encoding = Encoding::Gzip);

// `prefix` and then `size` bytes of `fill`, compressed block by block, so that
// a body that decodes to gigabytes is made without holding them.
std::string CompressRepeated(std::string_view prefix, char fill, std::size_t size,
                             Encoding encoding = Encoding::Gzip);

}  // namespace velmora::test
