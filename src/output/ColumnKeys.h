#pragma once
#include "ResultsTable.h"

namespace quorvane {

// A column's name in the header of a CSV or TSV export and its key in JSON: plain
// lower-case words that programs reading the file can rely on, whatever the captions.
inline const char* ColumnKey(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Label: return "file";
    case ColumnKind::Word: return "word";
    case ColumnKind::Count: return "count";
    case ColumnKind::Percent: return "percent";
    case ColumnKind::PerMillion: return "per_million";
    case ColumnKind::Range: return "range";
    }
    return "";
}

}  // namespace quorvane
