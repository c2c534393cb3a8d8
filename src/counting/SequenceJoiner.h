#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "WordScanner.h"

namespace quorvane {

// Stands between the word scanner and a sink of words: turns the words of one text into
// the sequences of `length` consecutive words on one line, joined by one space, and hands
// each to the sink as the scanner hands a word (with its first 16 bytes as two integers
// when the sink takes them). A line end starts over; so does the text's end, since a
// joiner lives for one text, or one piece of it cut at a line end. A sequence longer
// than `longest` bytes throws WordTooLong, as a word would.
template <class Sink>
class SequenceJoiner {
public:
    SequenceJoiner(Sink& sink, unsigned length, std::size_t longest) : sink_(sink), length_(length), longest_(longest)
    {
    }

    void operator()(std::string_view word, std::uint64_t, std::uint64_t) { add(word); }
    void lineEnd()
    {
        words_ = 0;
        sequence_.clear();
    }

private:
    void add(std::string_view word)
    {
        const std::size_t size = sequence_.size() + (words_ != 0) + word.size();
        if (size > longest_)
            throw WordTooLong(longest_);
        if (words_ != 0)
            sequence_ += ' ';
        sequence_ += word;
        if (++words_ < length_)
            return;
        std::uint64_t heads[2] = {0, 0};
        std::memcpy(heads, sequence_.data(), std::min(sequence_.size(), sizeof heads));
        if constexpr (std::is_invocable_v<Sink&, std::string_view, std::uint64_t, std::uint64_t>)
            sink_(std::string_view(sequence_), heads[0], heads[1]);
        else
            sink_(std::string_view(sequence_));
        // The first word goes; the others begin the next sequence.
        sequence_.erase(0, sequence_.find(' ') + 1);
        --words_;
    }

    Sink& sink_;
    unsigned length_;
    std::size_t longest_;
    unsigned words_ = 0;    // words in sequence_
    std::string sequence_;  // the last words of the line, joined
};

}  // namespace quorvane
