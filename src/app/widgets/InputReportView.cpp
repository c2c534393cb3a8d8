#include "InputReportView.h"

#include <QString>

#include "InputReportFile.h"
#include "Prompts.h"

namespace quorvane {

// For now the report's text in a box, as `quorvane count --report` writes it.
void ShowInputReport(const InputReport& report, Prompts& prompts, QWidget*)
{
    std::string text;
    WriteInputReport(report, [&text](std::string_view piece) { text.append(piece); });
    prompts.message(QString::fromStdString(text));
}

}  // namespace quorvane
