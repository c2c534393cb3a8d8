#include "WordScanner.h"

#include "Punctuation.h"
#include "Utf8.h"

namespace quorvane {

const std::array<std::uint8_t, 256> WordScanner::kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0x80; c < 0x100; ++c)
        classes[c] = kHigh;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = kUpper;
    for (const std::string_view group : kPunctuationGroups) {
        for (const char c : group)
            classes[static_cast<unsigned char>(c)] = kPunctuation;
    }
    for (const char c : {' ', '\t', '\r', '\n'})
        classes[static_cast<unsigned char>(c)] = kSeparator;
    return classes;
}();

WordTooLong::WordTooLong(std::size_t longestWord)
    : std::length_error("a word is longer than " + std::to_string(longestWord) + " bytes")
{
}

void WordScanner::makeRoom()
{
    if (blockBytes_ + length_ >= longestWord_)
        throw WordTooLong(longestWord_);
    if (buffer_.size() < kWordBlock) {
        buffer_.resize(std::min(buffer_.size() * 2, kWordBlock));
        return;
    }
    // Growing one buffer would copy the word, and for a while hold it twice. A
    // character the block's end cuts moves on with the rest, so each block can be
    // lower-cased by itself.
    std::string next(kWordBlock, '\0');
    const std::size_t cut = utf8::CutTail(reinterpret_cast<const unsigned char*>(buffer_.data()), length_);
    std::memcpy(next.data(), buffer_.data() + length_ - cut, cut);
    buffer_.resize(length_ - cut);
    blockBytes_ += buffer_.size();
    blocks_.push_back(std::move(buffer_));
    buffer_ = std::move(next);
    length_ = cut;
}

std::string WordScanner::takeBlocks()
{
    buffer_.resize(length_);
    blocks_.push_back(std::move(buffer_));
    std::string word;
    word.reserve(blockBytes_ + length_);
    const bool lower = nonAscii_ && ignoreCase_;
    for (std::string& block : blocks_) {
        if (lower)
            AppendLowerCase(block, word);
        else
            word += block;
        std::string().swap(block);  // gone as soon as it is in the word
    }
    buffer_.assign(64, '\0');
    reset();
    if (word.size() > longestWord_)
        throw WordTooLong(longestWord_);
    return word;
}

}  // namespace quorvane
