// Times the export of a large results table to a file in one format, apart from counting.
//
//   export_bench FORMAT FILE [ROWS] [--share]
//
// Builds a table of ROWS rows (default one million) of made-up words, 2 to 15 letters,
// one in 16 with a letter beyond ASCII, with counts as a word list has them (many 1s, a
// few large), then writes it to FILE as `quorvane count --format FORMAT -o FILE` does,
// with the share columns when asked. Prints the time of the export alone, the file's
// size, and how far the export raised the process's peak memory above what the table
// itself had needed (VmHWM of /proc/self/status, before and after).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "ExportResults.h"

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

// Peak resident memory of this process so far, in KiB.
long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

ResultsTable MadeUpResults(std::size_t rows, bool share)
{
    ResultsTable table(Grouping::OneCount, Placement::CountAfter, {false, share});
    const auto group = table.addGroup("");
    table.reserveRows(rows);
    std::uint64_t state = 88172645463325252ull;  // xorshift64
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::uint64_t total = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        std::string word;
        const std::size_t length = 2 + next() % 14;
        for (std::size_t i = 0; i < length; ++i)
            word += static_cast<char>('a' + next() % 26);
        if (next() % 16 == 0)
            word += "\xC3\xA9";
        word += std::to_string(r);  // distinct, as the rows of one count are
        const std::uint64_t count = 1 + (r * r / rows) / (rows / 100 + 1) * (r % 7 == 0 ? 50 : 1);
        table.appendRow(group, count, std::move(word));
        total += count;
    }
    table.setTotal(total);
    return table;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: export_bench FORMAT FILE [ROWS] [--share]\n");
        return 2;
    }
    const auto format = ExportFormatNamed(argv[1]);
    if (!format) {
        std::fprintf(stderr, "unknown format %s\n", argv[1]);
        return 2;
    }
    std::size_t rows = 1000000;
    bool share = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--share") == 0)
            share = true;
        else
            rows = std::stoul(argv[i]);
    }
    const ResultsTable table = MadeUpResults(rows, share);
    const long before = PeakKiB();
    ExportOptions options;
    options.format = *format;
    const Clock::time_point start = Clock::now();
    try {
        ExportResults(table, argv[2], options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "export_bench: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long after = PeakKiB();
    struct stat info {};
    ::stat(argv[2], &info);
    std::printf("%-5s %zu rows: %.3f s, file %.1f MB, peak memory %.1f MB more than the table's %.1f MB\n", argv[1],
                rows, seconds, static_cast<double>(info.st_size) / 1e6, static_cast<double>(after - before) / 1024.0,
                static_cast<double>(before) / 1024.0);
    return 0;
}
