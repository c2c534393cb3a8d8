/*
 * Reads the six-byte directory header and the first sixteen-byte entry of a .cur or .ico file. It
 * checks them against the file's size before trusting the entry's dimensions and hotspot.
 */
#include "PointerFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace quorvane {
namespace {

constexpr std::size_t DirectoryHeaderSize = 6;
constexpr std::size_t EntrySize = 16;

// Assembles `count` bytes least significant first: {0x34, 0x12} with count 2 gives 0x1234. A count
// above 4 would overflow the 32 bits.
std::uint32_t LittleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

std::optional<PointerImageInfo> ReadCursorHotspot(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file shorter than 22 bytes fails this read.
    std::array<unsigned char, DirectoryHeaderSize + EntrySize> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return std::nullopt;

    const auto reserved = LittleEndian(&head[0], 2);
    const auto type = LittleEndian(&head[2], 2);
    const auto count = LittleEndian(&head[4], 2);
    if (reserved != 0 || (type != 1 && type != 2) || count == 0)
        return std::nullopt;

    const unsigned char* entry = &head[DirectoryHeaderSize];
    // A width or height byte of 0 stands for 256.
    const int width = entry[0] == 0 ? 256 : entry[0];
    const int height = entry[1] == 0 ? 256 : entry[1];
    // Held in 64 bits so that offset plus size, each below 2^32, cannot wrap in the bound check.
    const std::uint64_t imageSize = LittleEndian(&entry[8], 4);
    const std::uint64_t imageOffset = LittleEndian(&entry[12], 4);

    std::error_code error;
    const std::uint64_t fileSize = std::filesystem::file_size(path, error);
    // The image must start after the whole directory (at byte 54 or later for three entries) and
    // must end within the file.
    if (error || imageSize == 0 || imageOffset < DirectoryHeaderSize + EntrySize * count ||
        imageOffset + imageSize > fileSize)
        return std::nullopt;

    // Starts from the centre, for example 16,16 for a 32 by 32 image. The kind cast relies on type
    // being 1 or 2, as checked above.
    PointerImageInfo info{static_cast<PointerFileKind>(type), width, height, width / 2, height / 2};
    if (info.kind == PointerFileKind::Cursor) {
        info.hotspotX = static_cast<int>(LittleEndian(&entry[4], 2));
        info.hotspotY = static_cast<int>(LittleEndian(&entry[6], 2));
        if (info.hotspotX >= width || info.hotspotY >= height)
            return std::nullopt;
    }
    return info;
}

}  // namespace quorvane
