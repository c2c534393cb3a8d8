/*
 * Writes the results as aligned text: widths come from ColumnWidths with captions counted, then
 * the header and each checked row are built in one line buffer and handed to the writer a line at
 * a time. SaveAlignedText routes those pieces into an OutputFile and commits only after every row
 * is written.
 */
#include "AlignedText.h"

#include "ColumnWidths.h"
#include "OutputFile.h"
#include "Utf8.h"

namespace quorvane {

void WriteAlignedText(const ResultsTable& table, const std::function<void(std::string_view)>& write,
                      const RowProgress& progress)
{
    // Lines are built in a buffer and written whole; a huge cell goes straight to the
    // writer, so a word of hundreds of megabytes is never copied.
    constexpr std::size_t kDirect = 1 << 16;
    const std::vector<std::size_t> widths = ColumnWidths(table, CaptionWidth::Counts);
    const auto& columns = table.columns();
    std::string line;
    const std::string blanks(kDirect, ' ');
    // Flushes what the line already holds first, so the writer still receives the text in order,
    // then passes the large piece unbuffered.
    auto direct = [&](std::string_view text) {
        write(line);
        line.clear();
        write(text);
    };
    auto cell = [&](std::string_view text, std::size_t length, std::size_t width) {
        if (text.size() > kDirect)
            direct(text);
        else
            line += text;
        // Padding is counted from the cell's UTF-16 width, not its bytes; a long run goes out in
        // full blocks of the shared blanks string, e.g. 150000 blanks become two direct blocks of
        // 65536 plus 18928 appended.
        for (std::size_t padding = width > length ? width - length : 0; padding > 0;) {
            const std::size_t n = std::min(padding, kDirect);
            if (n == kDirect)
                direct(blanks);
            else
                line.append(n, ' ');
            padding -= n;
        }
        line += '\t';
    };
    for (std::size_t c = 0; c < columns.size(); ++c)
        cell(columns[c].caption, utf8::Utf16Length(columns[c].caption), widths[c]);
    line += "\r\n";
    write(line);
    std::array<char, 24> digits;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        if (!table.row(r).checked)
            continue;
        line.clear();
        for (std::size_t c = 0; c < columns.size(); ++c)
            cell(table.cellView(r, c, digits), table.cellWidth(r, c), widths[c]);
        line += "\r\n";
        write(line);
        if (progress)
            progress(r, table.rowCount());
    }
}

void SaveAlignedText(const ResultsTable& table, const std::string& path, const RowProgress& progress)
{
    OutputFile file(path);
    WriteAlignedText(table, [&](std::string_view piece) { file.write(piece); }, progress);
    file.commit();
}

}  // namespace quorvane
