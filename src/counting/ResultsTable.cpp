#include "ResultsTable.h"

namespace quorvane {

std::vector<ResultColumn> ListColumns(Grouping grouping, Placement placement)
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

std::string TextMethodCaption(std::uint64_t total)
{
    return "Results (Total Word Count: " + std::to_string(total) + ")";
}

std::string DatabaseMethodCaption(std::uint64_t total)
{
    return "Results - Word Count: " + std::to_string(total);
}

ResultsTable::ResultsTable(Grouping grouping, Placement placement)
    : grouping_(grouping), placement_(placement), columns_(ListColumns(grouping, placement))
{
}

void ResultsTable::setFirstCaption(std::string caption)
{
    if (!columns_.empty())
        columns_.front().caption = std::move(caption);
}

std::uint32_t ResultsTable::addGroup(std::string label)
{
    groups_.push_back(std::move(label));
    return static_cast<std::uint32_t>(groups_.size() - 1);
}

void ResultsTable::appendRow(std::uint32_t group, std::uint64_t count, std::string word)
{
    rows_.push_back({group, count, std::move(word), true});
}

void ResultsTable::removeRow(std::size_t index)
{
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ResultsTable::clearRows()
{
    rows_.clear();
    groups_.clear();
    setFirstCaption(kClearedCaption);
}

std::string ResultsTable::cell(std::size_t index, std::size_t column) const
{
    const ResultRow& r = rows_[index];
    if (grouping_ == Grouping::SeparateCounts) {
        if (column == 0)
            return groups_[r.group];
        --column;
    }
    const bool countFirst = placement_ == Placement::CountBefore;
    if (column == 0)
        return countFirst ? std::to_string(r.count) : r.word;
    if (column == 1)
        return countFirst ? r.word : std::to_string(r.count);
    return {};
}

}  // namespace quorvane
