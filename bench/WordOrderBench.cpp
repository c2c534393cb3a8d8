// Times the ordering of result rows on real words, apart from counting.
//
//   word_order_bench FILE...
//
// Counts each file's words (letter case ignored), then times: every file's rows sorted
// as one group each (the per-file count), all rows of all files merged into one group
// (the one count), and the per-file rows all in one group with an accent added to each
// word, so every row of a very large run needs a collation key.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "TextFile.h"
#include "WordOrder.h"
#include "WordScanner.h"
#include "WordTable.h"

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

std::vector<CountedWord> Rows(const WordTable& table)
{
    std::vector<CountedWord> rows;
    table.forEach([&](std::string_view word, std::uint64_t count) { rows.push_back({std::string(word), count}); });
    return rows;
}

template <class F>
double Milliseconds(F&& f)
{
    const Clock::time_point start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::vector<CountedWord>> perFile;
    WordTable all;
    ReadBuffers buffers;
    for (int i = 1; i < argc; ++i) {
        WordTable table;
        WordScanner scanner(true);
        auto add = [&](std::string_view word) { table.add(word); };
        TextFile file(argv[i]);
        file.streamText(file.wholeText(), buffers, [&](std::string_view text) { scanner.feed(text, add); });
        scanner.finish(add);
        all.merge(table);
        perFile.push_back(Rows(table));
    }
    WordCollator collator;
    std::size_t perFileRows = 0;
    for (const auto& rows : perFile)
        perFileRows += rows.size();

    const double separate = Milliseconds([&] {
        for (auto& rows : perFile)
            SortByCountThenWord(rows, collator);
    });
    std::vector<CountedWord> one = Rows(all);
    const double together = Milliseconds([&] { SortByCountThenWord(one, collator); });

    std::vector<CountedWord> accented;
    accented.reserve(perFileRows);
    std::size_t n = 0;
    for (const auto& rows : perFile) {
        for (const CountedWord& row : rows)
            accented.push_back({row.word + "\xC3\xA9" + std::to_string(n++ % 1000), 1});
    }
    const double keyed = Milliseconds([&] { SortByCountThenWord(accented, collator); });

    std::printf("per-file groups: %zu files, %zu rows: %.1f ms\n", perFile.size(), perFileRows, separate);
    std::printf("one group: %zu rows: %.1f ms\n", one.size(), together);
    std::printf("one run of equal counts, every word accented: %zu rows: %.1f ms\n", accented.size(), keyed);
    return 0;
}
