#include "ClipboardText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "ColumnWidths.h"
#include "StopFlag.h"
#include "Utf16Text.h"

namespace quorvane {
namespace {

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Hands `piece(text, blanks, tab)` the parts of one row's line in order: every cell but
// the last padded with blanks and followed by a tab, then the last cell. Dropping the
// trailing blanks takes the last cell's padding and its own trailing blanks, never the
// tab before it.
template <class Piece>
void RowPieces(const ResultsTable& table, std::size_t row, const std::vector<std::size_t>& widths, Piece&& piece)
{
    std::array<char, 24> digits;
    for (std::size_t c = 0; c + 1 < widths.size(); ++c)
        piece(table.cellView(row, c, digits), widths[c] - table.cellWidth(row, c), true);
    if (!widths.empty())
        piece(WithoutTrailingBlanks(table.cellView(row, widths.size() - 1, digits)), 0, false);
}

}  // namespace

bool HasRowsToCopy(const ResultsTable& table)
{
    return table.rowCount() > 0;
}

bool WriteClipboardText(const ResultsTable& table, const ClipboardBuffer& room, ProgressSink* progress,
                        const std::atomic<bool>* stop)
{
    constexpr std::u16string_view kLineEnd = u"\r\n";
    const std::vector<std::size_t> widths = ColumnWidths(table, CaptionWidth::Ignored);
    std::size_t length = 0;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        if (!table.row(r).checked)
            continue;
        RowPieces(table, r, widths, [&](std::string_view text, std::size_t blanks, bool tab) {
            length += Utf16TextLength(text) + blanks + (tab ? 1 : 0);
        });
        length += kLineEnd.size();
    }
    char16_t* out = room(length);
    ProgressThrottle shown(progress);
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        if (r % kRowsPerStopCheck == 0) {
            if (StopRequested(stop))
                return false;
            shown.value(static_cast<int>(r * 100 / table.rowCount()));
        }
        if (!table.row(r).checked)
            continue;
        RowPieces(table, r, widths, [&](std::string_view text, std::size_t blanks, bool tab) {
            out = std::fill_n(WriteUtf16(text, out), blanks, u' ');
            if (tab)
                *out++ = u'\t';
        });
        out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
    }
    shown.value(100);
    return true;
}

}  // namespace quorvane
