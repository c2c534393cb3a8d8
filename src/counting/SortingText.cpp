/*
 * Counts the request's files in memory, then turns the counted groups into the rows of a results
 * table and puts the grand total in the first column's caption. The three steps run in order under
 * one ProcedureTrap, each with its own step number. The second step moves the groups out of the
 * shared result before the third step reads that result's total.
 */
#include "SortingText.h"

#include "DisplayText.h"
#include "ParallelCounter.h"
#include "ProcedureTrap.h"

namespace quorvane {

void AppendGroups(ResultsTable& table, std::vector<std::vector<CountedWord>>&& groups,
                  const std::vector<std::string>& labels)
{
    // Sums every group's size first so the table reserves room for all rows once, not group by
    // group.
    std::size_t rows = 0;
    for (const std::vector<CountedWord>& group : groups)
        rows += group.size();
    table.reserveRows(rows);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Labels are given only for separate counts. A group with no label of its own, such as the
        // single group of a combined count, gets an empty caption.
        const std::uint32_t group = table.addGroup(g < labels.size() ? DisplayText(labels[g]) : std::string());
        for (CountedWord& w : groups[g])
            table.appendRow(group, w.count, std::move(w.word));
    }
}

ResultsTable SortingText(const CountRequest& request, RunContext& context)
{
    const CountOptions& options = request.options;
    ResultsTable table(options.grouping, options.placement);
    ProcedureTrap trap(context.reporter, Procedure::SortingText);
    CountedGroups counted;
    trap.step(100, [&] { counted = CountFiles(request.files, options.grouping, options.ignoreCase, context); });
    trap.step(102, [&] {
        const bool separate = options.grouping == Grouping::SeparateCounts;
        // Only the groups are moved out of counted, so step 104 can still read counted.total.
        AppendGroups(table, std::move(counted.groups), separate ? request.files : std::vector<std::string>{});
    });
    trap.step(104, [&] { table.setFirstCaption(TextMethodCaption(counted.total)); });
    return table;
}

}  // namespace quorvane
