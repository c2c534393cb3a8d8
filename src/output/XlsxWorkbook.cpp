/*
 * Implements WorkbookSink over libxlsxwriter and keeps, for each sheet, a count of the cells it
 * actually wrote. addSheet() must come before any write, because sheet() throws while there is no
 * sheet. Each successful write adds one to the last counter, and close() writes the file, then
 * hands those counts to CheckWorkbookPackage. Number formats are made once per count of decimals
 * and cached.
 */
#include "XlsxWorkbook.h"

#include <xlsxwriter.h>

#include "ErrorReport.h"
#include "SpreadsheetCells.h"
#include "WorkbookPackageCheck.h"

namespace quorvane {

XlsxWorkbook::XlsxWorkbook(const std::string& path, const std::string& shownPath, bool huge)
    : path_(path), shownPath_(shownPath)
{
    // Constant-memory mode streams finished rows to a temporary file; ZIP64 is turned on only when
    // `huge` asks for it.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = huge ? LXW_TRUE : LXW_FALSE;
    workbook_ = workbook_new_opt(path_.c_str(), &options);
    if (!workbook_)
        throw Failure("Cannot start the workbook " + shownPath_ + ": out of memory");
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (workbook_)
        lxw_workbook_free(workbook_);
}

// lxw_strerror turns the library's error code into text that follows the shown path.
void XlsxWorkbook::fail(const char* what, int error) const
{
    throw Failure(std::string(what) + " " + shownPath_ + ": " + lxw_strerror(static_cast<lxw_error>(error)));
}

lxw_worksheet* XlsxWorkbook::sheet()
{
    if (!sheet_)
        throw Failure("Cannot write the workbook " + shownPath_ + ": it has no sheet");
    return sheet_;
}

void XlsxWorkbook::addSheet()
{
    sheet_ = workbook_add_worksheet(workbook_, nullptr);
    if (!sheet_)
        throw Failure("Cannot add a sheet to the workbook " + shownPath_);
    // A fresh zero counter; counted() always adds to the last one, which belongs to the current
    // sheet.
    cellsPerSheet_.push_back(0);
}

void XlsxWorkbook::counted(int error)
{
    if (error != LXW_NO_ERROR)
        fail("Cannot write a cell of the workbook", error);
    // The counter moves only after a successful write, so it equals the cell openings the
    // read-back will find.
    ++cellsPerSheet_.back();
}

bool XlsxWorkbook::writeText(std::uint32_t row, std::uint16_t column, std::string_view text)
{
    // The escaped text is what the library measures. A text that becomes too long after escaping
    // returns false, leaves the cell empty and is not counted.
    const std::string escaped = EscapeCellText(text);
    const lxw_error error = worksheet_write_string(sheet(), row, column, escaped.c_str(), nullptr);
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return false;
    // Not counting this write keeps the counter equal to the cells present in the sheet XML.
    if (escaped.empty()) {  // the library makes no cell of an empty text
        if (error != LXW_NO_ERROR)
            fail("Cannot write a cell of the workbook", error);
    } else {
        counted(error);
    }
    return true;
}

void XlsxWorkbook::writeNumber(std::uint32_t row, std::uint16_t column, double value)
{
    counted(worksheet_write_number(sheet(), row, column, value, nullptr));
}

void XlsxWorkbook::writeDecimal(std::uint32_t row, std::uint16_t column, double value, int decimals)
{
    // On first use of a `decimals` value, the map yields a null entry; its format is then made
    // once, so 4 gives "0.0000" and 0 gives "0".
    lxw_format*& format = decimalFormats_[decimals];
    if (!format) {
        format = workbook_add_format(workbook_);
        if (!format)
            throw Failure("Cannot add a number format to the workbook " + shownPath_ + ": out of memory");
        format_set_num_format(format, (decimals > 0 ? "0." + std::string(decimals, '0') : "0").c_str());
    }
    counted(worksheet_write_number(sheet(), row, column, value, format));
}

void XlsxWorkbook::setColumnWidth(std::uint16_t column, double width)
{
    const lxw_error error = worksheet_set_column(sheet(), column, column, width, nullptr);
    if (error != LXW_NO_ERROR)
        fail("Cannot set a column width of the workbook", error);
}

void XlsxWorkbook::close()
{
    // The members are cleared before closing, so the destructor does not free the workbook a
    // second time.
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    sheet_ = nullptr;
    const lxw_error error = workbook_close(workbook);  // frees the workbook, also on failure
    if (error != LXW_NO_ERROR)
        fail("Cannot write the workbook", error);
    // The read-back runs only after a successful close and compares each sheet's cell count.
    CheckWorkbookPackage(path_, shownPath_, cellsPerSheet_);
}

}  // namespace quorvane
