#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "WorkbookSink.h"

namespace quorvane::testing {

// Records what a layout writes, one readable line per call: `sheet`, `B3 "text"` for a
// text, `B3 12` for a number, `B3 0.50 (2 decimals)` for a decimal number, `width B 6`
// for a column width. Texts longer than
// `longestText` are refused, as a spreadsheet refuses an over-long cell.
class RecordingSink : public WorkbookSink {
public:
    explicit RecordingSink(std::size_t longestText = 32767) : longestText_(longestText) {}

    void addSheet() override { calls.push_back("sheet"); }
    bool writeText(std::uint32_t row, std::uint16_t column, std::string_view text) override
    {
        if (text.size() > longestText_) {
            calls.push_back(Cell(row, column) + " refused");
            return false;
        }
        calls.push_back(Cell(row, column) + " \"" + std::string(text) + "\"");
        return true;
    }
    void writeNumber(std::uint32_t row, std::uint16_t column, double value) override
    {
        calls.push_back(Cell(row, column) + " " + std::to_string(static_cast<long long>(value)));
    }
    void writeDecimal(std::uint32_t row, std::uint16_t column, double value, int decimals) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        calls.push_back(Cell(row, column) + " " + text + " (" + std::to_string(decimals) + " decimals)");
    }
    void setColumnWidth(std::uint16_t column, double width) override
    {
        calls.push_back("width " + Column(column) + " " + std::to_string(static_cast<int>(width)));
    }

    std::vector<std::string> calls;

private:
    static std::string Column(std::uint16_t column) { return std::string(1, static_cast<char>('A' + column)); }
    static std::string Cell(std::uint32_t row, std::uint16_t column)
    {
        std::string cell = Column(column);
        cell.append(std::to_string(row + 1));
        return cell;
    }

    std::size_t longestText_;
};

}  // namespace quorvane::testing
