#pragma once
#include <QString>
#include <QStringList>
#include <string>

#include "ExportFormat.h"

namespace quorvane {

// File › Export Results…: the save dialog's filters, one per format in ExportFormats()'s order.
QStringList ExportFilters();

// The format of a chosen file: its extension when that names one (letter case ignored),
// else the filter the user left selected, else the aligned text.
ExportFormat ExportFormatOfFile(const std::string& path, const QString& chosenFilter);

// The chosen name, given the format's extension when it has none, as the filter promised.
std::string WithExportExtension(const std::string& path, ExportFormat format);

}  // namespace quorvane
