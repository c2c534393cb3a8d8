#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "CountOptions.h"
#include "ErrorReport.h"

namespace quorvane {

// A stop-word list that cannot be read; it ends the count before anything is counted.
class StopWordsUnreadable : public Failure {
public:
    using Failure::Failure;
};

// The words a count leaves out, from a stop-word list: a text file read as the texts
// are (UTF-8, or as its byte-order mark says), one word to a line, "#" starting a
// comment that runs to the line's end, blank lines ignored. Each line goes through the
// count's word rule and letter-case rule, so "The" leaves out "the" when letter case is
// ignored, "don't" leaves out "dont", and a line that gives several words ("New York")
// leaves out each of them; a line that gives none adds nothing.
class StopWords {
public:
    StopWords() = default;  // leaves out nothing

    // The list the options name, or none when they name none. A list that cannot be
    // read throws StopWordsUnreadable, "stop-word list FILE: reason".
    static StopWords ForOptions(const CountOptions& options, const std::atomic<bool>* stop = nullptr);

    bool empty() const { return words_.empty(); }
    // Whether a row is left out: its word, or one of the words of a sequence (joined by
    // single spaces, which no word holds), is on the list.
    bool leavesOut(std::string_view row) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> words_;
};

}  // namespace quorvane
