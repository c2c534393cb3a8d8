#pragma once
#include <QString>
#include <QUrl>
#include <string>

namespace quorvane {

// A path as the file system spells it (the locale's bytes) and as the window shows it.
// Both go through text, so they suit only paths that are valid UTF-8.
std::string LocalPath(const QString& path);
QString ShownPath(const std::string& path);

// The exact bytes of a local file's address (a drop, a file dialog's answer), also
// when they are not valid UTF-8, which QUrl::toLocalFile() would replace.
std::string LocalPathOfUrl(const QUrl& url);

}  // namespace quorvane
