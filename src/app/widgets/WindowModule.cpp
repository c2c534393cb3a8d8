#include <QStringList>

#include "WindowMain.h"

// The entry point the program looks up when it loads the window module.
extern "C" __attribute__((visibility("default"))) int quorvane_run_window(int argc, char** argv)
{
    QStringList files;
    for (int k = 1; k < argc; ++k)
        files << QString::fromLocal8Bit(argv[k]);
    return quorvane::RunWindow(argc, argv, files);
}
