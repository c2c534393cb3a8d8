#include "ExportFormat.h"

namespace quorvane {
namespace {

// JSON may not begin with a byte-order mark (RFC 8259), and a workbook is no text.
constexpr ExportFormatInfo kFormats[] = {
    {ExportFormat::Text, "text", true},
    {ExportFormat::Tsv, "tsv", true},
    {ExportFormat::Csv, "csv", true},
    {ExportFormat::Json, "json", false},
    {ExportFormat::Xlsx, "xlsx", false},
};

}  // namespace

std::span<const ExportFormatInfo> ExportFormats()
{
    return kFormats;
}

std::optional<ExportFormat> ExportFormatNamed(std::string_view name)
{
    for (const ExportFormatInfo& info : kFormats) {
        if (name == info.name)
            return info.format;
    }
    return std::nullopt;
}

}  // namespace quorvane
