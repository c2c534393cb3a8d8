/*
 * Maps each export format to its save-dialog filter and file extension through one table, and uses
 * that table to answer two questions: which format a chosen name means, and what name to write.
 * ExportFormatOfFile tries the extension first and the selected filter second. WithExportExtension
 * indexes the table by the format's value.
 */
#include "ExportFileTypes.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace quorvane {
namespace {

struct ExportFileType {
    ExportFormat format;
    const char* filter;
    const char* extension;
};

// In ExportFormats()'s order.
constexpr std::array<ExportFileType, 5> kFileTypes{{
    {ExportFormat::Text, "Text Files (*.txt)", ".txt"},
    {ExportFormat::Tsv, "Tab-Separated Values (*.tsv)", ".tsv"},
    {ExportFormat::Csv, "Comma-Separated Values (*.csv)", ".csv"},
    {ExportFormat::Json, "JSON Files (*.json)", ".json"},
    {ExportFormat::Xlsx, "Excel Workbook (*.xlsx)", ".xlsx"},
}};

// Lowers only A to Z, so the bytes of non-ASCII letters pass unchanged: ".TXT" becomes ".txt".
std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace

QStringList ExportFilters()
{
    QStringList filters;
    for (const ExportFileType& type : kFileTypes)
        filters.push_back(QString::fromLatin1(type.filter));
    return filters;
}

ExportFormat ExportFormatOfFile(const std::string& path, const QString& chosenFilter)
{
    const std::string extension = LowerAscii(std::filesystem::path(path).extension().string());
    for (const ExportFileType& type : kFileTypes) {
        if (extension == type.extension)
            return type.format;
    }
    // Reached for a name like "out.data": with the JSON filter left selected it gives Json.
    for (const ExportFileType& type : kFileTypes) {
        if (chosenFilter == QLatin1String(type.filter))
            return type.format;
    }
    return ExportFormat::Text;
}

std::string WithExportExtension(const std::string& path, ExportFormat format)
{
    if (std::filesystem::path(path).has_extension())
        return path;
    // Indexes by the enumerator's value, so the table's order must follow ExportFormat's values
    // from 0.
    return path + kFileTypes[static_cast<std::size_t>(format)].extension;
}

}  // namespace quorvane
