/*
 * Tests how WordScanner limits long words and how it hands them on. A word exactly at the cap is
 * passed on. A longer one makes feed throw WordTooLong soon after the scanner reaches it, without
 * reading through the rest. A word longer than a block still comes whole, and the two overloads of
 * Words record whether it arrived as a view or as a moved string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordScanner.h"

namespace quorvane {
namespace {

// Words as the scanner hands them on, and whether each came as a string of its own.
struct Words {
    std::vector<std::string> words;
    std::vector<bool> owned;

    void operator()(std::string_view word, std::uint64_t, std::uint64_t)
    {
        words.emplace_back(word);
        owned.push_back(false);
    }
    void operator()(std::string&& word, std::uint64_t, std::uint64_t)
    {
        words.push_back(std::move(word));
        owned.push_back(true);
    }
};

// Feeds `text` in chunks; returns how many bytes had been fed when the scanner threw
// WordTooLong, or nothing.
std::optional<std::size_t> Feed(WordScanner& scanner, std::string_view text, std::size_t chunk, Words& sink)
{
    std::size_t fed = 0;
    try {
        for (; fed < text.size(); fed += chunk)
            scanner.feed(text.substr(fed, chunk), sink);
        scanner.finish(sink);
    } catch (const WordTooLong&) {
        // fed is where the throwing chunk began, so fed + chunk, capped at the text size, is the
        // number of bytes handed over; with chunk 7 and a throw in the chunk at 406, that is 413.
        return std::min(fed + chunk, text.size());
    }
    return std::nullopt;
}

struct CapCase {
    const char* name;
    std::size_t wordLength;
    bool counted;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

constexpr std::size_t kLongest = 100;

class LengthCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(LengthCap, AppliesWhileTheWordIsRead)
{
    const CapCase& c = GetParam();
    const std::string word(c.wordLength, 'w');
    const std::string text = "a " + word + " b";
    // Chunks of 7 spread the word over many feeds; chunks of 4096 hold all of a short text at
    // once.
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{4096}}) {
        WordScanner scanner(true, kLongest);
        Words sink;
        const std::optional<std::size_t> failedAt = Feed(scanner, text, chunk, sink);
        if (c.counted) {
            EXPECT_FALSE(failedAt);
            EXPECT_EQ(sink.words, (std::vector<std::string>{"a", word, "b"}));
        } else {
            ASSERT_TRUE(failedAt);
            // The bound is 407 bytes for chunk 7 and 4496 for chunk 4096; for the ten-megabyte
            // word it shows the throw came long before the word's end.
            EXPECT_LE(*failedAt, 4 * kLongest + chunk) << "the scanner read on into the word";
            // Only "a" had been passed on; the long word and "b" never reach the sink.
            EXPECT_EQ(sink.words, std::vector<std::string>{"a"});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Words, LengthCap,
                         ::testing::Values(CapCase{"AtTheCap", kLongest, true}, CapCase{"OneByteOver", kLongest + 1, false},
                                           CapCase{"TenMegabytes", 10u << 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LengthCap, NamesTheCapInItsMessage)
{
    WordScanner scanner(false, kLongest);
    Words sink;
    try {
        // 400 bytes with no word end: the throw must come from feed itself, before any finish.
        scanner.feed(std::string(kLongest * 4, 'w'), sink);
        FAIL() << "no failure";
    } catch (const WordTooLong& e) {
        EXPECT_STREQ(e.what(), "a word is longer than 100 bytes");
    }
}

// Larger than a block, with a two-byte character cut by the first block's end.
TEST(HugeWord, ComesWholeAsAStringOfItsOwn)
{
    const std::size_t block = WordScanner::kWordBlock;
    // head leaves one byte of the first block free, so the two-byte character begins in that block
    // and ends in the next.
    const std::string head(block - 1, 'h');
    const std::string tail(block + 5, 't');
    for (const bool ignoreCase : {false, true}) {
        const std::string text = "small " + head + "\xC3\x84" + tail + "\xC3\x89 next";  // Ä, É
        WordScanner scanner(ignoreCase);
        Words sink;
        ASSERT_FALSE(Feed(scanner, text, 1 << 20, sink));
        const std::string huge = head + (ignoreCase ? "\xC3\xA4" : "\xC3\x84") + tail + (ignoreCase ? "\xC3\xA9" : "\xC3\x89");
        ASSERT_EQ(sink.words.size(), 3u);
        EXPECT_EQ(sink.words[0], "small");
        EXPECT_TRUE(sink.words[1] == huge) << "ignore case: " << ignoreCase;
        EXPECT_EQ(sink.words[2], "next");
        // Only the huge word comes as a moved string; the short words come as views.
        EXPECT_EQ(sink.owned, (std::vector<bool>{false, true, false}));
    }
}

}  // namespace
}  // namespace quorvane
