#include "SpreadsheetLauncher.h"

#include <filesystem>
#include <sys/wait.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "Paths.h"
#include "ProcessWatch.h"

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

// LibreOffice draws its windows through a plugin beside soffice.bin (libvclplug_gtk3lo.so,
// libvclplug_kf5lo.so, libvclplug_genlo.so, ...); without one it only converts files.
// A program that does not lead to such a folder, a wrapper script say, gets the benefit
// of the doubt: its exit status tells later.
bool CanShowWindows(const QString& program)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::canonical(program.toStdString(), ec).parent_path();
    if (ec || !PathExists((folder / "soffice.bin").string()))
        return true;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        if (entry->path().filename().string().starts_with("libvclplug_"))
            return true;
    }
    return false;
}

std::string EndFailure(const std::string& program, int status)
{
    const std::string application = "The spreadsheet application " + program;
    if (WIFSIGNALED(status))
        return application + " was ended by signal " + std::to_string(WTERMSIG(status)) + ".";
    return application + " ended with exit status " + std::to_string(WEXITSTATUS(status)) + ".";
}

}  // namespace

std::optional<SpreadsheetApplication> FindSpreadsheetApplication(std::string_view pathVariable)
{
    const QStringList folders = SearchFolders(pathVariable);
    for (const char* name : {"soffice", "localc", "libreoffice"}) {
        const QString program = FindProgram(name, folders);
        if (!program.isEmpty() && CanShowWindows(program))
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

DesktopSpreadsheetLauncher::DesktopSpreadsheetLauncher(std::string pathVariable)
    : pathVariable_(std::move(pathVariable))
{
}

DesktopSpreadsheetLauncher::~DesktopSpreadsheetLauncher() = default;

bool DesktopSpreadsheetLauncher::available()
{
    return FindSpreadsheetApplication(pathVariable_).has_value();
}

bool DesktopSpreadsheetLauncher::open(const std::string& xlsxPath, LaunchEnded ended)
{
    std::erase_if(watches_, [](const auto& watch) { return watch->finished(); });
    const auto application = FindSpreadsheetApplication(pathVariable_);
    if (!application)
        return false;
    const LaunchCommand command = OpenCommand(*application, xlsxPath);
    // LibreOffice makes a new document from the workbook (-n): once it ends, the file
    // is not needed. A desktop handler may edit the file itself.
    const bool readsItAll = application->kind == SpreadsheetKind::LibreOfficeCalc;
    auto watch = std::make_unique<ProcessWatch>();
    const bool started =
        watch->start(command.program, command.arguments, [program = command.program, readsItAll, ended](int status) {
            LaunchEnd end;
            const bool well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!well)
                end.failure = EndFailure(program, status);
            end.workbookFree = readsItAll || !well;
            ended(end);
        });
    if (started)
        watches_.push_back(std::move(watch));
    return started;
}

}  // namespace quorvane
