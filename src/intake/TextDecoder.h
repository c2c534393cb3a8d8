#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ByteOrderMark.h"

namespace quorvane {

// Turns a stream of bytes in one encoding into UTF-8, a chunk at a time. Whatever
// cannot be decoded becomes U+FFFD (in MostlyUtf8, its Windows-1252 characters), so
// the output is always valid UTF-8. Windows-1252 has no such bytes: its five unassigned
// ones are read as the C1 controls.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding) : encoding_(encoding) {}

    // Appends the text of `data` to `out`. Bytes of a sequence cut off by the end of
    // the chunk are kept and finished with the next call; `atEnd` flushes them.
    void decode(const unsigned char* data, std::size_t size, bool atEnd, std::string& out);
    // Sequences so far that were not valid in the encoding: UTF-8's broken or cut-off
    // sequences, unpaired UTF-16 surrogates, UTF-32 units beyond Unicode or surrogates,
    // and a unit that the end of the text cuts short; each counts once.
    std::uint64_t invalid() const { return invalid_; }

private:
    std::size_t decodeChunk(const unsigned char* data, std::size_t size, bool atEnd, std::string& out);

    TextEncoding encoding_;
    std::string pending_;
    std::uint64_t invalid_ = 0;
};

}  // namespace quorvane
