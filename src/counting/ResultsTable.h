#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

#include "CountOptions.h"

namespace quorvane {

// What a column shows of each row.
enum class ColumnKind {
    Label,       // the file's label, in one count per file
    Word,
    Count,
    Percent,     // the count's share of the run's total, per cent
    PerMillion,  // the same share per million words
    Range,       // how many files hold the word, in one count for all files
};

struct ResultColumn {
    std::string caption;
    int widthTwips;
    ColumnKind kind;
};

// The columns of the results list for a grouping, a placement and the optional columns
// (after the designed ones; Range in one count for all files only).
std::vector<ResultColumn> ResultColumns(Grouping grouping, Placement placement, ResultColumnsShown shown = {});

// Decimals of the share columns' cells, which always use '.' whatever the locale.
inline constexpr int kPercentDecimals = 4;
inline constexpr int kPerMillionDecimals = 2;

// The first column's caption of a list without a count's total.
inline constexpr const char* kClearedCaption = "Results";

struct ResultRow {
    std::uint32_t group = 0;  // index of the file label in the separate mode
    std::uint32_t files = 0;  // how many files hold the word, for the Range column
    std::uint64_t count = 0;
    std::string word;
    bool checked = true;      // only checked rows reach the outputs
};

// What the results list shows: columns, rows in order, and per-file labels. Cells are
// made on demand from the row, so a large result costs one word and count per row.
class ResultsTable {
public:
    ResultsTable() : ResultsTable(Grouping::OneCount, Placement::CountAfter) {}
    ResultsTable(Grouping grouping, Placement placement, ResultColumnsShown shown = {});

    const std::vector<ResultColumn>& columns() const { return columns_; }
    void setFirstCaption(std::string caption);
    // The run's total, which the share columns divide by (the caption's number); with
    // none set they are empty.
    void setTotal(std::uint64_t total) { total_ = total; }
    std::uint64_t total() const { return total_; }

    std::uint32_t addGroup(std::string label);
    void appendRow(std::uint32_t group, std::uint64_t count, std::string word, std::uint32_t files = 0);
    // Room for that many more rows, so appending them never moves the rows already in.
    void reserveRows(std::size_t more) { rows_.reserve(rows_.size() + more); }

    std::size_t rowCount() const { return rows_.size(); }
    const ResultRow& row(std::size_t index) const { return rows_[index]; }
    void setChecked(std::size_t index, bool checked) { rows_[index].checked = checked; }
    // "Clear Results": no rows, no total, first caption back to "Results", columns kept.
    void clearRows();
    void removeRows(std::size_t first, std::size_t count);

    // Cell (row, column) as the list shows it, column 0 being the row's text, without a
    // copy; a number is written into `digits`, which must outlive the view.
    std::string_view cellView(std::size_t row, std::size_t column, std::array<char, 24>& digits) const;
    // Length of the cell in UTF-16 units, the list's measure of characters.
    std::size_t cellWidth(std::size_t row, std::size_t column) const;

private:
    std::uint64_t total_ = 0;
    std::vector<ResultColumn> columns_;
    std::vector<std::string> groups_;
    std::vector<std::size_t> groupWidths_;
    std::vector<ResultRow> rows_;
};

}  // namespace quorvane
