/*
 * Builds a cursor from a pointer file, using the hotspot read from the file and the image loaded
 * through its shown path; if either fails, the result is nothing.
 */
#include "PointerCursor.h"

#include <QPixmap>

#include "LocalPath.h"
#include "PointerFile.h"

namespace quorvane {

std::optional<QCursor> LoadPointerFile(const std::string& file)
{
    const auto info = ReadCursorHotspot(file);
    QPixmap image;
    if (!info || !image.load(ShownPath(file)))
        return std::nullopt;
    return QCursor(image, info->hotspotX, info->hotspotY);
}

}  // namespace quorvane
