#pragma once
#include <QCursor>
#include <optional>
#include <string>

namespace quorvane {

// A pointer made from a .cur or .ico file, with the hotspot the file gives. Nothing
// when the file is missing or cannot be read.
std::optional<QCursor> LoadPointerFile(const std::string& file);

}  // namespace quorvane
