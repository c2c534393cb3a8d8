#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LowerCase.h"

namespace quorvane {

// The punctuation groups, removed in this order; together the 32 ASCII punctuation marks.
inline constexpr std::array<std::string_view, 6> kPunctuationGroups = {
    "~`", "!@#$%^&*()", "_+-=", "{}|[]\\", ";':\"", "<>?,./",
};

std::string RemoveSpaces(std::string_view text);
std::string FilterCharacters(std::string_view text, std::string_view group);
std::string StripPunctuation(std::string_view word);

// The rule for one line, step by step: split at every U+0020, drop empty pieces,
// strip punctuation, lower-case if asked, drop what is left empty.
std::vector<std::string> WordsOfLine(std::string_view line, bool ignoreCase);

// The same rule over a stream of UTF-8 text in which tabs, CR and LF also end a word
// (they end lines or turn into spaces before the rule applies). Chunks may cut a word
// anywhere; the scanner carries the part it has until the next chunk.
//
// The sink is called as sink(word) or, if it takes them, sink(word, head0, head1), where
// the heads are the word's first 16 bytes zero-padded as two little-endian integers.
// They are built in registers while scanning: a hash table that reads them instead of
// the word's freshly written bytes avoids a store-forwarding stall on every word.
class WordScanner {
public:
    explicit WordScanner(bool ignoreCase) : ignoreCase_(ignoreCase), buffer_(64, '\0') {}

    template <class Sink>
    void feed(std::string_view text, Sink&& sink);
    template <class Sink>
    void finish(Sink&& sink) { emit(sink); }
    // Forgets a word left unfinished by a stream that failed.
    void reset()
    {
        // A huge word's buffers are not kept for the words after it.
        if (buffer_.size() > kKeptBuffer)
            std::string(64, '\0').swap(buffer_);
        if (lowered_.capacity() > kKeptBuffer)
            std::string().swap(lowered_);
        length_ = 0;
        head_[0] = head_[1] = 0;
        nonAscii_ = false;
    }

private:
    static constexpr std::size_t kKeptBuffer = 1 << 16;
    enum ByteClass : std::uint8_t { kKeep, kUpper, kHigh, kPunctuation, kSeparator };
    static const std::array<std::uint8_t, 256> kClasses;

    template <class Sink>
    void emit(Sink& sink);

    bool ignoreCase_;
    bool nonAscii_ = false;
    std::string buffer_;
    std::size_t length_ = 0;
    std::uint64_t head_[2] = {0, 0};
    std::string lowered_;
};

template <class Sink>
void WordScanner::emit(Sink& sink)
{
    if (length_ == 0)
        return;
    std::string_view word(buffer_.data(), length_);
    if (nonAscii_ && ignoreCase_) {
        LowerCase(word, lowered_);
        word = lowered_;
        if (buffer_.size() > kKeptBuffer)
            std::string(64, '\0').swap(buffer_);  // one huge copy at a time is enough
        head_[0] = head_[1] = 0;
        std::memcpy(head_, word.data(), std::min<std::size_t>(word.size(), sizeof head_));
    }
    if constexpr (std::is_invocable_v<Sink&, std::string_view, std::uint64_t, std::uint64_t>)
        sink(word, head_[0], head_[1]);
    else
        sink(word);
    reset();
}

template <class Sink>
void WordScanner::feed(std::string_view text, Sink&& sink)
{
    // The word's state lives in locals inside the loop: kept in members, every byte
    // would cost a store and a reload, since char stores may alias anything.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const unsigned char foldBit = ignoreCase_ ? 0x20 : 0;
    std::size_t length = length_;
    std::uint64_t head0 = head_[0], head1 = head_[1];
    bool nonAscii = nonAscii_;
    char* buffer = buffer_.data();
    std::size_t capacity = buffer_.size();
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = p[i];
        const std::uint8_t kind = kClasses[c];
        if (kind <= kHigh) {
            if (kind == kUpper)
                c |= foldBit;
            nonAscii |= kind == kHigh;
            if (length < 8)
                head0 |= std::uint64_t(c) << (8 * length);
            else if (length < 16)
                head1 |= std::uint64_t(c) << (8 * (length - 8));
            if (length == capacity) {
                buffer_.resize(capacity * 2);
                buffer = buffer_.data();
                capacity = buffer_.size();
            }
            buffer[length++] = static_cast<char>(c);
        } else if (kind == kSeparator && length != 0) {
            length_ = length;
            head_[0] = head0;
            head_[1] = head1;
            nonAscii_ = nonAscii;
            emit(sink);
            length = 0;
            head0 = head1 = 0;
            nonAscii = false;
            buffer = buffer_.data();  // emitting a huge word gives its buffer back
            capacity = buffer_.size();
        }
    }
    length_ = length;
    head_[0] = head0;
    head_[1] = head1;
    nonAscii_ = nonAscii;
}

}  // namespace quorvane
