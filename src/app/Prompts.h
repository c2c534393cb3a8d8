#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Every box, dialog and desktop hand-off of the window goes through here, so tests can
// answer them from a script and read their texts.
class Prompts {
public:
    virtual ~Prompts() = default;

    // OK button only, no icon, titled with the application title.
    virtual void message(const QString& text) = 0;
    // Yes and No, no icon, titled with the application title; true for Yes.
    virtual bool question(const QString& text) = 0;
    // The error report: warning icon, OK button only, the given title.
    virtual void errorReport(const QString& title, const QString& text) = 0;
    // A line of text; empty when cancelled.
    virtual std::optional<QString> inputText(const QString& prompt, const QString& initial) = 0;
    // File dialogs; `filters` in Qt's form ("Text Files (*.txt)"), the first selected.
    // Chosen files and folders come as the file system's bytes. A save dialog tells the
    // filter the user left selected through `chosenFilter` when given.
    virtual std::vector<std::string> openFiles(const QString& title, const QStringList& filters) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QStringList& filters,
                                            QString* chosenFilter = nullptr) = 0;
    // A folder, starting at `start` (none when empty), with `prompt` as the instruction.
    virtual std::optional<std::string> chooseFolder(const QString& prompt, const QString& start) = 0;
    // The program's own box: its icon, the title and a rich text.
    virtual void about(const QString& title, const QString& text) = 0;
    // Hands an address or a local folder to the desktop; false when nothing took it.
    virtual bool openUrl(const QString& url) = 0;
};

}  // namespace quorvane
