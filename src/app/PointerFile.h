#pragma once
#include <optional>
#include <string>

namespace quorvane {

enum class PointerFileKind { Icon = 1, Cursor = 2 };

// What a window needs to make a pointer from a Windows .cur or .ico file besides the
// image itself (which Qt's ICO reader decodes, though without the hotspot).
struct PointerImageInfo {
    PointerFileKind kind;
    int width;
    int height;
    int hotspotX;
    int hotspotY;

    friend bool operator==(const PointerImageInfo&, const PointerImageInfo&) = default;
};

// Reads the first image of a .cur or .ico file's directory. A cursor's hotspot is the
// one stored in its entry; an icon stores none, so its hotspot is the image's centre, as
// Windows takes it when an icon serves as a pointer. Returns nothing when the file
// cannot be read, is neither kind, or is cut short before the end of that image.
std::optional<PointerImageInfo> ReadCursorHotspot(const std::string& path);

}  // namespace quorvane
