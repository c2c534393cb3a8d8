/*
 * Lays out a ResultsTable as a workbook through a WorkbookSink. LayOutWorkbook walks the rows in
 * order, splits them into sheets of options.sheetRows rows including a caption row, and hands each
 * non-empty cell to SheetWriter. SheetWriter writes each value as a number, a decimal or text,
 * keeps the widest value per column to size columns when a sheet ends, and counts cells too long
 * or refused. At the end it fills the outcome's sheet count, left-out count and report; a stop
 * request returns early, before that summary.
 */
#include "WorkbookLayout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "SpreadsheetCells.h"
#include "StopFlag.h"
#include "Utf16Text.h"

namespace quorvane {
namespace {

// Values of one kind that were left out: how many, and where the first was.
class LeftOut {
public:
    explicit LeftOut(std::string kind) : kind_(std::move(kind)) {}

    void add(std::uint32_t row, std::uint16_t column, std::size_t sheet, std::size_t characters)
    {
        // Only the first cell left out is described, numbered from 1: row 0, column 0 reads "cell
        // 1 of row 1"; sheet is outcome_.sheets, already counted up by startSheet.
        if (count_++ == 0) {
            first_ = "cell " + std::to_string(column + 1) + " of row " + std::to_string(row + 1) + " on sheet " +
                     std::to_string(sheet) + ", " + std::to_string(characters) + " characters";
        }
    }
    std::size_t count() const { return count_; }
    std::string sentence() const
    {
        if (count_ == 0)
            return {};
        // For example: "... were left out of 3 cell(s); the first is cell 2 of row 5 on sheet 1,
        // 40000 characters."
        return kind_ + " were left out of " + std::to_string(count_) + " cell(s); the first is " + first_ + ".";
    }

private:
    std::string kind_;
    std::size_t count_ = 0;
    std::string first_;
};

class SheetWriter {
public:
    SheetWriter(WorkbookSink& sink, WorkbookOutcome& outcome) : sink_(sink), outcome_(outcome) {}

    void startSheet()
    {
        // Sizes the columns of the sheet just finished before the sink moves on to the next one;
        // the first call finds widths_ empty, and clearing afterwards sizes each sheet by its own
        // cells.
        fitColumns();
        sink_.addSheet();
        ++outcome_.sheets;
        widths_.clear();
    }

    void writeText(std::uint32_t row, std::uint16_t column, std::string_view text)
    {
        // Measured in UTF-16 units, the unit kCellTextLimit counts; a cell too long or refused by
        // the sink is not written, only counted.
        const std::size_t length = Utf16TextLength(text);
        if (length > kCellTextLimit)
            tooLong_.add(row, column, outcome_.sheets, length);
        else if (!sink_.writeText(row, column, text))
            refused_.add(row, column, outcome_.sheets, length);
        else
            widen(column, length);
    }

    void writeValue(std::uint32_t row, std::uint16_t column, std::string_view value)
    {
        if (const auto number = SheetNumber(value)) {
            sink_.writeNumber(row, column, static_cast<double>(*number));
            // A number's width is its digit count.
            widen(column, value.size());
        } else {
            writeText(row, column, value);
        }
    }

    // A share's digits with a '.', shown with as many decimals.
    void writeDecimal(std::uint32_t row, std::uint16_t column, std::string_view value)
    {
        double number = 0;
        // Parsed digits feed the value, and the count after '.' sets the decimals shown: "12.50"
        // gives 2; without a '.' it is 0.
        std::from_chars(value.data(), value.data() + value.size(), number);
        const std::size_t point = value.find('.');
        const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(value.size() - point - 1);
        sink_.writeDecimal(row, column, number, decimals);
        widen(column, value.size());
    }

    void finish()
    {
        fitColumns();
        outcome_.leftOutCells = tooLong_.count() + refused_.count();
        outcome_.leftOutReport = tooLong_.sentence();
        // A space joins the two sentences only when both have text.
        if (tooLong_.count() > 0 && refused_.count() > 0)
            outcome_.leftOutReport += ' ';
        outcome_.leftOutReport += refused_.sentence();
    }

private:
    void fitColumns()
    {
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            if (widths_[c] > 0)
                sink_.setColumnWidth(static_cast<std::uint16_t>(c), FittedWidth(widths_[c]));
        }
    }

    // One character more than the text keeps it clear of the cell's edges.
    static double FittedWidth(std::size_t characters)
    {
        // kWidestColumn caps the width: 9 characters give 10.
        return std::min(kWidestColumn, static_cast<double>(characters) + 1);
    }

    void widen(std::uint16_t column, std::size_t characters)
    {
        if (widths_.size() <= column)
            widths_.resize(column + 1, 0);
        widths_[column] = std::max(widths_[column], characters);
    }

    WorkbookSink& sink_;
    WorkbookOutcome& outcome_;
    std::vector<std::size_t> widths_;
    LeftOut tooLong_{"Values longer than a spreadsheet cell holds"};
    LeftOut refused_{"Values the workbook writer cannot take, as too many of their characters need escaping,"};
};

}  // namespace

WorkbookOutcome LayOutWorkbook(const ResultsTable& table, WorkbookSink& sink, const WorkbookLayoutOptions& options)
{
    WorkbookOutcome outcome;
    SheetWriter writer(sink, outcome);
    ProgressThrottle progress(options.progress);
    // The rows' share of the progress, up to the end the caller gave them.
    const auto rowsDone = [&](std::size_t rows) {
        const auto end = static_cast<std::size_t>(options.progressEnd);
        // Scales the rows done to the caller's end: with progressEnd 80 and 5000 rows, row 2500
        // gives 40; an empty table goes straight to the end.
        return table.rowCount() == 0 ? options.progressEnd : static_cast<int>(rows * end / table.rowCount());
    };
    const auto& columns = table.columns();
    // One row on each sheet holds the captions, so sheetRows 1000 gives 999 table rows per sheet;
    // sheetRows must be at least 2, as rowsPerSheet divides below.
    const std::size_t rowsPerSheet = options.sheetRows - 1;
    std::array<char, 24> digits;

    auto startSheet = [&] {
        writer.startSheet();
        if (table.rowCount() == 0)
            return;
        std::uint16_t sheetColumn = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A column gets a caption only when its cell in the table's first row is non-empty,
            // and sheetColumn counts only those columns.
            if (!table.cellView(0, c, digits).empty())
                writer.writeText(0, sheetColumn++, columns[c].caption);
        }
    };

    startSheet();
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        // Stop and progress are checked every kRowsPerStopCheck rows, at row 0 too; a stop returns
        // without finish, so the last sheet's widths and the report are not set.
        if (r % kRowsPerStopCheck == 0) {
            if (StopRequested(options.stop)) {
                outcome.stopped = true;
                return outcome;
            }
            progress.value(rowsDone(r));
        }
        // With 999 rows per sheet, row 999 starts sheet two and lands in sheet row 999 % 999 + 1 =
        // 1, just below the captions.
        if (r > 0 && r % rowsPerSheet == 0)
            startSheet();
        // An unchecked row is skipped, but its sheet row still comes from r, so it stays as an
        // empty row.
        if (!table.row(r).checked)
            continue;
        const auto sheetRow = static_cast<std::uint32_t>(r % rowsPerSheet + 1);
        std::uint16_t sheetColumn = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string_view value = table.cellView(r, c, digits);
            if (value.empty())
                continue;
            if (columns[c].kind == ColumnKind::Percent || columns[c].kind == ColumnKind::PerMillion)
                writer.writeDecimal(sheetRow, sheetColumn++, value);
            else if (c == 0 || !options.subItemsLoseEquals || value.find('=') == std::string_view::npos)
                writer.writeValue(sheetRow, sheetColumn++, value);
            else
                writer.writeValue(sheetRow, sheetColumn++, WithoutEquals(value));
        }
    }
    writer.finish();
    // The last value is progressEnd, as rowsDone(rowCount) is rowCount * end / rowCount.
    progress.value(rowsDone(table.rowCount()));
    return outcome;
}

}  // namespace quorvane
