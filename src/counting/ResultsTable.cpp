#include "ResultsTable.h"

#include <algorithm>
#include <charconv>

#include "Utf8.h"

namespace quorvane {

std::vector<ResultColumn> ResultColumns(Grouping grouping, Placement placement)
{
    const bool before = placement == Placement::CountBefore;
    if (grouping == Grouping::SeparateCounts) {
        if (before)
            return {{"Filename", 3000}, {"Count", 1500}, {"Results", 1500}};
        return {{"Filename", 3000}, {"Results", 1500}, {"Count", 1500}};
    }
    if (before)
        return {{"Count", 1500}, {"Results", 5500}};
    return {{"Results", 5500}, {"Count", 1500}};
}

ResultsTable::ResultsTable(Grouping grouping, Placement placement)
    : grouping_(grouping), placement_(placement), columns_(ResultColumns(grouping, placement))
{
}

void ResultsTable::setFirstCaption(std::string caption)
{
    if (!columns_.empty())
        columns_.front().caption = std::move(caption);
}

std::uint32_t ResultsTable::addGroup(std::string label)
{
    groupWidths_.push_back(utf8::Utf16Length(label));
    groups_.push_back(std::move(label));
    return static_cast<std::uint32_t>(groups_.size() - 1);
}

void ResultsTable::appendRow(std::uint32_t group, std::uint64_t count, std::string word)
{
    rows_.push_back({group, count, std::move(word), true});
}

void ResultsTable::removeRows(std::size_t first, std::size_t count)
{
    const auto from = static_cast<std::ptrdiff_t>(first);
    const auto to = static_cast<std::ptrdiff_t>(first + count);
    if (!ordered_) {
        rows_.erase(rows_.begin() + from, rows_.begin() + to);
        return;
    }
    std::vector<std::uint32_t> removed(shown_.begin() + from, shown_.begin() + to);
    shown_.erase(shown_.begin() + from, shown_.begin() + to);
    std::sort(removed.begin(), removed.end());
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

std::size_t DecimalDigits(std::uint64_t n)
{
    std::size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

// Which part of a row a column shows, after the file label of the separate mode.
ColumnKind ResultsTable::columnKind(std::size_t column) const
{
    if (grouping_ == Grouping::SeparateCounts) {
        if (column == 0)
            return ColumnKind::Label;
        --column;
    }
    const bool countFirst = placement_ == Placement::CountBefore;
    if (column == 0)
        return countFirst ? ColumnKind::Count : ColumnKind::Word;
    if (column == 1)
        return countFirst ? ColumnKind::Word : ColumnKind::Count;
    return ColumnKind::None;
}

std::string_view ResultsTable::cellView(std::size_t shown, std::size_t column, std::array<char, 24>& digits) const
{
    const ResultRow& r = row(shown);
    switch (columnKind(column)) {
    case ColumnKind::Label: return groups_[r.group];
    case ColumnKind::Word: return r.word;
    case ColumnKind::Count: {
        const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), r.count);
        return {digits.data(), static_cast<std::size_t>(end - digits.data())};
    }
    case ColumnKind::None: break;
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
    case ColumnKind::None: break;
    }
    return 0;
}

}  // namespace quorvane
