/*
 * Writes CSV and TSV through one routine that differs only by a Dialect: separator, line end and a
 * function that escapes a field into TextPieces. The header uses column keys rather than captions,
 * escaped like any field; rows come from ForEachCheckedRow, and finish is called last so buffered
 * pieces reach the writer.
 */
#include "DelimitedText.h"

#include <array>

#include "CheckedRows.h"
#include "ColumnKeys.h"

namespace quorvane {
namespace {

struct Dialect {
    char separator;
    std::string_view lineEnd;
    void (*field)(std::string_view text, TextPieces& out);
};

void CsvField(std::string_view text, TextPieces& out)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.append('"');
    // Each pass emits the text up to and including a quote, then a second quote; e.g. a"b is
    // written as "a""b".
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        out.append(text.substr(0, quote + 1));
        out.append('"');
    }
    out.append(text);
    out.append('"');
}

void TsvField(std::string_view text, TextPieces& out)
{
    for (std::size_t special; (special = text.find_first_of("\t\n\r\\")) != std::string_view::npos;
         text.remove_prefix(special + 1)) {
        out.append(text.substr(0, special));
        // The default case is the backslash, the only other character find_first_of can stop at.
        switch (text[special]) {
        case '\t': out.append("\\t"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        default: out.append("\\\\"); break;
        }
    }
    out.append(text);
}

void WriteDelimited(const ResultsTable& table, const Dialect& dialect, const TextWrite& write,
                    const RowProgress& progress)
{
    TextPieces out(write);
    const auto& columns = table.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            out.append(dialect.separator);
        dialect.field(ColumnKey(columns[c].kind), out);
    }
    out.append(dialect.lineEnd);
    // A scratch buffer handed to cellView for each cell, reused across all rows.
    std::array<char, 24> digits;
    ForEachCheckedRow(table, progress, [&](std::size_t r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out.append(dialect.separator);
            dialect.field(table.cellView(r, c, digits), out);
        }
        out.append(dialect.lineEnd);
    });
    out.finish();
}

}  // namespace

void WriteCsv(const ResultsTable& table, const TextWrite& write, const RowProgress& progress)
{
    WriteDelimited(table, {',', "\r\n", CsvField}, write, progress);
}

void WriteTsv(const ResultsTable& table, const TextWrite& write, const RowProgress& progress)
{
    WriteDelimited(table, {'\t', "\n", TsvField}, write, progress);
}

}  // namespace quorvane
