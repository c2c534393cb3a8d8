#include "UnmarkedStream.h"

namespace quorvane {

void UnmarkedStream::decode(const unsigned char* data, std::size_t size, bool atEnd, const Sink& out)
{
    if (encoding_ != TextEncoding::Ansi) {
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
    validator_.feed(data, size);
    held_.append(reinterpret_cast<const char*>(data), size);
    if (!validator_.valid())
        settle(TextEncoding::Windows1252, atEnd, out);
    else if (atEnd)
        settle(validator_.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252, true, out);
    else if (held_.size() >= longestHold_)
        settle(TextEncoding::MostlyUtf8, false, out);
}

void UnmarkedStream::settle(TextEncoding encoding, bool atEnd, const Sink& out)
{
    encoding_ = encoding;
    if (encoding == TextEncoding::Utf8) {
        out(held_);
    } else {
        decoder_ = TextDecoder(encoding);
        decoded_.clear();
        decoder_.decode(reinterpret_cast<const unsigned char*>(held_.data()), held_.size(), atEnd, decoded_);
        out(decoded_);
    }
    std::string().swap(held_);
}

}  // namespace quorvane
