#pragma once
#include <QFile>
#include <QString>
#include <string>

namespace quorvane {

// A path as the system names it (its own bytes), and back as the window shows it.
inline std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString DisplayPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace quorvane
