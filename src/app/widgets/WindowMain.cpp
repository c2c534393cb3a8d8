#include "WindowMain.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdlib>
#include <random>

#include "ApplicationTitle.h"
#include "Form1.h"
#include "ProductConfig.h"
#include "QtPrompts.h"

namespace quorvane {

int RunWindow(int& argc, char** argv, const QStringList& files)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(config::kMakerName));
    QApplication::setApplicationName(QString::fromUtf8(config::kProductName));
    QApplication::setDesktopFileName(QStringLiteral("quorvane"));

    QtPrompts prompts(QString::fromStdString(ApplicationTitle(config::kProductName)));
    Settings settings;
    std::mt19937 random(std::random_device{}());
    FormServices services{prompts, settings, ProgramFiles::FromEnvironment(), CommonDataFolder(),
                          [&random] { return std::uniform_int_distribution<int>(1, 100)(random); }};
    Form1 window(std::move(services));
    prompts.setParent(&window);
    window.Form_Load();
    QStringList paths;
    for (const QString& file : files)
        paths << QFileInfo(file).absoluteFilePath();
    window.addFiles(paths);
    window.show();
    const int status = app.exec();
    if (window.countLeftRunning())
        std::_Exit(status);
    return status;
}

}  // namespace quorvane
