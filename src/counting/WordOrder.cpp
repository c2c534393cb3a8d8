#include "WordOrder.h"

#include <algorithm>
#include <numeric>

namespace quorvane {
namespace {

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void FoldKey(std::string_view word, const CaseMapper& mapper, std::string& key)
{
    if (IsAscii(word)) {
        key.assign(word);
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c | 0x20);
        }
    } else {
        mapper.fold(word, key);
    }
}

}  // namespace

int CompareWords(std::string_view a, std::string_view b, const CaseMapper& mapper)
{
    std::string foldedA, foldedB;
    FoldKey(a, mapper, foldedA);
    FoldKey(b, mapper, foldedB);
    // UTF-8 byte order is code point order.
    if (const int c = foldedA.compare(foldedB); c != 0)
        return c < 0 ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void SortByCountThenWord(std::vector<CountedWord>& words, const CaseMapper& mapper)
{
    if (words.size() < 2)
        return;
    // Most words fold to themselves (lower-case ASCII): their key is the word itself.
    std::vector<std::string_view> keys(words.size());
    std::vector<std::string> folded;
    folded.reserve(words.size() / 8);
    std::vector<std::size_t> foldedOf;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].word;
        const bool foldsToItself =
            std::none_of(w.begin(), w.end(), [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; });
        if (foldsToItself) {
            keys[i] = w;
        } else {
            folded.emplace_back();
            FoldKey(w, mapper, folded.back());
            foldedOf.push_back(i);
        }
    }
    for (std::size_t k = 0; k < foldedOf.size(); ++k)
        keys[foldedOf[k]] = folded[k];  // after the vector stopped growing

    std::vector<std::size_t> order(words.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        if (words[x].count != words[y].count)
            return words[x].count < words[y].count;
        if (const int c = keys[x].compare(keys[y]); c != 0)
            return c < 0;
        return words[x].word < words[y].word;
    });
    std::vector<CountedWord> sorted;
    sorted.reserve(words.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(words[i]));
    words = std::move(sorted);
}

}  // namespace quorvane
