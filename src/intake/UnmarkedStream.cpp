#include "UnmarkedStream.h"

#include <algorithm>

namespace quorvane {

void UnmarkedStream::decode(const unsigned char* data, std::size_t size, bool atEnd, const Sink& out)
{
    if (encoding_ != TextEncoding::Unsettled) {
        decoded_.clear();
        decoder_.decode(data, size, atEnd, decoded_);
        out(decoded_);
        return;
    }
    if (!holding_) {
        const std::size_t ascii = utf8::SkipAscii(data, 0, size);
        if (ascii != 0)
            out({reinterpret_cast<const char*>(data), ascii});
        data += ascii;
        size -= ascii;
        holding_ = size != 0;
        if (!holding_) {
            if (atEnd)
                encoding_ = TextEncoding::Utf8;
            return;
        }
    }
    // Held up to the bound, never past it; the rest follows the decision.
    const std::size_t take = std::min(size, longestHold_ - held_.size());
    const bool last = atEnd && take == size;
    // A stream that holds more than a little is given the whole bound at once: growing
    // step by step would copy what is held, and for a while hold it twice.
    constexpr std::size_t kLittle = 1 << 16;
    if (held_.size() + take > kLittle && held_.capacity() < longestHold_)
        held_.reserve(longestHold_);
    validator_.feed(data, take);
    held_.append(reinterpret_cast<const char*>(data), take);
    if (!validator_.valid())
        settle(TextEncoding::Windows1252, last, out);
    else if (last)
        settle(validator_.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252, true, out);
    else if (held_.size() == longestHold_)
        settle(TextEncoding::MostlyUtf8, false, out);
    if (take < size)
        decode(data + take, size - take, atEnd, out);
}

void UnmarkedStream::settle(TextEncoding encoding, bool atEnd, const Sink& out)
{
    encoding_ = encoding;
    const auto* held = reinterpret_cast<const unsigned char*>(held_.data());
    if (encoding == TextEncoding::Windows1252) {
        decoder_ = TextDecoder(encoding);
        decoded_.clear();
        decoder_.decode(held, held_.size(), atEnd, decoded_);
        out(decoded_);
    } else {
        // Valid so far: passed on as it is, but for a character the hold's end cuts,
        // which the decoder finishes with the next bytes.
        const std::size_t cut = encoding == TextEncoding::Utf8 ? 0 : utf8::CutTail(held, held_.size());
        out(std::string_view(held_).substr(0, held_.size() - cut));
        decoder_ = TextDecoder(encoding);
        decoded_.clear();
        decoder_.decode(held + held_.size() - cut, cut, atEnd, decoded_);
    }
    std::string().swap(held_);
}

}  // namespace quorvane
