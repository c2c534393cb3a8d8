#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

void Append(char32_t codePoint, std::string& out);

// Length of the valid UTF-8 sequence starting at p, or of its maximal valid prefix
// when it is broken or cut off. `complete` tells which; a lone bad byte gives 1.
struct Sequence {
    std::size_t length;
    bool complete;
    bool truncated;  // a valid prefix that the end of the data cut short
};
Sequence Inspect(const unsigned char* p, std::size_t available);

// Index of the first byte at or after `from` that is not ASCII.
std::size_t SkipAscii(const unsigned char* p, std::size_t from, std::size_t size);

// How many bytes at the end of the data (0 to 3) begin a sequence that the end cuts short.
std::size_t CutTail(const unsigned char* p, std::size_t size);

// Streams bytes and tells whether all of them form valid UTF-8 (strict: no overlong
// forms, no surrogates, nothing above U+10FFFF).
class Validator {
public:
    void feed(const unsigned char* p, std::size_t size);
    bool finish();  // false if the data ended inside a sequence
    bool valid() const { return valid_; }

private:
    unsigned char tail_[4] = {};
    std::size_t tailSize_ = 0;
    bool valid_ = true;
};

// Number of UTF-16 code units the text takes: the unit of column widths.
std::size_t Utf16Length(std::string_view text);

}  // namespace quorvane::utf8
