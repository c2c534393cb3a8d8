#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <tuple>

#include "PointerFile.h"
#include "TempDir.h"

namespace quorvane {

void PrintTo(const PointerImageInfo& i, std::ostream* os)
{
    *os << "{kind " << static_cast<int>(i.kind) << ", " << i.width << "x" << i.height << ", hotspot " << i.hotspotX
        << "," << i.hotspotY << "}";
}

namespace {

using testing::TempDir;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Alpha of pixel (x, y) of a one-image 32x32, 32-bit pointer file as the build draws it:
// directory (22 bytes), BITMAPINFOHEADER (40 bytes), then BGRA rows bottom-up.
int AlphaAt(const std::string& file, int x, int y)
{
    const std::size_t offset = 22 + 40 + (static_cast<std::size_t>(31 - y) * 32 + x) * 4 + 3;
    return static_cast<unsigned char>(file.at(offset));
}

TEST(PointerFile, HandCursorHasItsHotspotAtTheFingertip)
{
    const auto info = ReadCursorHotspot(QUORVANE_HAND_POINTER);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(std::tuple(info->kind, info->width, info->height), std::tuple(PointerFileKind::Cursor, 32, 32));

    // The fingertip is the drawing's topmost pixel: the hotspot is drawn, and nothing above it.
    const std::string file = ReadAll(QUORVANE_HAND_POINTER);
    EXPECT_EQ(AlphaAt(file, info->hotspotX, info->hotspotY), 255);
    for (int y = 0; y < info->hotspotY; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(AlphaAt(file, x, y), 0) << "pixel (" << x << ", " << y << ") above the fingertip";
}

TEST(PointerFile, IconTakesTheCentreWhereTheDragArrowPoints)
{
    EXPECT_EQ(ReadCursorHotspot(QUORVANE_DRAG_POINTER), (PointerImageInfo{PointerFileKind::Icon, 32, 32, 16, 16}));

    // The arrow's tip, opening down and to the right: drawn at the centre, with nothing
    // above it in its column and nothing right of it in its row.
    const std::string file = ReadAll(QUORVANE_DRAG_POINTER);
    EXPECT_EQ(AlphaAt(file, 16, 16), 255);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(AlphaAt(file, 16, y), 0) << "row " << y;
    for (int x = 17; x < 32; ++x)
        EXPECT_EQ(AlphaAt(file, x, 16), 0) << "column " << x;
}

// A one-entry pointer file with `imageBytes` bytes of image data.
std::string PointerFileBytes(int type, int width, int hotspotX, int hotspotY, std::uint32_t imageBytes)
{
    auto put = [](std::string& out, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    std::string out;
    put(out, 0, 2);
    put(out, type, 2);
    put(out, 1, 2);
    put(out, width, 1);
    put(out, width, 1);
    put(out, 0, 2);
    put(out, hotspotX, 2);
    put(out, hotspotY, 2);
    put(out, imageBytes, 4);
    put(out, 22, 4);
    return out + std::string(imageBytes, '\0');
}

struct BadFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class PointerFileRejects : public ::testing::TestWithParam<BadFile> {};

TEST_P(PointerFileRejects, GivesNothing)
{
    TempDir dir;
    EXPECT_FALSE(ReadCursorHotspot(dir.write("pointer.cur", GetParam().bytes)).has_value());
}

std::string WithByte(std::string bytes, std::size_t at, char value)
{
    bytes.at(at) = value;
    return bytes;
}

const std::string Good = PointerFileBytes(2, 32, 3, 4, 64);

INSTANTIATE_TEST_SUITE_P(
    Malformed, PointerFileRejects,
    ::testing::Values(BadFile{"empty", ""},
                      BadFile{"cut_inside_the_directory", Good.substr(0, 13)},
                      BadFile{"cut_before_the_image", Good.substr(0, 22)},
                      BadFile{"cut_inside_the_image", Good.substr(0, Good.size() - 1)},
                      BadFile{"bitmap_type", WithByte(Good, 2, 3)},
                      BadFile{"reserved_not_zero", WithByte(Good, 0, 1)},
                      BadFile{"no_entries", WithByte(Good, 4, 0)},
                      BadFile{"image_inside_the_directory", WithByte(Good, 18, 6)},
                      BadFile{"hotspot_outside_the_image", PointerFileBytes(2, 32, 32, 4, 64)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerFile, ReadsAHandMadeCursorAndAWideIcon)
{
    TempDir dir;
    EXPECT_EQ(ReadCursorHotspot(dir.write("a.cur", Good)), (PointerImageInfo{PointerFileKind::Cursor, 32, 32, 3, 4}));

    // A size byte of 0 means 256; an icon's hotspot fields hold planes and bit count.
    EXPECT_EQ(ReadCursorHotspot(dir.write("b.ico", PointerFileBytes(1, 0, 1, 32, 64))),
              (PointerImageInfo{PointerFileKind::Icon, 256, 256, 128, 128}));
}

TEST(PointerFile, MissingFileGivesNothing)
{
    TempDir dir;
    EXPECT_FALSE(ReadCursorHotspot((dir.path() / "HAND-M.CUR").string()).has_value());
}

}  // namespace
}  // namespace quorvane
