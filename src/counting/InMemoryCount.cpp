#include "InMemoryCount.h"

#include "DisplayText.h"
#include "ParallelCounter.h"
#include "ProcedureTrap.h"

namespace quorvane {
namespace {

// Rows of counted groups appended to a table: one group, or one per file labelled with
// its path. With `range`, a row of one file's group is in that one file.
void AppendGroups(ResultsTable& table, CountedGroups&& groups, const std::vector<std::string>& labels, bool range)
{
    std::size_t rows = 0;
    for (const CountedGroup& group : groups)
        rows += group.rows.size();
    table.reserveRows(rows);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::uint32_t group = table.addGroup(g < labels.size() ? DisplayText(labels[g]) : std::string());
        const bool oneFile = range && !labels.empty();
        std::vector<CountedWord>& words = groups[g].rows;
        const std::vector<std::uint32_t>& files = groups[g].files;
        for (std::size_t r = 0; r < words.size(); ++r) {
            const std::uint32_t inFiles = oneFile ? 1 : (files.empty() ? 0 : files[r]);
            table.appendRow(group, words[r].count, std::move(words[r].word), inFiles);
        }
    }
}

// Removes the rows of the list's words, and their file counts with them.
void LeaveOut(CountedGroup& group, const StopWords& stopWords)
{
    std::size_t kept = 0;
    for (std::size_t r = 0; r < group.rows.size(); ++r) {
        if (stopWords.leavesOut(group.rows[r].word))
            continue;
        if (kept != r) {
            group.rows[kept] = std::move(group.rows[r]);
            if (!group.files.empty())
                group.files[kept] = group.files[r];
        }
        ++kept;
    }
    group.rows.resize(kept);
    if (!group.files.empty())
        group.files.resize(kept);
}

}  // namespace

void CountInMemory(const CountRequest& request, const StopWords& stopWords, RunContext& context, CountResult& result)
{
    ProcedureTrap trap(context.reporter, Procedure::CountInMemory);
    CountedGroups counted;
    trap.step(100, [&] { counted = CountFiles(request.files, request.options, context, result.inputs); });
    trap.step(102, [&] {
        // Left out once per distinct word, not once per occurrence while counting.
        if (!stopWords.empty()) {
            for (CountedGroup& group : counted)
                LeaveOut(group, stopWords);
        }
        const bool separate = request.options.grouping == Grouping::SeparateCounts;
        AppendGroups(result.table, std::move(counted), separate ? request.files : std::vector<std::string>{},
                     request.options.shown.range);
    });
}

}  // namespace quorvane
