#pragma once
#include <map>
#include <string>
#include <vector>

#include "WorkbookSink.h"

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace quorvane {

// One .xlsx file being written with libxlsxwriter, row by row (constant-memory mode:
// finished rows go to a temporary file, so a million rows cost no more memory than one).
// Texts are escaped for XML; nothing is ever written as a formula. Failures throw
// Failure. A workbook destroyed before close() leaves no file behind.
class XlsxWorkbook : public WorkbookSink {
public:
    // Writes to `path`, naming `shownPath` in failures. `huge` allows parts above 4 GB
    // (ZIP64), which some older spreadsheets refuse to read.
    XlsxWorkbook(const std::string& path, const std::string& shownPath, bool huge);
    ~XlsxWorkbook() override;
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    void addSheet() override;
    bool writeText(std::uint32_t row, std::uint16_t column, std::string_view text) override;
    void writeNumber(std::uint32_t row, std::uint16_t column, double value) override;
    void writeDecimal(std::uint32_t row, std::uint16_t column, double value, int decimals) override;
    void setColumnWidth(std::uint16_t column, double width) override;

    // Writes the file and reads it back to make sure every cell arrived; the workbook
    // cannot be used afterwards.
    void close();

private:
    lxw_worksheet* sheet();
    void counted(int error);  // a libxlsxwriter error code
    [[noreturn]] void fail(const char* what, int error) const;

    std::string path_;
    std::string shownPath_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<std::size_t> cellsPerSheet_;
    std::map<int, lxw_format*> decimalFormats_;  // by decimals; the workbook owns them
};

}  // namespace quorvane
