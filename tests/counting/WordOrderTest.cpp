/*
 * Checks the order used for counted words. SortByCountThenWord puts lower counts first and orders
 * equal counts with a WordCollator, falling back to bytes when the collator finds two words equal.
 * It also checks that the fast comparison for plain ASCII words, and the direct comparison of
 * words too long for a sort key, agree with key order.
 */
#include <gtest/gtest.h>

#include <random>

#include "WordOrder.h"

namespace quorvane {
namespace {

std::vector<std::string> Sorted(const std::vector<std::pair<std::uint64_t, std::string>>& rows)
{
    std::vector<CountedWord> words;
    // CountedWord takes the word first and the count second, the reverse of the input pairs.
    for (const auto& [count, word] : rows)
        words.push_back({word, count});
    WordCollator collator;
    SortByCountThenWord(words, collator);
    std::vector<std::string> order;
    for (const CountedWord& w : words)
        order.push_back(std::to_string(w.count) + " " + w.word);
    return order;
}

TEST(WordOrder, EqualCountsFollowTheDesktopListOrderWithCaseIgnoredAndAccentsKept)
{
    std::vector<std::pair<std::uint64_t, std::string>> rows;
    for (const char* w : {"zebra", "über", "apple", "éclair", "ça", "cab", "Zebra", "Apple"})
        rows.push_back({1, w});
    // Case is ignored but accents are not, so "ça" comes before "cab" as the shorter word; a tie
    // in case only goes to the upper case form first, by bytes.
    EXPECT_EQ(Sorted(rows), (std::vector<std::string>{"1 Apple", "1 apple", "1 ça", "1 cab", "1 éclair", "1 über",
                                                       "1 Zebra", "1 zebra"}));
    // Accents come after the bare letter; digits before letters; counts first.
    EXPECT_EQ(Sorted({{2, "a"}, {1, "résumé"}, {1, "resume"}, {1, "Résumé"}, {1, "2nd"}, {1, "10"}, {2, "B"}}),
              (std::vector<std::string>{"1 10", "1 2nd", "1 resume", "1 Résumé", "1 résumé", "2 a", "2 B"}));
}

TEST(WordOrder, CompareWordsBreaksTiesByTheBytes)
{
    WordCollator collator;
    // 'A' is byte 0x41 and 'a' is 0x61, so the byte tie-break puts "Apple" first.
    EXPECT_LT(CompareWords("Apple", "apple", collator), 0);
    EXPECT_GT(CompareWords("apple", "Apple", collator), 0);
    EXPECT_EQ(CompareWords("ça", "ça", collator), 0);
    EXPECT_LT(CompareWords("ça", "cab", collator), 0);
    EXPECT_GT(CompareWords("zebra", "über", collator), 0);
}

// The shortcut for words of ASCII letters and digits must order exactly as ICU's keys do.
TEST(WordOrder, PlainWordsCompareAsTheirSortKeys)
{
    const std::string alphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // A fixed seed makes the 20000 pairs the same on every run; words have 0 to 5 characters, so
    // empty words are tested too.
    std::mt19937 random(7);
    auto word = [&] {
        std::string w;
        for (std::size_t n = random() % 6; n > 0; --n)
            w += alphabet[random() % alphabet.size()];
        return w;
    };
    WordCollator collator;
    std::string keyA, keyB;
    for (int trial = 0; trial < 20000; ++trial) {
        const std::string a = word(), b = word();
        ASSERT_TRUE(IsPlainWord(a) && IsPlainWord(b));
        collator.sortKey(a, keyA);
        collator.sortKey(b, keyB);
        const int byKeys = keyA.compare(keyB);
        const int plain = ComparePlainWords(a, b);
        // Only the sign is compared, so the plain comparison may return values of a different size
        // than the key comparison.
        ASSERT_EQ(plain < 0, byKeys < 0) << a << " " << b;
        ASSERT_EQ(plain == 0, byKeys == 0) << a << " " << b;
    }
}

// Words too long for a key are compared directly, in the same order as keyed ones.
TEST(WordOrder, WordsTooLongForAKeyTakeTheirPlaceAmongTheOthers)
{
    // Both long words exceed kLongestKeyedWord bytes, so they take the direct path while the short
    // ones use keys.
    const std::string longB = "b" + std::string(WordCollator::kLongestKeyedWord, 'x');
    const std::string longE = "\xC3\xA9" + std::string(WordCollator::kLongestKeyedWord, 'x');
    std::vector<CountedWord> words = {{"f", 1}, {longE, 1}, {"\xC3\xA0", 1}, {longB, 1}, {"c", 1}};
    WordCollator collator;
    SortByCountThenWord(words, collator);
    std::vector<std::string> order;
    for (const CountedWord& w : words)
        order.push_back(w.word);
    // Each long word lands where its first letter puts it, so longB falls between the two-byte
    // word and "c".
    EXPECT_EQ(order, (std::vector<std::string>{"\xC3\xA0", longB, "c", longE, "f"}));
}

}  // namespace
}  // namespace quorvane
