#include "InMemoryCount.h"

#include "DisplayText.h"
#include "ParallelCounter.h"
#include "ProcedureTrap.h"

namespace quorvane {
namespace {

// Rows of counted groups appended to a table: one group, or one per file labelled with
// its path.
void AppendGroups(ResultsTable& table, CountedGroups&& groups, const std::vector<std::string>& labels)
{
    std::size_t rows = 0;
    for (const std::vector<CountedWord>& group : groups)
        rows += group.size();
    table.reserveRows(rows);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::uint32_t group = table.addGroup(g < labels.size() ? DisplayText(labels[g]) : std::string());
        for (CountedWord& w : groups[g])
            table.appendRow(group, w.count, std::move(w.word));
    }
}

}  // namespace

void CountInMemory(const CountRequest& request, const StopWords& stopWords, RunContext& context, ResultsTable& table)
{
    ProcedureTrap trap(context.reporter, Procedure::CountInMemory);
    CountedGroups counted;
    trap.step(100, [&] { counted = CountFiles(request.files, request.options, context); });
    trap.step(102, [&] {
        // Left out once per distinct word, not once per occurrence while counting.
        if (!stopWords.empty()) {
            for (std::vector<CountedWord>& group : counted)
                std::erase_if(group, [&](const CountedWord& w) { return stopWords.leavesOut(w.word); });
        }
        const bool separate = request.options.grouping == Grouping::SeparateCounts;
        AppendGroups(table, std::move(counted), separate ? request.files : std::vector<std::string>{});
    });
}

}  // namespace quorvane
