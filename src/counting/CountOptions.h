#pragma once

namespace quorvane {

enum class Grouping { OneCount, SeparateCounts };  // "Give one count for all files" / "... for each file"
enum class Placement { CountAfter, CountBefore };  // "Show count after words" / "... before words"
enum class CountMethod { InMemory, Database };     // "Regular Text Method" / "MS Access Method"

// Everything a count can be asked to do differently. The window and the command line
// fill it and hand it down whole to the methods, so a new option is a field here, the
// code that acts on it, and a way to set it in each front end.
struct CountOptions {
    Grouping grouping = Grouping::OneCount;
    Placement placement = Placement::CountAfter;
    bool ignoreCase = true;
    CountMethod method = CountMethod::InMemory;
    // What a count works out only when asked, so that a count without it costs nothing:
    bool countRange = false;      // each row's number of files holding its word (ResultRow::files)
    bool reportInputs = false;    // what was found in each file (CountResult::inputs)
};

}  // namespace quorvane
