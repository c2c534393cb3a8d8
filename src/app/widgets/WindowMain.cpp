#include "WindowMain.h"

#include <QApplication>
#include <cstdlib>
#include <random>

#include "ApplicationTitle.h"
#include "DataFolders.h"
#include "MainWindow.h"
#include "PathSlashes.h"
#include "ProductConfig.h"
#include "QtPrompts.h"
#include "RemovalOnSignal.h"
#include "WorkbookFolder.h"

namespace quorvane {

int RunWindow(int& argc, char** argv, const std::vector<std::string>& paths)
{
    // A save or an export cut short by a signal leaves no half-made file, and the
    // workbooks earlier runs gave to a spreadsheet application go once nothing holds them.
    RemoveMarkedOnTerminatingSignals();
    RemoveLeftWorkbookFolders();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(config::kMakerName));
    QApplication::setApplicationName(QString::fromUtf8(config::kProductName));
    QApplication::setDesktopFileName(QStringLiteral("quorvane"));

    QtPrompts prompts(QString::fromStdString(ApplicationTitle(config::kProductName)));
    Settings settings;
    std::mt19937 random(std::random_device{}());
    WindowServices services{prompts, settings, ProgramFiles::FromEnvironment(), UserDataHome(),
                            [&random] { return std::uniform_int_distribution<int>(1, 100)(random); }};
    MainWindow window(std::move(services));
    prompts.setParent(&window);
    window.startUp();
    // A desktop hands over files and folders alike (%F); a folder is taken as a drop is.
    std::vector<std::string> absolute;
    for (const std::string& path : paths)
        absolute.push_back(AbsolutePath(path));
    window.addDroppedPaths(std::move(absolute));
    window.show();
    const int status = app.exec();
    if (window.countLeftRunning())
        std::_Exit(status);
    return status;
}

}  // namespace quorvane
