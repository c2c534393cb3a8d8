#include "ExportWorkbook.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "DisplayText.h"
#include "ErrorReport.h"
#include "TemporarySibling.h"
#include "XlsxWorkbook.h"

namespace quorvane {
namespace {

constexpr int kRowsDone = 55;  // packing the file takes most of the rest of the time
// Escaped control characters grow sevenfold, so above this many bytes of values one part
// of the file might pass 4 GB.
constexpr std::uint64_t kHugeValueBytes = 512ull << 20;

bool IsHuge(const ResultsTable& table)
{
    std::uint64_t bytes = 0;
    std::array<char, 24> digits;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        for (std::size_t c = 0; c < table.columns().size(); ++c)
            bytes += table.cellView(r, c, digits).size();
        if (bytes > kHugeValueBytes)
            return true;
    }
    return false;
}

[[noreturn]] void FailWithErrno(const std::string& what)
{
    throw Failure(what + ": " + std::strerror(errno));
}

}  // namespace

WorkbookOutcome ExportWorkbook(const ResultsTable& table, const std::string& xlsxPath, ProgressSink* progress,
                               const std::atomic<bool>* stop)
{
    const std::string shownPath = DisplayText(xlsxPath);
    TemporarySibling file;
    if (!file.create(xlsxPath))
        FailWithErrno("Cannot create the workbook " + shownPath);
    XlsxWorkbook workbook(file.path(), shownPath, IsHuge(table));
    WorkbookLayoutOptions options;
    options.progress = progress;
    options.stop = stop;
    options.progressEnd = kRowsDone;
    WorkbookOutcome outcome = LayOutWorkbook(table, workbook, options);
    if (outcome.stopped)
        return outcome;
    workbook.close();
    if (!file.commit())
        FailWithErrno("Cannot write the workbook " + shownPath);
    if (progress)
        progress->setProgress(100);
    return outcome;
}

}  // namespace quorvane
