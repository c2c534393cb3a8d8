#include "SpreadsheetLauncher.h"

#include <filesystem>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace quorvane {
namespace {

constexpr int kQueryTimeoutMs = 5000;

QStringList SearchFolders(std::string_view pathVariable)
{
    QStringList folders;
    // An empty entry would mean the current folder: never look for programs there.
    for (const QString& folder : QString::fromUtf8(pathVariable.data(), static_cast<qsizetype>(pathVariable.size()))
                                     .split(u':', Qt::SkipEmptyParts)) {
        if (folder.startsWith(u'/'))
            folders << folder;
    }
    return folders;
}

QString FindProgram(const QString& name, const QStringList& folders)
{
    if (folders.isEmpty())
        return {};
    return QStandardPaths::findExecutable(name, folders);
}

bool DesktopHasHandler(const QString& xdgMime)
{
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.start(xdgMime, {"query", "default", kWorkbookMediaType});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

std::optional<SpreadsheetApplication> FindSpreadsheetApplication(std::string_view pathVariable)
{
    const QStringList folders = SearchFolders(pathVariable);
    for (const char* name : {"soffice", "localc", "libreoffice"}) {
        const QString program = FindProgram(name, folders);
        if (!program.isEmpty())
            return SpreadsheetApplication{SpreadsheetKind::LibreOfficeCalc, program.toStdString()};
    }
    const QString xdgMime = FindProgram("xdg-mime", folders);
    const QString xdgOpen = FindProgram("xdg-open", folders);
    if (!xdgMime.isEmpty() && !xdgOpen.isEmpty() && DesktopHasHandler(xdgMime))
        return SpreadsheetApplication{SpreadsheetKind::DesktopHandler, xdgOpen.toStdString()};
    return std::nullopt;
}

LaunchCommand OpenCommand(const SpreadsheetApplication& application, const std::string& file)
{
    // Absolute, so that a name starting with '-' can never read as an option.
    const std::string path = std::filesystem::absolute(file).string();
    switch (application.kind) {
    case SpreadsheetKind::LibreOfficeCalc: return {application.program, {"--calc", "-n", path}};
    case SpreadsheetKind::DesktopHandler: return {application.program, {path}};
    }
    return {};
}

bool DesktopSpreadsheetLauncher::available()
{
    return FindSpreadsheetApplication(pathVariable_).has_value();
}

bool DesktopSpreadsheetLauncher::open(const std::string& xlsxPath)
{
    const auto application = FindSpreadsheetApplication(pathVariable_);
    if (!application)
        return false;
    const LaunchCommand command = OpenCommand(*application, xlsxPath);
    QStringList arguments;
    for (const std::string& argument : command.arguments)
        arguments << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(command.program), arguments);
}

}  // namespace quorvane
