#pragma once
#include <QString>
#include <string>

namespace quorvane {

// A path as the file system spells it (the locale's bytes) and as the window shows it.
std::string LocalPath(const QString& path);
QString ShownPath(const std::string& path);

}  // namespace quorvane
