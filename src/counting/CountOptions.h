#pragma once

namespace quorvane {

enum class Grouping { OneCount, SeparateCounts };  // "Give one count for all files" / "... for each file"
enum class Placement { CountAfter, CountBefore };  // "Show count after words" / "... before words"
enum class Method { RegularText, Database };

struct CountOptions {
    Grouping grouping = Grouping::OneCount;
    Placement placement = Placement::CountAfter;
    bool ignoreCase = true;
};

}  // namespace quorvane
