#pragma once
#include <cstddef>
#include <string>

#include "ByteOrderMark.h"

namespace quorvane {

// Turns a stream of bytes in one encoding into UTF-8, a chunk at a time. Whatever
// cannot be decoded becomes U+FFFD, so the output is always valid UTF-8.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding) : encoding_(encoding) {}

    // Appends the text of `data` to `out`. Bytes of a sequence cut off by the end of
    // the chunk are kept and finished with the next call; `atEnd` flushes them.
    void decode(const unsigned char* data, std::size_t size, bool atEnd, std::string& out);

private:
    std::size_t decodeChunk(const unsigned char* data, std::size_t size, bool atEnd, std::string& out);

    TextEncoding encoding_;
    std::string pending_;
};

}  // namespace quorvane
