/*
 * Builds the results list's columns and holds its rows, per-file labels and an optional shown
 * order. It turns each row into cell text and widths on demand. Rows are appended in the count's
 * order. Once setShownRows is called, shown places map to row indexes, and removeRows keeps that
 * map in step. Share cells use whole-number arithmetic, and widths are UTF-16 lengths.
 */
#include "ResultsTable.h"

#include <algorithm>
#include <charconv>

#include "Utf8.h"

namespace quorvane {

std::vector<ResultColumn> ResultColumns(Grouping grouping, Placement placement, ResultColumnsShown shown)
{
    const bool before = placement == Placement::CountBefore;
    const bool separate = grouping == Grouping::SeparateCounts;
    // A per-file count gives up word width to the leading Filename column.
    const int wordWidth = separate ? 1500 : 5500;
    std::vector<ResultColumn> columns;
    if (separate)
        columns.push_back({"Filename", 3000, ColumnKind::Label});
    if (before)
        columns.insert(columns.end(), {{"Count", 1500, ColumnKind::Count}, {"Results", wordWidth, ColumnKind::Word}});
    else
        columns.insert(columns.end(), {{"Results", wordWidth, ColumnKind::Word}, {"Count", 1500, ColumnKind::Count}});
    if (shown.share)
        columns.insert(columns.end(), {{"Share %", 1500, ColumnKind::Percent}, {"Per Million", 1500, ColumnKind::PerMillion}});
    // Range is dropped in the separate grouping even when asked for, as each row there belongs to
    // one file.
    if (shown.range && !separate)
        columns.push_back({"Range", 1500, ColumnKind::Range});
    return columns;
}

ResultsTable::ResultsTable(Grouping grouping, Placement placement, ResultColumnsShown shown)
    : columns_(ResultColumns(grouping, placement, shown))
{
}

void ResultsTable::setFirstCaption(std::string caption)
{
    if (!columns_.empty())
        columns_.front().caption = std::move(caption);
}

std::uint32_t ResultsTable::addGroup(std::string label)
{
    // Measured once per label, so cellWidth for a Label cell costs a lookup, not a scan of the
    // label per row.
    groupWidths_.push_back(utf8::Utf16Length(label));
    groups_.push_back(std::move(label));
    return static_cast<std::uint32_t>(groups_.size() - 1);
}

void ResultsTable::appendRow(std::uint32_t group, std::uint64_t count, std::string word, std::uint32_t files)
{
    rows_.push_back({group, files, count, std::move(word), true});
}

void ResultsTable::removeRows(std::size_t first, std::size_t count)
{
    const auto from = static_cast<std::ptrdiff_t>(first);
    const auto to = static_cast<std::ptrdiff_t>(first + count);
    if (!ordered_) {
        rows_.erase(rows_.begin() + from, rows_.begin() + to);
        return;
    }
    // `first` and `count` address shown places, so they are turned into row indexes before
    // anything is erased.
    std::vector<std::uint32_t> removed(shown_.begin() + from, shown_.begin() + to);
    shown_.erase(shown_.begin() + from, shown_.begin() + to);
    std::sort(removed.begin(), removed.end());
    // Erasing from the highest index down keeps the lower indexes still to be erased pointing at
    // the same rows.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        rows_.erase(rows_.begin() + *it);
    // The rows after a removed one moved up by one place each.
    for (std::uint32_t& index : shown_)
        index -= static_cast<std::uint32_t>(std::lower_bound(removed.begin(), removed.end(), index) - removed.begin());
}

void ResultsTable::clearRows()
{
    rows_.clear();
    groups_.clear();
    groupWidths_.clear();
    total_ = 0;
    showAllRows();
    setFirstCaption(kClearedCaption);
}

void ResultsTable::setShownRows(std::vector<std::uint32_t> indexes)
{
    shown_ = std::move(indexes);
    ordered_ = true;
}

void ResultsTable::showAllRows()
{
    shown_ = {};
    ordered_ = false;
}

namespace {

__extension__ using Wide = unsigned __int128;

// Matches the length to_chars writes, with 0 giving 1, so widths need no formatting.
std::size_t DecimalDigits(std::uint64_t n)
{
    std::size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

std::string_view Decimal(std::uint64_t n, std::array<char, 24>& digits)
{
    // A 64-bit value has at most 20 digits, so the 24-byte buffer always holds it.
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
    return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

// count / total * `per`, rounded half up to `decimals` places and written with a '.'.
// Whole numbers only (in 128 bits), so neither the locale nor floating point can change
// a digit. Empty without a total, and for a count above it, which no run makes.
std::string_view Share(std::uint64_t count, std::uint64_t total, std::uint64_t per, int decimals,
                       std::array<char, 24>& digits)
{
    if (total == 0 || count > total)
        return {};
    Wide scale = per;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    // Adding total before dividing by 2*total rounds half up. For count 1, total 3, per 100 and 4
    // decimals, scale is 1000000 and units is 2000003 / 6 = 333333.
    Wide units = (Wide{count} * scale * 2 + total) / (Wide{total} * 2);
    char* const end = digits.data() + digits.size();
    char* out = end;
    auto digit = [&] {
        *--out = static_cast<char>('0' + static_cast<int>(units % 10));
        units /= 10;
    };
    for (int d = 0; d < decimals; ++d)
        digit();
    if (decimals > 0)
        *--out = '.';
    // The do-while writes at least one whole digit, so a small share reads "0.0005" rather than
    // ".0005". The example above gives "33.3333".
    do
        digit();
    while (units > 0);
    return {out, static_cast<std::size_t>(end - out)};
}

}  // namespace

std::string_view ResultsTable::cellView(std::size_t shown, std::size_t column, std::array<char, 24>& digits) const
{
    const ResultRow& r = row(shown);
    switch (columnKind(column)) {
    case ColumnKind::Label: return groups_[r.group];
    case ColumnKind::Word: return r.word;
    case ColumnKind::Count: return Decimal(r.count, digits);
    case ColumnKind::Percent: return Share(r.count, total_, 100, kPercentDecimals, digits);
    case ColumnKind::PerMillion: return Share(r.count, total_, 1000000, kPerMillionDecimals, digits);
    case ColumnKind::Range: return Decimal(r.files, digits);
    }
    return {};
}

std::size_t ResultsTable::cellWidth(std::size_t shown, std::size_t column) const
{
    const ResultRow& r = row(shown);
    switch (columnKind(column)) {
    case ColumnKind::Label: return groupWidths_[r.group];
    case ColumnKind::Word: return utf8::Utf16Length(r.word);
    case ColumnKind::Count: return DecimalDigits(r.count);
    case ColumnKind::Range: return DecimalDigits(r.files);
    case ColumnKind::Percent:
    case ColumnKind::PerMillion: {
        std::array<char, 24> digits;
        // A share's width depends on its rounded digits, so the cell is formatted to measure it.
        return cellView(shown, column, digits).size();
    }
    }
    return 0;
}

}  // namespace quorvane
