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
//
// The rows are shown, and every output writes them, in the count's order unless a shown
// order is set: then only the rows it names, in its order. rowCount(), row(),
// setChecked(), removeRows(), cellView() and cellWidth() address the shown rows;
// allRowCount() and rowAt() address every row by its place in the count.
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
    // Appending leaves a shown order as it is: a table is filled before it is shown.
    void appendRow(std::uint32_t group, std::uint64_t count, std::string word, std::uint32_t files = 0);
    // Room for that many more rows, so appending them never moves the rows already in.
    void reserveRows(std::size_t more) { rows_.reserve(rows_.size() + more); }

    std::size_t rowCount() const { return ordered_ ? shown_.size() : rows_.size(); }
    const ResultRow& row(std::size_t shown) const { return rows_[indexOf(shown)]; }
    void setChecked(std::size_t shown, bool checked) { rows_[indexOf(shown)].checked = checked; }
    // "Clear Results": no rows, no total, first caption back to "Results", columns kept.
    void clearRows();
    void removeRows(std::size_t first, std::size_t count);

    std::size_t allRowCount() const { return rows_.size(); }
    const ResultRow& rowAt(std::size_t index) const { return rows_[index]; }
    std::size_t groupCount() const { return groups_.size(); }
    const std::string& groupLabel(std::uint32_t group) const { return groups_[group]; }
    ColumnKind columnKind(std::size_t column) const { return columns_[column].kind; }

    // Shows the rows at these places of the count, in this order.
    void setShownRows(std::vector<std::uint32_t> indexes);
    // Every row again, in the count's order.
    void showAllRows();
    bool showsAllRows() const { return !ordered_; }

    // Cell (row, column) as the list shows it, column 0 being the row's text, without a
    // copy; a number is written into `digits`, which must outlive the view.
    std::string_view cellView(std::size_t row, std::size_t column, std::array<char, 24>& digits) const;
    // Length of the cell in UTF-16 units, the list's measure of characters.
    std::size_t cellWidth(std::size_t row, std::size_t column) const;

private:
    std::size_t indexOf(std::size_t shown) const { return ordered_ ? shown_[shown] : shown; }

    std::uint64_t total_ = 0;
    std::vector<ResultColumn> columns_;
    std::vector<std::string> groups_;
    std::vector<std::size_t> groupWidths_;
    std::vector<ResultRow> rows_;
    bool ordered_ = false;
    std::vector<std::uint32_t> shown_;
};

}  // namespace quorvane
