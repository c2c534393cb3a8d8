/*
 * Holds WordScanner to the step-by-step rule of ReferenceWordRule. A fixed table of lines must
 * give the same words from WordsOfLine and from a scan. The rule's named procedures, huge words,
 * and tabs and line ends are each checked on their own. Random texts, fed in chunks of random
 * sizes, must then give the rule's words. The correct first 16 bytes must come with each word, and
 * a line-end call must come between the words of two lines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>

#include "ReferenceWordRule.h"
#include "WordScanner.h"

namespace quorvane {
namespace {

struct RuleCase {
    const char* name;
    std::string line;
    bool ignoreCase;
    std::vector<std::string> words;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Feeds the whole text in one call and then finishes. The sink takes only the word, which shows
// the scanner also accepts a one-argument sink.
std::vector<std::string> Scan(std::string_view text, bool ignoreCase)
{
    WordScanner scanner(ignoreCase);
    std::vector<std::string> words;
    auto sink = [&](std::string_view w) { words.emplace_back(w); };
    scanner.feed(text, sink);
    scanner.finish(sink);
    return words;
}

class WordRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(WordRuleTable, LineGivesTheseWords)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(WordsOfLine(c.line, c.ignoreCase), c.words);
    EXPECT_EQ(Scan(c.line, c.ignoreCase), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, WordRuleTable,
    ::testing::Values(
        RuleCase{"spaces_only", "    ", true, {}},
        RuleCase{"no_space", "alone", true, {"alone"}},
        RuleCase{"runs_of_spaces", "  a   b ", true, {"a", "b"}},
        RuleCase{"punctuation_joins", "don't e-mail 3.14 1,000 x+y", true, {"dont", "email", "314", "1000", "xy"}},
        RuleCase{"only_punctuation", "- ... !?", true, {}},
        RuleCase{"html_is_text", "<p>Hello</p> &amp;", false, {"pHellop", "amp"}},
        RuleCase{"all_32_marks", "a!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~b", true, {"ab"}},
        RuleCase{"typographic_marks_stay", "\xE2\x80\x9Cword\xE2\x80\x9D \xE2\x80\x94", true,
                 {"\xE2\x80\x9Cword\xE2\x80\x9D", "\xE2\x80\x94"}},
        RuleCase{"no_break_space_joins", "a\xC2\xA0" "b", true, {"a\xC2\xA0" "b"}},
        RuleCase{"case_kept", "The the A1 a1", false, {"The", "the", "A1", "a1"}},
        RuleCase{"case_folded", "The the A1 a1", true, {"the", "the", "a1", "a1"}},
        RuleCase{"cyrillic_folds", "Москва МОСКВА", true, {"москва", "москва"}},
        RuleCase{"sharp_s_is_not_ss", "Straße STRASSE", true, {"straße", "strasse"}},
        RuleCase{"final_sigma_is_sigma", "ΟΔΟΣ οδοσ Σ", true, {"οδοσ", "οδοσ", "σ"}},
        RuleCase{"dotted_capital_i_is_i", "İSTANBUL İstanbul istanbul", true, {"istanbul", "istanbul", "istanbul"}},
        RuleCase{"title_case_digraph", "ǄUNGLA ǅungla", true, {"ǆungla", "ǆungla"}},
        RuleCase{"outside_the_bmp", "\xF0\x90\x90\x80", true, {"\xF0\x90\x90\xA8"}},
        RuleCase{"digits_are_words", "2021", true, {"2021"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordRule, ProceduresKeepTheirMeaning)
{
    // RemoveSpaces drops the spaces, and FilterCharacters drops each character listed in its
    // second argument. StripPunctuation drops ASCII punctuation wherever it stands, leaving an
    // empty string when nothing else is there.
    EXPECT_EQ(RemoveSpaces(" a b "), "ab");
    EXPECT_EQ(FilterCharacters("a~b`c", "~`"), "abc");
    EXPECT_EQ(StripPunctuation("_x_"), "x");
    EXPECT_EQ(StripPunctuation("\\{}|[]"), "");
}

TEST(WordRule, WordsAfterAHugeWordInTheSameChunkComeThroughWhole)
{
    // Each huge word comes in the same single feed as the words after it, and those words must
    // still come whole.
    const std::string huge(200000, 'h');
    for (const bool ignoreCase : {false, true}) {
        // The second huge word starts and ends with a two-byte character, so folding applies at
        // both of its edges.
        const std::string text = huge + " small Ä" + huge + "é tail";
        EXPECT_EQ(Scan(text, ignoreCase),
                  (std::vector<std::string>{huge, "small", (ignoreCase ? "ä" : "Ä") + huge + "é", "tail"}));
    }
}

TEST(WordRule, TabsAndLineEndsSeparateWordsInAStream)
{
    // Tab, CR LF, lone CR and LF each separate words; form feed and vertical tab do not, and they
    // stay inside the word.
    EXPECT_EQ(Scan("a\tb\r\nc\rd\ne", true), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Scan("a\fb\vc", true), std::vector<std::string>{"a\fb\vc"});
}

// The first 16 bytes of a word, zero-padded, as the scanner hands them on.
std::pair<std::uint64_t, std::uint64_t> Heads(std::string_view word)
{
    // Copied in the machine's byte order, the same way the scanner's heads are compared. A word
    // shorter than 16 bytes leaves the rest zero.
    std::uint64_t heads[2] = {0, 0};
    std::memcpy(heads, word.data(), std::min<std::size_t>(word.size(), sizeof heads));
    return {heads[0], heads[1]};
}

struct RandomTextCase {
    const char* name;
    std::vector<std::string> alphabet;
    int longestText;
    int longestChunk;
};

void PrintTo(const RandomTextCase& c, std::ostream* os) { *os << c.name; }

class ScannerOnRandomText : public ::testing::TestWithParam<RandomTextCase> {
protected:
    std::string randomText()
    {
        const RandomTextCase& c = GetParam();
        std::string text;
        // The length is below longestText and the text is built from whole alphabet pieces. So a
        // multi-byte piece or a CR LF is cut only by the chunks, never in the text itself.
        const int length = static_cast<int>(random_() % static_cast<unsigned>(c.longestText));
        for (int i = 0; i < length; ++i)
            text += c.alphabet[random_() % c.alphabet.size()];
        return text;
    }
    // The text fed to the scanner in chunks of random sizes, then finished.
    template <class Sink>
    void feedInChunks(WordScanner& scanner, std::string_view text, Sink& sink)
    {
        for (std::size_t at = 0; at < text.size();) {
            // Each chunk is 1 to longestChunk bytes, with the last cut to what remains. So with
            // chunks of up to 5 bytes, multi-byte characters and CR LFs often fall across feeds.
            const std::size_t n = std::min<std::size_t>(
                1 + random_() % static_cast<unsigned>(GetParam().longestChunk), text.size() - at);
            scanner.feed(text.substr(at, n), sink);
            at += n;
        }
        scanner.finish(sink);
    }

private:
    // A fixed seed makes every run give the same texts, so a failure can be repeated. Each test
    // gets a fresh fixture, so the sequence restarts for each test.
    std::mt19937 random_{2024};
};

// The words of each line of a text, by the step-by-step rule.
std::vector<std::vector<std::string>> WordsOfLines(std::string_view text, bool ignoreCase)
{
    // Each CR and each LF ends a line, so CR LF leaves an empty line with no words between them.
    // Tabs become spaces, and the appended LF closes the last line.
    std::vector<std::vector<std::string>> lines;
    std::string line;
    for (const char ch : std::string(text) + "\n") {
        if (ch == '\r' || ch == '\n') {
            lines.push_back(WordsOfLine(line, ignoreCase));
            line.clear();
        } else {
            line += ch == '\t' ? ' ' : ch;
        }
    }
    return lines;
}

// The streaming scanner must agree with the step-by-step rule on any text cut into any
// chunks, so the fast paths can never drift from the rule.
TEST_P(ScannerOnRandomText, AgreesWithTheRule)
{
    // Each of 500 random texts is scanned both with and without case folding.
    for (int trial = 0; trial < 500; ++trial) {
        const std::string text = randomText();
        for (const bool ignoreCase : {false, true}) {
            std::vector<std::string> expected;
            // The words of all lines are joined in order, since the sink here gets no line breaks.
            for (std::vector<std::string>& line : WordsOfLines(text, ignoreCase))
                std::move(line.begin(), line.end(), std::back_inserter(expected));

            WordScanner scanner(ignoreCase);
            std::vector<std::string> words;
            auto sink = [&](std::string_view w, std::uint64_t head0, std::uint64_t head1) {
                // The heads passed with each word must be the word's first 16 bytes, zero-padded.
                EXPECT_EQ(std::make_pair(head0, head1), Heads(w)) << w;
                words.emplace_back(w);
            };
            feedInChunks(scanner, text, sink);
            // ASSERT stops at the first text that disagrees and prints that text.
            ASSERT_EQ(words, expected) << "text: " << text << " ignoreCase: " << ignoreCase;
        }
    }
}

// Words cut into lines where the scanner says lines end.
struct LineSink {
    // Starts with one open line, and each word goes to the last line.
    std::vector<std::vector<std::string>> lines{{}};
    void operator()(std::string_view word, std::uint64_t, std::uint64_t) { lines.back().emplace_back(word); }
    void lineEnd()
    {
        // A line end after an empty line starts no new one, so repeated line ends leave no empty
        // line between words.
        if (!lines.back().empty())
            lines.emplace_back();
    }
};

// A sink that wants line ends is told each one between the words of two lines and none
// inside a line, on any text in any chunks (a repeat may come for a run of line ends).
TEST_P(ScannerOnRandomText, TellsWhereLinesEnd)
{
    for (int trial = 0; trial < 500; ++trial) {
        const std::string text = randomText();
        // A line of only spaces or marks has no words; dropping empty lines on both sides compares
        // just the lines that have words.
        std::vector<std::vector<std::string>> expected = WordsOfLines(text, true);
        std::erase_if(expected, [](const auto& line) { return line.empty(); });

        WordScanner scanner(true);
        LineSink sink;
        feedInChunks(scanner, text, sink);
        // The sink's last line may still be empty after the final line end.
        std::erase_if(sink.lines, [](const auto& line) { return line.empty(); });
        ASSERT_EQ(sink.lines, expected) << "text: " << text;
    }
}

// The first alphabet has tabs but no CR or LF, and the second adds line ends. The third, fed in
// long chunks, is the text the block-wise path takes.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScannerOnRandomText,
    ::testing::Values(
        RandomTextCase{"ShortChunksOfMixedText",
                       {"a", "Z", "q", "0", " ", " ", "  ", "-", "'", "_", ".", "\xC3\x89", "\xD0\x96", "\xCE\xA3",
                        "\xC3\x9F", "\xE2\x80\x9C", "\xF0\x9F\x98\x80", "\xC4\xB0", "\t"},
                       40, 5},
        RandomTextCase{"ShortChunksOfLines",
                       {"a", "Z", "0", " ", "  ", "-", "'", "\xC3\x89", "\xF0\x9F\x98\x80", "\t", "\n", "\r", "\r\n"},
                       40, 5},
        // Mostly plain words, marks at their ends, now and then a long word or one
        // beyond ASCII: the text the block-wise path takes.
        RandomTextCase{"LongChunksOfMostlyAsciiWords",
                       {"the ", "Lord ", "And ", "said, ", "(unto) ", "\"him\" ", "earth. ", "don't ", "x-ray ",
                        "1,000 ", "A1 ", "-- ", "...", "\n", "\r\n", "\t", "  ", "abcdefghijklmno ",
                        "abcdefghijklmnop ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ", "caf\xC3\xA9 ", "\xC3\x89TAT. ",
                        "\x7F\x01 ", "'", "word", "!", "~x~ "},
                       3000, 700}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
