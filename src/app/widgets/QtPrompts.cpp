/*
 * Shows the Prompts calls to the user through Qt's message boxes, input and file dialogs, and the
 * desktop's URL opener. Each box is parented to the widget given by setParent and carries the
 * application title unless the call supplies its own. Cancelling a dialog gives nullopt, or an
 * empty list from openFiles. Chosen files and folders come back as local paths taken from URLs.
 */
#include "QtPrompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "LocalPath.h"

namespace quorvane {

void QtPrompts::message(const QString& text)
{
    // exec blocks until the box is closed.
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, parent_);
    box.exec();
}

bool QtPrompts::question(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Yes | QMessageBox::No, parent_);
    return box.exec() == QMessageBox::Yes;
}

void QtPrompts::errorReport(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

std::optional<QString> QtPrompts::inputText(const QString& prompt, const QString& initial)
{
    bool ok = false;
    // ok stays false on Cancel, so a confirmed empty text is told apart from a cancel.
    const QString text = QInputDialog::getText(parent_, title_, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

// Addresses rather than names: a desktop's own dialog can offer a file whose name is not
// UTF-8, and only its address keeps the bytes. (Qt's dialog does not list such names.)
std::vector<std::string> QtPrompts::openFiles(const QString& title, const QStringList& filters)
{
    // The dialog starts on the first filter. The filters are joined with ";;", the separator Qt's
    // file dialogs expect.
    QString selected = filters.value(0);
    std::vector<std::string> paths;
    for (const QUrl& url :
         QFileDialog::getOpenFileUrls(parent_, title, QUrl(), filters.join(QLatin1String(";;")), &selected))
        paths.push_back(LocalPathOfUrl(url));
    return paths;
}

std::optional<QString> QtPrompts::saveFile(const QString& title, const QStringList& filters, QString* chosenFilter)
{
    QString selected = filters.value(0);
    // The caller asks its own overwrite question.
    const QString path = QFileDialog::getSaveFileName(parent_, title, QString(), filters.join(QLatin1String(";;")),
                                                      &selected, QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return std::nullopt;
    // The chosen filter is an optional out value and is written only when a file was picked.
    if (chosenFilter)
        *chosenFilter = selected;
    return path;
}

std::optional<std::string> QtPrompts::chooseFolder(const QString& prompt, const QString& start)
{
    const QUrl folder = QFileDialog::getExistingDirectoryUrl(
        parent_, prompt, start.isEmpty() ? QUrl() : QUrl::fromLocalFile(start));
    // An empty URL means no folder was chosen.
    if (folder.isEmpty())
        return std::nullopt;
    return LocalPathOfUrl(folder);
}

void QtPrompts::about(const QString& title, const QString& text)
{
    QMessageBox::about(parent_, title, text);
}

bool QtPrompts::openUrl(const QString& url)
{
    // A string starting with '/' is taken as a local path; for example, "/home/a/b.txt" becomes a
    // file URL. Anything else is parsed as a URL as given.
    const QUrl target = url.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(url) : QUrl(url);
    return QDesktopServices::openUrl(target);
}

}  // namespace quorvane
