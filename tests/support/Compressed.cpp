/*
 * Makes gzip or zlib bodies in memory with zlib's streaming deflate. Both functions feed a
 * Deflater piece by piece through Add and take the collected output with Finish, which ends the
 * stream, so no Add may follow it.
 */
#include "support/Compressed.h"

#include <zlib.h>

#include <algorithm>

namespace velmora::test {

namespace {

class Deflater {
public:
    explicit Deflater(Encoding encoding)
    {
        // 15 + 16: a gzip wrapper; 15 alone: the zlib wrapper of "deflate".
        deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, encoding == Encoding::Gzip ? 31 : 15, 9,
                     Z_DEFAULT_STRATEGY);
    }
    ~Deflater() { deflateEnd(&stream_); }

    void Add(std::string_view bytes, int flush = Z_NO_FLUSH)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        unsigned char chunk[64 * 1024];
        // A completely filled chunk means that deflate may have more to give, so the loop ends
        // only when room is left; by then the input is used up too.
        do {
            stream_.next_out = chunk;
            stream_.avail_out = sizeof chunk;
            deflate(&stream_, flush);
            out_.append(reinterpret_cast<char*>(chunk), sizeof chunk - stream_.avail_out);
        } while (stream_.avail_out == 0);
    }
    std::string Finish()
    {
        Add({}, Z_FINISH);
        return std::move(out_);
    }

private:
    z_stream stream_{};
    std::string out_;
};

}  // namespace

std::string Compress(std::string_view bytes, Encoding encoding)
{
    Deflater deflater(encoding);
    deflater.Add(bytes);
    return deflater.Finish();
}

std::string CompressRepeated(std::string_view prefix, char fill, std::size_t size, Encoding encoding)
{
    Deflater deflater(encoding);
    deflater.Add(prefix);
    const std::string block(1 << 20, fill);
    // The last block is cut to what remains: a size of 2.5 MiB adds two full blocks and one of 0.5
    // MiB.
    for (std::size_t done = 0; done < size; done += block.size())
        deflater.Add(std::string_view(block).substr(0, std::min(block.size(), size - done)));
    return deflater.Finish();
}

}  // namespace velmora::test
