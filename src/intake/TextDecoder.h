#pragma once
#include <cstddef>
#include <string>
#include <string_view>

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

// A name (a path, a file name) as text to show in a label or a message: its bytes when
// they are valid UTF-8, else their Windows-1252 reading, the rule for file text without
// a mark. So that no name can break a line of a table or reach a terminal as a command,
// each control character (U+0000 to U+001F, U+007F to U+009F) shows as "\t", "\n" or
// "\r" for tab, line feed and carriage return, else as "\x" and two lower-case hex
// digits of its code ("\x1b"); a backslash shows as "\\", so the text reads back
// unambiguously. The name itself, not this text, is what opens the file.
std::string DisplayText(std::string_view name);

}  // namespace quorvane
