/*
 * Checks that LocalPathOfUrl turns a file URL into a local path byte for byte. Percent-encoded
 * bytes come back as raw bytes, even when they are not valid UTF-8 or are control characters.
 * Doubled separators are kept, localhost means this machine, and another host becomes a path
 * beginning with two slashes.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <ostream>
#include <string>

#include "LocalPath.h"

namespace quorvane {
namespace {

struct UrlCase {
    const char* name;
    const char* address;  // as a drop or a desktop's file dialog delivers it
    std::string path;
};

// PrintTo makes gtest print only the case's name when a case fails.
void PrintTo(const UrlCase& c, std::ostream* out) { *out << c.name; }

class LocalPathOfUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(LocalPathOfUrlTest, KeepsEveryByte)
{
    // fromLatin1 turns each byte of the address into one character, so the percent escapes reach
    // QUrl unchanged.
    EXPECT_EQ(LocalPathOfUrl(QUrl(QString::fromLatin1(GetParam().address))), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LocalPathOfUrlTest,
    ::testing::Values(UrlCase{"Windows1252Name", "file:///tmp/caf%E9.txt", "/tmp/caf\xE9.txt"},
                      UrlCase{"Utf8Name", "file:///tmp/caf%C3%A9.txt", "/tmp/caf\xC3\xA9.txt"},
                      UrlCase{"BrokenUtf8InAFolder", "file:///d%C3/x%FF%FE/a.txt", "/d\xC3/x\xFF\xFE/a.txt"},
                      UrlCase{"EncodedMarks", "file:///a%20b%23c%3Fd%25e%7C.txt", "/a b#c?d%e|.txt"},
                      UrlCase{"ControlCharacters", "file:///a%0Ab%1B.txt", "/a\nb\x1b.txt"},
                      UrlCase{"DoubledSeparatorKept", "file:///data//one.txt", "/data//one.txt"},
                      UrlCase{"LocalhostIsThisMachine", "file://localhost/tmp/a.txt", "/tmp/a.txt"},
                      UrlCase{"OtherHostAsNetworkPath", "file://server/share/a.txt", "//server/share/a.txt"}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

TEST(LocalPathOfUrl, AgreesWithQtForEveryUtf8Name)
{
    const QString name = QStringLiteral("/tmp/данные/中文 #?%.txt");
    // For a name that is valid UTF-8, including marks that a URL must escape, the result must
    // match Qt's own round trip through fromLocalFile.
    EXPECT_EQ(LocalPathOfUrl(QUrl::fromLocalFile(name)), name.toStdString());
}

}  // namespace
}  // namespace quorvane
