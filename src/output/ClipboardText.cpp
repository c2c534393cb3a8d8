#include "ClipboardText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quorvane {
namespace {

std::vector<std::size_t> CellWidths(const ResultsTable& table)
{
    std::vector<std::size_t> widths(table.columns().size(), 0);
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], table.cellWidth(r, c));
    }
    return widths;
}

}  // namespace

bool HasRowsToCopy(const ResultsTable& table)
{
    return table.rowCount() > 0;
}

std::string ClipboardText(const ResultsTable& table)
{
    const std::vector<std::size_t> widths = CellWidths(table);
    std::string text;
    std::array<char, 24> digits;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        if (!table.row(r).checked)
            continue;
        const std::size_t lineStart = text.size();
        for (std::size_t c = 0; c < widths.size(); ++c) {
            text += table.cellView(r, c, digits);
            text.append(widths[c] - table.cellWidth(r, c), ' ');
            text += '\t';
        }
        // Dropping the final tab and then every trailing blank can reach back into
        // earlier cells when the last ones are empty; the line then simply ends sooner.
        if (text.size() > lineStart)
            text.pop_back();
        while (text.size() > lineStart && text.back() == ' ')
            text.pop_back();
        text += "\r\n";
    }
    return text;
}

}  // namespace quorvane
