#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ResultsTable.h"

namespace quorvane {

// A bar's label needs no more of a word, and a word may be gigabytes long.
inline constexpr std::size_t kMaxBarWordBytes = 1000;

struct ChartBar {
    std::string word;  // at most kMaxBarWordBytes of it, cut between characters
    std::uint64_t count = 0;
    bool shortened = false;  // the word goes on beyond `word`
};

struct RankPoint {
    std::uint64_t rank = 0;  // 1 for the most frequent word
    std::uint64_t count = 0;
};

// What the chart draws from a results table: the most frequent words and the counts in
// descending order against their rank. Only marked rows are charted, as only they reach
// the outputs; a word listed for several files is charted once, its counts added.
struct ChartData {
    std::vector<ChartBar> top;      // most frequent first, equal counts in the words' byte order
    std::vector<RankPoint> curve;   // ranks rising, the first and the last rank always in
    std::uint64_t wordCount = 0;    // distinct charted words: the last rank
    bool summedAcrossFiles = false; // the charted rows came from more than one file
};

// Enough points for a smooth curve at any screen size, few enough to draw at once.
inline constexpr std::size_t kMaxCurvePoints = 2000;

// The `topCount` most frequent words, and the rank curve reduced to at most
// `maxCurvePoints` ranks (at least 2) spread evenly on a log scale of rank.
ChartData MakeChartData(const ResultsTable& table, std::size_t topCount, std::size_t maxCurvePoints = kMaxCurvePoints);

}  // namespace quorvane
