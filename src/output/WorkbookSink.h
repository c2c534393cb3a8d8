#pragma once
#include <cstdint>
#include <string_view>

namespace quorvane {

// Where the workbook layout puts its cells. Rows and columns count from 0; a sheet's
// rows arrive in ascending order.
class WorkbookSink {
public:
    virtual ~WorkbookSink() = default;

    // Starts a new sheet; the writes that follow go to it.
    virtual void addSheet() = 0;
    // False when the writer cannot take the value (too long once escaped in the file);
    // the cell then stays empty.
    virtual bool writeText(std::uint32_t row, std::uint16_t column, std::string_view text) = 0;
    virtual void writeNumber(std::uint32_t row, std::uint16_t column, double value) = 0;
    // A number shown with that many decimals.
    virtual void writeDecimal(std::uint32_t row, std::uint16_t column, double value, int decimals) = 0;
    // Width in characters of the sheet's default font.
    virtual void setColumnWidth(std::uint16_t column, double width) = 0;
};

}  // namespace quorvane
