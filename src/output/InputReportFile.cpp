/*
 * Turns the input report into tab-separated lines and saves them through OutputFile, which
 * replaces the target only once commit succeeds.
 */
#include "InputReportFile.h"

#include "InputReportTable.h"
#include "OutputFile.h"

namespace quorvane {

void WriteInputReport(const InputReport& report, const std::function<void(std::string_view)>& write)
{
    std::string line;
    // The header and every file row share this framing; one reused buffer holds each line until
    // `write` takes it.
    const auto writeLine = [&](auto&& cell) {
        line.clear();
        for (std::size_t c = 0; c < kInputReportColumns.size(); ++c) {
            if (c > 0)
                line += '\t';
            line += cell(c);
        }
        line += '\n';
        write(line);
    };
    writeLine([](std::size_t c) { return std::string(kInputReportColumns[c].key); });
    for (const FileInput& input : report)
        writeLine([&](std::size_t c) { return InputReportCell(input, c); });
}

void SaveInputReport(const InputReport& report, const std::string& path)
{
    OutputFile file(path);
    WriteInputReport(report, [&](std::string_view piece) { file.write(piece); });
    file.commit();
}

}  // namespace quorvane
