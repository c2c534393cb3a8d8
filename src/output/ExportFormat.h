#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace quorvane {

// The forms the results can be written in.
enum class ExportFormat { Text, Tsv, Csv, Json, Xlsx };

struct ExportFormatInfo {
    ExportFormat format;
    const char* name;         // as `--format` takes it
    bool takesByteOrderMark;  // a UTF-8 byte-order mark may begin it
};

// Every format, in the enum's order: the aligned text first.
std::span<const ExportFormatInfo> ExportFormats();

inline const ExportFormatInfo& InfoOf(ExportFormat format)
{
    return ExportFormats()[static_cast<std::size_t>(format)];
}

// The format `--format` names, such as "csv".
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

}  // namespace quorvane
