#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ByteOrderMark.h"
#include "TextDecoder.h"
#include "Utf8.h"

namespace quorvane {

// The text of a stream without a mark, as UTF-8. A file without a mark is UTF-8 when
// all of it is valid UTF-8, else Windows-1252; a stream cannot be read twice, so it is
// settled as it comes. ASCII reads the same either way and is passed on at once. From
// the first other byte on, the bytes are held until one is not UTF-8 (then the whole
// stream is Windows-1252), the stream ends (then it is UTF-8), or `longestHold` bytes
// are held: then the stream is taken as UTF-8, and a later byte that is not UTF-8 is
// read as its Windows-1252 character (TextEncoding::MostlyUtf8).
class UnmarkedStream {
public:
    static constexpr std::size_t kLongestHold = 16 << 20;
    using Sink = std::function<void(std::string_view)>;

    explicit UnmarkedStream(std::size_t longestHold = kLongestHold) : longestHold_(longestHold) {}

    // Passes the text of the bytes to `out`, now or with a later call; `atEnd` with the
    // last bytes (which may be none).
    void decode(const unsigned char* data, std::size_t size, bool atEnd, const Sink& out);
    // TextEncoding::Unsettled until the stream has decided.
    TextEncoding encoding() const { return encoding_; }
    // Sequences not valid in the encoding decided; only a stream taken as UTF-8 before
    // its end (MostlyUtf8) has them, each read as its Windows-1252 characters.
    std::uint64_t invalid() const { return decoder_.invalid(); }

private:
    void settle(TextEncoding encoding, bool atEnd, const Sink& out);

    std::size_t longestHold_;
    TextEncoding encoding_ = TextEncoding::Unsettled;
    bool holding_ = false;
    std::string held_;
    utf8::Validator validator_;
    TextDecoder decoder_{TextEncoding::Windows1252};
    std::string decoded_;
};

}  // namespace quorvane
