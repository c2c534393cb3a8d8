#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "AsciiBlock.h"
#include "LowerCase.h"

namespace quorvane {

// A sink that also wants to know where lines end. It is told lineEnd() at each CR and
// LF, after the words before it and before the words after it; two line ends may be told
// once or twice, so it must take a repeat as one.
template <class Sink>
concept WantsLineEnds = requires(Sink& sink) { sink.lineEnd(); };

// A word longer than the scanner's longest word, found while it is read.
class WordTooLong : public std::length_error {
public:
    explicit WordTooLong(std::size_t longestWord);
};

// The word rule over a stream of UTF-8 text in which tabs, CR and LF also end a word
// (they end lines or turn into spaces before the rule applies). Chunks may cut a word
// anywhere; the scanner carries the part it has until the next chunk.
//
// The sink is called as sink(word) or, if it takes them, sink(word, head0, head1), where
// the heads are the word's first 16 bytes zero-padded as two little-endian integers.
// They come from registers: a hash table that reads them instead of the word's freshly
// written bytes avoids a store-forwarding stall on every word.
//
// A word longer than kWordBlock is gathered in blocks and handed over as a string of
// its own, sink(std::string&&, head0, head1) if the sink takes that, so it costs about
// its own size once. A word that grows past `longestWord` bytes (at least 16) throws
// WordTooLong as soon as that is seen, so the rest of it is never held. A sink that
// WantsLineEnds is told where lines end; others cost nothing for it.
class WordScanner {
public:
    static constexpr std::size_t kWordBlock = 16 << 20;

    explicit WordScanner(bool ignoreCase, std::size_t longestWord = SIZE_MAX)
        : ignoreCase_(ignoreCase), longestWord_(longestWord), buffer_(64, '\0')
    {
    }
    void setLongestWord(std::size_t longestWord) { longestWord_ = longestWord; }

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
        std::vector<std::string>().swap(blocks_);
        blockBytes_ = 0;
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
    template <class Sink>
    void send(Sink& sink, std::string_view word, std::uint64_t head0, std::uint64_t head1);
    // Room for one more byte of the word in buffer_: a larger buffer or a new block.
    void makeRoom();
    // The word gathered in blocks, as one string (lower-cased if asked); the scanner is reset.
    std::string takeBlocks();
    // Byte by byte, for any text; with `oneWord`, returns right after the first word ends.
    template <class Sink>
    const unsigned char* feedBytes(const unsigned char* p, const unsigned char* end, Sink& sink, bool oneWord);
#if QUORVANE_ASCII_BLOCKS
    // Words of at most 16 bytes, given by the block that starts at p, in registers.
    template <class Sink>
    const unsigned char* feedBlocks(const unsigned char* p, const unsigned char* end, Sink& sink);
#endif

    bool ignoreCase_;
    bool nonAscii_ = false;
    std::size_t longestWord_;
    std::string buffer_;
    std::size_t length_ = 0;         // bytes of the word in buffer_
    std::vector<std::string> blocks_;  // the start of a huge word
    std::size_t blockBytes_ = 0;
    std::uint64_t head_[2] = {0, 0};
    std::string lowered_;
};

template <class Sink>
void WordScanner::send(Sink& sink, std::string_view word, std::uint64_t head0, std::uint64_t head1)
{
    if constexpr (std::is_invocable_v<Sink&, std::string_view, std::uint64_t, std::uint64_t>)
        sink(word, head0, head1);
    else
        sink(word);
}

template <class Sink>
void WordScanner::emit(Sink& sink)
{
    if (!blocks_.empty()) {
        std::string word = takeBlocks();
        std::uint64_t heads[2] = {0, 0};
        std::memcpy(heads, word.data(), std::min<std::size_t>(word.size(), sizeof heads));
        if constexpr (std::is_invocable_v<Sink&, std::string&&, std::uint64_t, std::uint64_t>)
            sink(std::move(word), heads[0], heads[1]);
        else
            send(sink, word, heads[0], heads[1]);
        return;
    }
    if (length_ == 0)
        return;
    std::string_view word(buffer_.data(), length_);
    if (nonAscii_ && ignoreCase_) {
        LowerCase(word, lowered_);
        word = lowered_;
        head_[0] = head_[1] = 0;
        std::memcpy(head_, word.data(), std::min<std::size_t>(word.size(), sizeof head_));
    }
    if (word.size() > longestWord_)
        throw WordTooLong(longestWord_);
    send(sink, word, head_[0], head_[1]);
    reset();
}

template <class Sink>
void WordScanner::feed(std::string_view text, Sink&& sink)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
#if QUORVANE_ASCII_BLOCKS
    if (length_ != 0)
        p = feedBytes(p, end, sink, true);  // the word the last chunk cut
    p = feedBlocks(p, end, sink);
#endif
    feedBytes(p, end, sink, false);
}

template <class Sink>
const unsigned char* WordScanner::feedBytes(const unsigned char* p, const unsigned char* end, Sink& sink, bool oneWord)
{
    // The word's state lives in locals inside the loop: kept in members, every byte
    // would cost a store and a reload, since char stores may alias anything.
    const unsigned char foldBit = ignoreCase_ ? 0x20 : 0;
    std::size_t length = length_;
    std::uint64_t head0 = head_[0], head1 = head_[1];
    bool nonAscii = nonAscii_;
    char* buffer = buffer_.data();
    std::size_t capacity = buffer_.size();
    for (; p != end; ++p) {
        unsigned char c = *p;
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
                length_ = length;
                makeRoom();
                length = length_;
                buffer = buffer_.data();
                capacity = buffer_.size();
            }
            buffer[length++] = static_cast<char>(c);
        } else if (kind == kSeparator) {
            if (length != 0) {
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
            if constexpr (WantsLineEnds<Sink>) {
                if (c == '\n' || c == '\r')
                    sink.lineEnd();
            }
            if (oneWord)
                return p + 1;
        }
    }
    length_ = length;
    head_[0] = head0;
    head_[1] = head1;
    nonAscii_ = nonAscii;
    return p;
}

#if QUORVANE_ASCII_BLOCKS
template <class Sink>
const unsigned char* WordScanner::feedBlocks(const unsigned char* p, const unsigned char* end, Sink& sink)
{
    // A window of 64 bytes is classified at once; words that start in its first 48
    // bytes are taken from it. A word's block is read from its start, at most 16 bytes
    // past that, so 80 bytes to spare keep every read inside the text.
    constexpr unsigned kWindow = 64, kStarts = 48, kSpare = 80;
    while (end - p >= kSpare) {
        const TextWindow window(p);
        // Line ends are told before the word after them: `told` is where the window's
        // bytes not yet looked at for them begin.
        [[maybe_unused]] std::uint64_t lineEnds = 0;
        if constexpr (WantsLineEnds<Sink>)
            lineEnds = TextWindow::LineEnds(p);
        [[maybe_unused]] unsigned told = 0;
        const auto tellLineEnds = [&](unsigned upTo) {
            if constexpr (WantsLineEnds<Sink>) {
                if (upTo > told && (lineEnds & TextWindow::Below(upTo) & ~TextWindow::Below(told)) != 0)
                    sink.lineEnd();
                told = std::max(told, upTo);
            }
        };
        unsigned at = 0;
        for (;;) {
            const std::uint64_t wordBytes = ~window.separators >> at;
            if (wordBytes == 0) {
                at = kWindow;
                break;
            }
            at += static_cast<unsigned>(__builtin_ctzll(wordBytes));
            if (at > kStarts)
                break;
            const std::uint64_t ends = window.separators >> at;
            const unsigned span = ends == 0 ? kWindow : static_cast<unsigned>(__builtin_ctzll(ends));
            const unsigned inSpan = span > 16 ? 0 : (1u << span) - 1;
            tellLineEnds(at);
            if (span > 16 || ((window.highBytes >> at) & inSpan) != 0) {
                // Long words and words beyond ASCII, rare in most text.
                at = static_cast<unsigned>(feedBytes(p + at, end, sink, true) - p);
                if constexpr (WantsLineEnds<Sink>)
                    told = std::min(at, kWindow);  // feedBytes told them
                break;
            }
            const AsciiBlock block = AsciiBlock(p + at).prefix(span, ignoreCase_);
            WordHeads heads{block.head0(), block.head1()};
            unsigned length = span;
            if (const unsigned marks = static_cast<unsigned>(window.punctuation >> at) & inSpan; marks != 0) {
                heads = heads.without(marks, length);
            }
            if (length != 0) {
                std::memcpy(buffer_.data(), &heads.low, 8);
                std::memcpy(buffer_.data() + 8, &heads.high, 8);
                send(sink, std::string_view(buffer_.data(), length), heads.low, heads.high);
            }
            at += span + 1;
            if (at >= kWindow)
                break;
        }
        tellLineEnds(std::min(at, kWindow));
        p += at;
    }
    return p;
}
#endif

}  // namespace quorvane
