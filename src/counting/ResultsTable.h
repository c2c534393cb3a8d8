#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

#include "CountOptions.h"

namespace quorvane {

struct ResultColumn {
    std::string caption;
    int widthTwips;
};

// The columns of the results list for a grouping and a placement.
std::vector<ResultColumn> ResultColumns(Grouping grouping, Placement placement);

// The first column's caption of a list without a count's total.
inline constexpr const char* kClearedCaption = "Results";

struct ResultRow {
    std::uint32_t group = 0;  // index of the file label in the separate mode
    std::uint32_t files = 0;  // files holding the word, when the range is shown
    std::uint64_t count = 0;
    std::string word;
    bool checked = true;      // only checked rows reach the outputs
};

// What the results list shows: columns, rows in order, and per-file labels. Cells are
// made on demand from the row, so a large result costs one word and count per row.
class ResultsTable {
public:
    ResultsTable() : ResultsTable(Grouping::OneCount, Placement::CountAfter) {}
    ResultsTable(Grouping grouping, Placement placement);

    const std::vector<ResultColumn>& columns() const { return columns_; }
    void setFirstCaption(std::string caption);

    std::uint32_t addGroup(std::string label);
    void appendRow(std::uint32_t group, std::uint64_t count, std::string word, std::uint32_t files = 0);
    // Room for that many more rows, so appending them never moves the rows already in.
    void reserveRows(std::size_t more) { rows_.reserve(rows_.size() + more); }

    std::size_t rowCount() const { return rows_.size(); }
    const ResultRow& row(std::size_t index) const { return rows_[index]; }
    void setChecked(std::size_t index, bool checked) { rows_[index].checked = checked; }
    // "Clear Results": no rows, first caption back to "Results", columns kept.
    void clearRows();
    void removeRows(std::size_t first, std::size_t count);

    // Cell (row, column) as the list shows it, column 0 being the row's text, without a
    // copy; a count is written into `digits`, which must outlive the view.
    std::string_view cellView(std::size_t row, std::size_t column, std::array<char, 24>& digits) const;
    // Length of the cell in UTF-16 units, the list's measure of characters.
    std::size_t cellWidth(std::size_t row, std::size_t column) const;

private:
    enum class CellKind { Label, Word, Count, None };
    CellKind kindOf(std::size_t column) const;

    Grouping grouping_;
    Placement placement_;
    std::vector<ResultColumn> columns_;
    std::vector<std::string> groups_;
    std::vector<std::size_t> groupWidths_;
    std::vector<ResultRow> rows_;
};

}  // namespace quorvane
