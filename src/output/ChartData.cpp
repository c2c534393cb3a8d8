/*
 * Reduces the checked rows of a results table to per-word totals, then derives the chart's top
 * bars and a rank curve from them. ChartedWords first learns whether the checked rows span more
 * than one group, and sums by word only then. TopWords reorders the shared totals in place, which
 * the curve does not depend on, since it sorts its own copy of the counts.
 */
#include "ChartData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "Utf8.h"

namespace quorvane {
namespace {

// The word is a view into the table, so the totals are valid only as long as the table is.
struct WordTotal {
    std::uint64_t count;
    std::string_view word;
};

// The marked rows as one total per word. A count lists each word once per file, so only
// rows of several files need adding up, and a million rows of one count cost no lookups.
std::vector<WordTotal> ChartedWords(const ResultsTable& table, bool& severalFiles)
{
    std::optional<std::uint32_t> firstGroup;
    std::size_t marked = 0;
    severalFiles = false;
    for (std::size_t i = 0; i < table.rowCount(); ++i) {
        const ResultRow& row = table.row(i);
        if (!row.checked)
            continue;
        ++marked;
        if (!firstGroup)
            firstGroup = row.group;
        else if (row.group != *firstGroup)
            severalFiles = true;
    }

    std::vector<WordTotal> totals;
    std::unordered_map<std::string_view, std::size_t> seen;
    if (!severalFiles)
        totals.reserve(marked);
    for (std::size_t i = 0; i < table.rowCount(); ++i) {
        const ResultRow& row = table.row(i);
        if (!row.checked)
            continue;
        if (!severalFiles) {
            totals.push_back({row.count, row.word});
            continue;
        }
        // The map keeps the index of the word's first total, so a repeat adds into it; e.g. a word
        // counted 3 in one file and 5 in another becomes one total of 8.
        const auto [at, added] = seen.try_emplace(row.word, totals.size());
        if (added)
            totals.push_back({row.count, row.word});
        else
            totals[at->second].count += row.count;
    }
    return totals;
}

std::vector<ChartBar> TopWords(std::vector<WordTotal>& totals, std::size_t topCount)
{
    const auto n = static_cast<std::ptrdiff_t>(std::min(topCount, totals.size()));
    // Descending count, equal counts by ascending word bytes, so the order does not depend on row
    // order.
    std::partial_sort(totals.begin(), totals.begin() + n, totals.end(), [](const WordTotal& a, const WordTotal& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });
    std::vector<ChartBar> top;
    top.reserve(static_cast<std::size_t>(n));
    for (auto it = totals.begin(); it != totals.begin() + n; ++it) {
        // Cuts to the byte limit, then drops any partial UTF-8 sequence left at the end; shortened
        // is set whenever any byte was cut.
        std::string_view word = it->word.substr(0, kMaxBarWordBytes);
        word.remove_suffix(utf8::CutTail(reinterpret_cast<const unsigned char*>(word.data()), word.size()));
        top.push_back({std::string(word), it->count, word.size() < it->word.size()});
    }
    return top;
}

// Every rank while they fit; past that, ranks at even steps of log(rank), never fewer
// than one apart, so the head keeps each rank and the long tail is thinned.
std::vector<RankPoint> RankCurve(const std::vector<WordTotal>& totals, std::size_t maxPoints)
{
    std::vector<std::uint64_t> counts;
    counts.reserve(totals.size());
    for (const WordTotal& t : totals)
        counts.push_back(t.count);
    std::sort(counts.begin(), counts.end(), std::greater<>());

    const std::uint64_t last = counts.size();
    // At least two points, so the first and last ranks both fit and points - 1 below is never
    // zero.
    const std::size_t points = std::max<std::size_t>(maxPoints, 2);
    std::vector<RankPoint> curve;
    if (last <= points) {
        for (std::uint64_t rank = 1; rank <= last; ++rank)
            curve.push_back({rank, counts[rank - 1]});
        return curve;
    }
    curve.reserve(points);
    // exp(step * k) runs from 1 at k = 0 to about last at the final k; e.g. 10000 ranks over 5
    // points give ranks 1, 10, 100, 1000, 10000.
    const double step = std::log(static_cast<double>(last)) / static_cast<double>(points - 1);
    std::uint64_t previous = 0;
    for (std::size_t k = 0; k < points; ++k) {
        const auto spread = static_cast<std::uint64_t>(std::llround(std::exp(step * static_cast<double>(k))));
        // Rounding can repeat a rank near the head, so each rank is pushed at least one past the
        // previous; the final point is forced to the last rank.
        const std::uint64_t rank = k + 1 == points ? last : std::min(std::max(spread, previous + 1), last);
        curve.push_back({rank, counts[rank - 1]});
        previous = rank;
    }
    return curve;
}

}  // namespace

ChartData MakeChartData(const ResultsTable& table, std::size_t topCount, std::size_t maxCurvePoints)
{
    ChartData data;
    std::vector<WordTotal> totals = ChartedWords(table, data.summedAcrossFiles);
    data.wordCount = totals.size();
    data.curve = RankCurve(totals, maxCurvePoints);
    data.top = TopWords(totals, topCount);
    return data;
}

}  // namespace quorvane
