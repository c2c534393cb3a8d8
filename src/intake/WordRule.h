#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CaseMapper.h"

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
std::vector<std::string> WordsOfLine(std::string_view line, bool ignoreCase, const CaseMapper& mapper);

// The same rule over a stream of UTF-8 text in which tabs, CR and LF also end a word
// (they end lines or turn into spaces before the rule applies). Chunks may cut a word
// anywhere; the scanner carries the part it has until the next chunk.
class WordScanner {
public:
    explicit WordScanner(bool ignoreCase) : ignoreCase_(ignoreCase) { word_.reserve(256); }

    // sink(std::string_view word) for every word, in order.
    template <class Sink>
    void feed(std::string_view text, Sink&& sink);
    template <class Sink>
    void finish(Sink&& sink) { emit(sink); }
    // Forgets a word left unfinished by a stream that failed.
    void reset()
    {
        word_.clear();
        nonAscii_ = false;
    }

private:
    enum ByteClass : std::uint8_t { kKeep, kSeparator, kPunctuation, kUpper, kHigh };
    static const std::array<std::uint8_t, 256> kClasses;

    template <class Sink>
    void emit(Sink& sink);

    bool ignoreCase_;
    bool nonAscii_ = false;
    std::string word_;
    std::string lowered_;
    CaseMapper mapper_;
};

template <class Sink>
void WordScanner::emit(Sink& sink)
{
    if (word_.empty())
        return;
    if (nonAscii_ && ignoreCase_) {
        mapper_.lower(word_, lowered_);
        sink(std::string_view(lowered_));
    } else {
        sink(std::string_view(word_));
    }
    word_.clear();
    nonAscii_ = false;
}

template <class Sink>
void WordScanner::feed(std::string_view text, Sink&& sink)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const char foldBit = ignoreCase_ ? 0x20 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        switch (kClasses[c]) {
        case kKeep: word_.push_back(static_cast<char>(c)); break;
        case kUpper: word_.push_back(static_cast<char>(c | foldBit)); break;
        case kHigh:
            word_.push_back(static_cast<char>(c));
            nonAscii_ = true;
            break;
        case kSeparator: emit(sink); break;
        case kPunctuation: break;
        }
    }
}

}  // namespace quorvane
