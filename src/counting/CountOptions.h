#pragma once
#include <string>

namespace quorvane {

enum class Grouping { OneCount, SeparateCounts };  // "Give one count for all files" / "... for each file"
enum class Placement { CountAfter, CountBefore };  // "Show count after words" / "... before words"
enum class CountMethod { InMemory, Database };     // "Regular Text Method" / "MS Access Method"

// Columns of the results beyond the words and counts, off by default.
struct ResultColumnsShown {
    bool range = false;  // in how many files each word occurs
    bool share = false;  // each count's share of the run's total, per cent and per million
};

// Everything a count can be asked to do differently. The window and the command line
// fill it and hand it down whole to the methods, so a new option is a field here, the
// code that acts on it, and a way to set it in each front end.
struct CountOptions {
    Grouping grouping = Grouping::OneCount;
    Placement placement = Placement::CountAfter;
    bool ignoreCase = true;
    CountMethod method = CountMethod::InMemory;
    // The stop-word list whose words are left out (see StopWords); empty for none.
    std::string stopWordsFile{};
    // 1 counts words; 2 or 3 count sequences of that many consecutive words on a line.
    unsigned sequenceLength = 1;
    // What a count works out only when asked, so that a count without it costs nothing:
    ResultColumnsShown shown{};  // the range (ResultRow::files) is counted only when shown
    bool reportInputs = false;   // what was found in each file (CountResult::inputs)
};

}  // namespace quorvane
