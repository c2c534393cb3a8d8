/*
 * Converts CR-based line ends for the toolkit and sends error reports to the prompts' report box.
 */
#include "PromptReporter.h"

namespace quorvane {

QString BoxText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // CR LF is replaced first; otherwise its CR and its LF would become two breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void PromptReporter::report(const ErrorReport& report)
{
    const QString title = report.procedure == Procedure::FolderScan ? applicationTitle_
                                                                     : QString::fromLatin1(kErrorReportTitle);
    prompts_.errorReport(title, BoxText(FormatErrorReport(report)));
}

}  // namespace quorvane
