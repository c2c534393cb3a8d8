#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "WordScanner.h"

namespace quorvane {

// A sink that can be told of a word a few adds before it comes, to fetch its place early.
template <class Sink>
concept Prefetches = requires(Sink& sink, std::string_view word, std::uint64_t head) {
    sink.prefetch(word, head, head);
};

// Stands between the word scanner and a sink of words: turns the words of one text into
// the sequences of `length` consecutive words on one line, joined by one space, and hands
// each to the sink as the scanner hands a word (with its first 16 bytes as two integers
// when the sink takes them). A line end starts over; so does the text's end, since a
// joiner lives for one text, or one piece of it cut at a line end. A sequence longer
// than `longest` bytes throws WordTooLong, as a word would. finish() hands on the last
// sequences once the scanner is done.
//
// Sequences are many more than words, so a sink's table outgrows the cache; a sink that
// Prefetches is told of each short sequence some sequences before it gets it.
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
        line_.clear();
        first_ = 0;
    }
    void finish()
    {
        for (std::size_t k = 0; k < ahead_.size(); ++k) {
            Held& held = ahead_[(next_ + k) % ahead_.size()];
            if (held.length != 0)
                send(std::string_view(held.text.data(), held.length), held.heads);
            held.length = 0;
        }
    }

private:
    static constexpr std::size_t kAhead = Prefetches<Sink> ? 8 : 0;
    static constexpr std::size_t kLongestHeld = 240;  // longer ones go at once, unheld
    static constexpr std::size_t kKeptBehind = 4096;  // bytes of the line before first_ kept
    struct Held {
        std::array<char, kLongestHeld> text;
        std::size_t length = 0;  // 0: nothing held
        std::uint64_t heads[2] = {0, 0};
    };

    void send(std::string_view sequence, const std::uint64_t (&heads)[2])
    {
        if constexpr (std::is_invocable_v<Sink&, std::string_view, std::uint64_t, std::uint64_t>)
            sink_(sequence, heads[0], heads[1]);
        else
            sink_(sequence);
    }

    void add(std::string_view word)
    {
        const std::size_t size = line_.size() - first_ + (words_ != 0) + word.size();
        if (size > longest_)
            throw WordTooLong(longest_);
        if (first_ > kKeptBehind) {
            line_.erase(0, first_);
            first_ = 0;
        }
        if (words_ != 0)
            line_ += ' ';
        line_ += word;
        if (++words_ < length_)
            return;
        const std::string_view sequence = std::string_view(line_).substr(first_);
        std::uint64_t heads[2] = {0, 0};
        std::memcpy(heads, sequence.data(), std::min(sequence.size(), sizeof heads));
        if constexpr (kAhead != 0) {
            if (sequence.size() <= kLongestHeld) {
                Held& held = ahead_[next_];
                if (held.length != 0)
                    send(std::string_view(held.text.data(), held.length), held.heads);
                std::memcpy(held.text.data(), sequence.data(), sequence.size());
                held.length = sequence.size();
                std::copy(std::begin(heads), std::end(heads), held.heads);
                sink_.prefetch(sequence, heads[0], heads[1]);
                next_ = (next_ + 1) % kAhead;
            } else {
                send(sequence, heads);
            }
        } else {
            send(sequence, heads);
        }
        // The first word goes; the others begin the next sequence.
        first_ = line_.find(' ', first_) + 1;
        --words_;
    }

    Sink& sink_;
    unsigned length_;
    std::size_t longest_;
    unsigned words_ = 0;     // words of line_ from first_ on
    std::string line_;       // the line's last words, joined, after some it no longer needs
    std::size_t first_ = 0;  // where the next sequence begins in line_
    std::array<Held, kAhead> ahead_{};
    std::size_t next_ = 0;  // where the next sequence is held
};

}  // namespace quorvane
