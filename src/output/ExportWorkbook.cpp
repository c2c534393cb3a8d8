#include "ExportWorkbook.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "DisplayText.h"
#include "ErrorReport.h"
#include "OutputFile.h"
#include "TemporarySibling.h"
#include "XlsxWorkbook.h"

namespace quorvane {
namespace {

constexpr const char* kRegularFileOnly = "a workbook can only be saved as a regular file";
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

// Lays the workbook out in the file at `path` and closes it; stopped, it is left unclosed.
WorkbookOutcome WriteWorkbook(const ResultsTable& table, const std::string& path, const std::string& shownPath,
                              WorkbookLayoutOptions options)
{
    XlsxWorkbook workbook(path, shownPath, IsHuge(table));
    options.progressEnd = kRowsDone;
    WorkbookOutcome outcome = LayOutWorkbook(table, workbook, options);
    if (!outcome.stopped)
        workbook.close();
    return outcome;
}

}  // namespace

WorkbookOutcome ExportWorkbook(const ResultsTable& table, const std::string& xlsxPath, ProgressSink* progress,
                               const std::atomic<bool>* stop)
{
    const std::string shownPath = DisplayText(xlsxPath);
    TemporarySibling file;
    if (!file.create(xlsxPath))
        FailWithErrno("Cannot create the workbook " + shownPath);
    WorkbookLayoutOptions options;
    options.progress = progress;
    options.stop = stop;
    const WorkbookOutcome outcome = WriteWorkbook(table, file.path(), shownPath, options);
    if (outcome.stopped)
        return outcome;
    if (!file.commit())
        FailWithErrno("Cannot write the workbook " + shownPath);
    if (progress)
        progress->setProgress(100);
    return outcome;
}

WorkbookOutcome SaveWorkbook(const ResultsTable& table, const std::string& path, ProgressSink* progress,
                             const std::atomic<bool>* stop)
{
    const std::string shownPath = DisplayText(path);
    // Opening a FIFO to write would wait for a reader, so anything else is refused first.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        throw Failure(shownPath + ": " + kRegularFileOnly);
    OutputFile file(path);
    const std::string written = file.pathForWriters();
    if (written.empty())
        throw Failure(shownPath + ": " + kRegularFileOnly);
    WorkbookLayoutOptions options;
    options.progress = progress;
    options.stop = stop;
    options.subItemsLoseEquals = false;
    const WorkbookOutcome outcome = WriteWorkbook(table, written, shownPath, options);
    if (outcome.stopped)
        return outcome;
    file.commit();
    if (progress)
        progress->setProgress(100);
    return outcome;
}

}  // namespace quorvane
