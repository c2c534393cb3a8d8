/*
 * Asks where to save, adding an extension to a bare name and asking before a file is replaced. It
 * then runs a write and reports the outcome in a box.
 */
#include "PromptedSave.h"

#include <QFileInfo>

#include "DisplayText.h"
#include "LocalPath.h"
#include "Messages.h"
#include "Paths.h"
#include "PromptReporter.h"
#include "Prompts.h"

namespace quorvane {

std::optional<std::string> ChooseSaveDestination(Prompts& prompts, const QString& title, const QString& filter,
                                                 const QString& extension)
{
    const std::optional<QString> chosen = prompts.saveFile(title, {filter});
    if (!chosen)
        return std::nullopt;
    QString name = *chosen;
    // Only a name with no suffix gains one: "report" gets `extension` appended, while "report.txt"
    // is kept as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += extension;
    std::string path = LocalPath(name);
    // Declining the overwrite returns nothing, as cancelling the dialog does.
    if (PathExists(path) && !prompts.question(BoxText(messages::OverwriteQuestion(DisplayText(path)))))
        return std::nullopt;
    return path;
}

void WriteAndTell(Prompts& prompts, const std::function<void()>& write, const QString& failedTitle,
                  const char* failedText)
{
    try {
        write();
    } catch (const std::exception& e) {
        // The failure text's %1 receives the exception's message; Done is shown only when write
        // returns normally.
        prompts.errorReport(failedTitle, BoxText(failedText).arg(QString::fromStdString(e.what())));
        return;
    }
    prompts.message(QString::fromLatin1(messages::kDone));
}

}  // namespace quorvane
