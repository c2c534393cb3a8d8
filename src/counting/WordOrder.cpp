#include "WordOrder.h"

#include <algorithm>
#include <numeric>

namespace quorvane {
namespace {

using Order = std::vector<std::size_t>;

int CompareBytes(std::string_view a, std::string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Plain words without capitals (nearly every word when case is ignored) order as bytes.
bool IsLowerPlainWord(std::string_view word)
{
    return word.size() <= WordCollator::kLongestCollatedWord && std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Orders one run of rows with equal counts, or any words: `wordOf(i)` is the word at
// i. Plain words compare without ICU; a run holding any other word is ordered by sort
// keys, made once per row.
template <class WordOf>
void SortRun(Order::iterator begin, Order::iterator end, WordOf&& wordOf, const WordCollator& collator)
{
    if (end - begin < 2)
        return;
    const bool plain = std::all_of(begin, end, [&](std::size_t i) { return IsPlainWord(wordOf(i)); });
    if (plain) {
        std::sort(begin, end, [&](std::size_t x, std::size_t y) {
            const int c = ComparePlainWords(wordOf(x), wordOf(y));
            return c != 0 ? c < 0 : wordOf(x) < wordOf(y);
        });
        return;
    }
    // Keys of all rows in one buffer; an empty key marks a word too long for one.
    struct Keyed {
        std::size_t index, offset, length;
    };
    std::vector<Keyed> rows;
    rows.reserve(static_cast<std::size_t>(end - begin));
    std::string keys, key;
    for (auto it = begin; it != end; ++it) {
        collator.sortKey(wordOf(*it), key);
        rows.push_back({*it, keys.size(), key.size()});
        keys += key;
    }
    const std::string_view all(keys);
    std::sort(rows.begin(), rows.end(), [&](const Keyed& x, const Keyed& y) {
        const std::string_view wx = wordOf(x.index);
        const std::string_view wy = wordOf(y.index);
        // string_view compares bytes as unsigned, the order of sort keys.
        const int c = x.length != 0 && y.length != 0
                          ? CompareBytes(all.substr(x.offset, x.length), all.substr(y.offset, y.length))
                          : collator.compare(wx, wy);
        return c != 0 ? c < 0 : wx < wy;
    });
    for (const Keyed& row : rows)
        *begin++ = row.index;
}

void SortByCountThenRuns(Order& order, const std::vector<CountedWord>& words, const WordCollator& collator)
{
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return words[x].count < words[y].count; });
    for (auto run = order.begin(); run != order.end();) {
        const std::uint64_t count = words[*run].count;
        const auto next = std::find_if(run, order.end(), [&](std::size_t i) { return words[i].count != count; });
        SortRun(run, next, [&words](std::size_t i) -> std::string_view { return words[i].word; }, collator);
        run = next;
    }
}

}  // namespace

int CompareWords(std::string_view a, std::string_view b, const WordCollator& collator)
{
    if (const int c = collator.compare(a, b); c != 0)
        return c;
    return CompareBytes(a, b);
}

std::vector<std::uint32_t> WordRanks(const std::vector<std::string_view>& words, const WordCollator& collator)
{
    Order order(words.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    SortRun(order.begin(), order.end(), [&words](std::size_t i) { return words[i]; }, collator);
    std::vector<std::uint32_t> ranks(words.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        ranks[order[rank]] = static_cast<std::uint32_t>(rank);
    return ranks;
}

void SortByCountThenWord(std::vector<CountedWord>& words, const WordCollator& collator,
                         std::vector<std::uint32_t>* files)
{
    if (words.size() < 2)
        return;
    Order order(words.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (std::all_of(words.begin(), words.end(), [](const CountedWord& w) { return IsLowerPlainWord(w.word); })) {
        std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return words[x].count != words[y].count ? words[x].count < words[y].count : words[x].word < words[y].word;
        });
    } else {
        SortByCountThenRuns(order, words, collator);
    }
    // Rows moved into place along the permutation's cycles, without a second vector
    // of rows: fresh memory costs a page fault per page.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == i)
            continue;
        CountedWord first = std::move(words[i]);
        const std::uint32_t firstFiles = files ? (*files)[i] : 0;
        std::size_t j = i;
        while (order[j] != i) {
            const std::size_t from = order[j];
            words[j] = std::move(words[from]);
            if (files)
                (*files)[j] = (*files)[from];
            order[j] = j;
            j = from;
        }
        words[j] = std::move(first);
        if (files)
            (*files)[j] = firstFiles;
        order[j] = j;
    }
}

}  // namespace quorvane
