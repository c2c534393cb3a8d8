#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "InputReport.h"

namespace quorvane {

// What a column holds, so the window can align its figures and mark the notes.
enum class InputReportCellKind { Text, Figure, Note };

// A column of the input report: its key names it in a file's header, its caption in
// the window. Both are stable identifiers that users and their scripts read.
struct InputReportColumn {
    const char* key;
    const char* caption;
    InputReportCellKind kind;
};

inline constexpr std::array<InputReportColumn, 8> kInputReportColumns{{
    {"file", "File", InputReportCellKind::Text},
    {"encoding", "Encoding", InputReportCellKind::Text},
    {"found_by", "Found by", InputReportCellKind::Text},
    {"bytes", "Bytes", InputReportCellKind::Figure},
    {"lines", "Lines", InputReportCellKind::Figure},
    {"words", "Words", InputReportCellKind::Figure},
    {"invalid", "Invalid sequences", InputReportCellKind::Figure},
    {"note", "Note", InputReportCellKind::Note},
}};

// The cell of one file's row in column `column` of kInputReportColumns, as it is shown:
// the name by DisplayText, so no cell holds a tab or a line end. A file that gave no
// words says why in its note; the figures of a file not counted are empty.
std::string InputReportCell(const FileInput& input, std::size_t column);

}  // namespace quorvane
