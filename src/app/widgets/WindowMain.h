#pragma once
#include <QStringList>

namespace quorvane {

// Opens the main window with the given files in the file list and runs until it closes.
int RunWindow(int& argc, char** argv, const QStringList& files);

}  // namespace quorvane
