/*
 * Splits a line into words and word sequences step by step, as a slow reference for the fast
 * scanner. WordsOfLine cuts at each space, strips every punctuation group from each piece,
 * lower-cases on request and keeps only what is left non-empty; SequencesOfLine joins runs of
 * those words.
 */
#include "ReferenceWordRule.h"

#include "LowerCase.h"

namespace quorvane {

std::string RemoveSpaces(std::string_view text)
{
    return FilterCharacters(text, " ");
}

std::string FilterCharacters(std::string_view text, std::string_view group)
{
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (group.find(c) == std::string_view::npos)
            kept.push_back(c);
    }
    return kept;
}

std::string StripPunctuation(std::string_view word)
{
    std::string result(word);
    // Each group is removed in turn from the result of the group before.
    for (const std::string_view group : kPunctuationGroups)
        result = FilterCharacters(result, group);
    return result;
}

std::vector<std::string> WordsOfLine(std::string_view line, bool ignoreCase)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    // The <= lets the piece after the last space be read; a trailing space yields an empty piece,
    // which is dropped.
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view piece = line.substr(start, end - start);
        if (!piece.empty()) {
            std::string word = StripPunctuation(RemoveSpaces(piece));
            if (ignoreCase && !word.empty()) {
                std::string lowered;
                LowerCase(word, lowered);
                word = std::move(lowered);
            }
            if (!word.empty())
                words.push_back(std::move(word));
        }
        start = end + 1;
    }
    return words;
}

std::vector<std::string> SequencesOfLine(std::string_view line, bool ignoreCase, unsigned length)
{
    const std::vector<std::string> words = WordsOfLine(line, ignoreCase);
    std::vector<std::string> sequences;
    // With words a, b, c and length 2 this gives "a b" and "b c"; fewer words than length give no
    // sequences.
    for (std::size_t first = 0; first + length <= words.size(); ++first) {
        std::string sequence = words[first];
        for (std::size_t k = 1; k < length; ++k)
            sequence += " " + words[first + k];
        sequences.push_back(std::move(sequence));
    }
    return sequences;
}

}  // namespace quorvane
