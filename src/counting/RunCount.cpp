#include "RunCount.h"

#include "DatabaseCount.h"
#include "InMemoryCount.h"
#include "ProcedureTrap.h"

namespace quorvane {
namespace {

// How each method is reported. The procedures and step numbers are stable identifiers
// that users quote in reports (see ProcedureTrap).
struct MethodLabels {
    Procedure procedure;
    int captionStep;
};

MethodLabels LabelsOf(CountMethod method)
{
    if (method == CountMethod::Database)
        return {Procedure::CountWithDatabase, 122};
    return {Procedure::CountInMemory, 104};
}

std::uint64_t TotalOf(const ResultsTable& table)
{
    std::uint64_t total = 0;
    for (std::size_t r = 0; r < table.allRowCount(); ++r)
        total += table.rowAt(r).count;
    return total;
}

}  // namespace

Procedure CountProcedure(CountMethod method)
{
    return LabelsOf(method).procedure;
}

std::string TotalCaption(CountMethod method, std::uint64_t total)
{
    // The two methods were written apart and have always captioned their totals so.
    if (method == CountMethod::Database)
        return "Results - Word Count: " + std::to_string(total);
    return "Results (Total Word Count: " + std::to_string(total) + ")";
}

CountResult RunCount(const CountRequest& request, RunContext& context)
{
    const CountOptions& options = request.options;
    // Read again for every count, so a list fixed after a failure counts at once.
    const StopWords stopWords = StopWords::ForOptions(options, context.stop);
    CountResult result{ResultsTable(options.grouping, options.placement, options.shown), {}};
    if (options.reportInputs)
        result.inputs = ListedInputs(request.files);
    if (options.method == CountMethod::Database) {
        if (request.makeDatabaseIfMissing)
            PrepareWordDatabase(request.database);
        CountWithDatabase(request, stopWords, context, result);
    } else {
        CountInMemory(request, stopWords, context, result);
    }
    if (context.stopped())
        result.inputs.clear();
    const MethodLabels labels = LabelsOf(options.method);
    ProcedureTrap trap(context.reporter, labels.procedure);
    ResultsTable& table = result.table;
    trap.step(labels.captionStep, [&] {
        table.setTotal(TotalOf(table));
        table.setFirstCaption(TotalCaption(options.method, table.total()));
    });
    return result;
}

}  // namespace quorvane
