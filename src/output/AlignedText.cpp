#include "AlignedText.h"

#include "AtomicFile.h"
#include "Utf8.h"

namespace quorvane {

std::vector<std::size_t> ColumnWidths(const ResultsTable& table)
{
    const auto& columns = table.columns();
    std::vector<std::size_t> widths(columns.size(), 0);
    for (std::size_t c = 0; c < columns.size(); ++c)
        widths[c] = utf8::Utf16Length(columns[c].caption);
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            widths[c] = std::max(widths[c], table.cellWidth(r, c));
    }
    return widths;
}

namespace {

void Pad(std::string& line, std::size_t length, std::size_t width)
{
    if (width > length)
        line.append(width - length, ' ');
    line += '\t';
}

}  // namespace

void WriteAlignedText(const ResultsTable& table, const std::function<void(std::string_view)>& write)
{
    const std::vector<std::size_t> widths = ColumnWidths(table);
    const auto& columns = table.columns();
    std::string line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        line += columns[c].caption;
        Pad(line, utf8::Utf16Length(columns[c].caption), widths[c]);
    }
    line += "\r\n";
    write(line);
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        if (!table.row(r).checked)
            continue;
        line.clear();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            table.appendCell(r, c, line);
            Pad(line, table.cellWidth(r, c), widths[c]);
        }
        line += "\r\n";
        write(line);
    }
}

std::string AlignedText(const ResultsTable& table)
{
    std::string text;
    WriteAlignedText(table, [&](std::string_view piece) { text.append(piece); });
    return text;
}

void SaveAlignedText(const ResultsTable& table, const std::string& path)
{
    AtomicFile file(path);
    WriteAlignedText(table, [&](std::string_view piece) { file.write(piece); });
    file.commit();
}

}  // namespace quorvane
