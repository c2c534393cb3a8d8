#include "ResultsTable.h"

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

void ResultsTable::appendRow(std::uint32_t group, std::uint64_t count, std::string word, std::uint32_t files)
{
    rows_.push_back({group, files, count, std::move(word), true});
}

void ResultsTable::removeRows(std::size_t first, std::size_t count)
{
    const auto begin = rows_.begin() + static_cast<std::ptrdiff_t>(first);
    rows_.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
}

void ResultsTable::clearRows()
{
    rows_.clear();
    groups_.clear();
    groupWidths_.clear();
    setFirstCaption(kClearedCaption);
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
ResultsTable::CellKind ResultsTable::kindOf(std::size_t column) const
{
    if (grouping_ == Grouping::SeparateCounts) {
        if (column == 0)
            return CellKind::Label;
        --column;
    }
    const bool countFirst = placement_ == Placement::CountBefore;
    if (column == 0)
        return countFirst ? CellKind::Count : CellKind::Word;
    if (column == 1)
        return countFirst ? CellKind::Word : CellKind::Count;
    return CellKind::None;
}

std::string_view ResultsTable::cellView(std::size_t index, std::size_t column, std::array<char, 24>& digits) const
{
    const ResultRow& r = rows_[index];
    switch (kindOf(column)) {
    case CellKind::Label: return groups_[r.group];
    case CellKind::Word: return r.word;
    case CellKind::Count: {
        const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), r.count);
        return {digits.data(), static_cast<std::size_t>(end - digits.data())};
    }
    case CellKind::None: break;
    }
    return {};
}

std::size_t ResultsTable::cellWidth(std::size_t index, std::size_t column) const
{
    const ResultRow& r = rows_[index];
    switch (kindOf(column)) {
    case CellKind::Label: return groupWidths_[r.group];
    case CellKind::Word: return utf8::Utf16Length(r.word);
    case CellKind::Count: return DecimalDigits(r.count);
    case CellKind::None: break;
    }
    return 0;
}

}  // namespace quorvane
