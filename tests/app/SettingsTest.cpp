/*
 * Checks the settings store. ParseBoolSetting accepts True or False in any letter case, or an
 * integer where any nonzero value is true. Booleans are written as True or False, and a stored
 * value that does not convert throws Failure when read. Byte strings holding every code from 1 to
 * 255 survive closing and reopening the file.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "ErrorReport.h"
#include "Settings.h"
#include "TempDir.h"

namespace quorvane {
namespace {

namespace key = settings_key;

TEST(Settings, BooleansReadAsWordsOrNumbers)
{
    struct Case {
        const char* stored;
        std::optional<bool> value;
    };
    // A number may have spaces around it, as " 2 " shows, but "1x" and the empty string give no
    // value.
    const Case cases[] = {
        {"True", true}, {"False", false}, {"true", true}, {"FALSE", false}, {"1", true}, {"0", false},
        {"-1", true},   {" 2 ", true},    {"maybe", {}},  {"", {}},         {"1x", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBoolSetting(QString::fromLatin1(c.stored)), c.value) << c.stored;
}

TEST(Settings, WritesTheStoredFormsAndReadsThemBack)
{
    testing::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "settings.ini").string());
    {
        Settings settings(file);
        settings.writeBool(key::kSeparateCounts, true);
        settings.writeBool(key::kOneCount, false);
        settings.writeInt(key::kIgnoreCase, 0);
        settings.writeText(key::kExtension, QStringLiteral("htm"));
    }
    Settings reopened(file);
    // readText shows the stored forms: True or False for booleans and plain digits for integers.
    EXPECT_EQ(reopened.readText(key::kSeparateCounts, {}), QStringLiteral("True"));
    EXPECT_EQ(reopened.readText(key::kOneCount, {}), QStringLiteral("False"));
    EXPECT_EQ(reopened.readText(key::kIgnoreCase, {}), QStringLiteral("0"));
    EXPECT_TRUE(reopened.readBool(key::kSeparateCounts, false));
    EXPECT_EQ(reopened.readInt(key::kIgnoreCase, 1), 0);
    EXPECT_EQ(reopened.readText(key::kExtension, QStringLiteral("txt")), QStringLiteral("htm"));
    // Missing keys give the reader's default.
    EXPECT_TRUE(reopened.readBool(key::kCountAfter, true));
    EXPECT_EQ(reopened.readInt(key::kSampleRecord, 7), 7);
}

TEST(Settings, AValueThatDoesNotConvertThrows)
{
    testing::TempDir dir;
    Settings settings(QString::fromStdString((dir.path() / "settings.ini").string()));
    settings.writeText(key::kCountBefore, QStringLiteral("maybe"));
    settings.writeText(key::kIgnoreCase, QStringLiteral("often"));
    // A value that fails to convert throws instead of falling back to the reader's default.
    EXPECT_THROW(settings.readBool(key::kCountBefore, false), Failure);
    EXPECT_THROW(settings.readInt(key::kIgnoreCase, 1), Failure);
    settings.writeText(key::kIgnoreCase, QStringLiteral("True"));
    // readInt accepts the word True for an integer setting and reads it as nonzero.
    EXPECT_NE(settings.readInt(key::kIgnoreCase, 0), 0);
}

TEST(Settings, ByteValuesSurviveAReopenWhateverTheirCodes)
{
    testing::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "settings.ini").string());
    std::string every;
    // Code 0 is left out, so the range is 1 to 255.
    for (int code = 1; code <= 255; ++code)
        every += static_cast<char>(code);
    {
        Settings settings(file);
        // A key that was never written reads as nullopt, while an empty byte string that was
        // written reads back as empty, not missing.
        EXPECT_EQ(settings.readBytes(key::kSampleRecord), std::nullopt);
        settings.writeBytes(key::kSampleRecord, every);
        settings.writeBytes(key::kLastFolder, "");
    }
    Settings reopened(file);
    EXPECT_EQ(reopened.readBytes(key::kSampleRecord), every);
    EXPECT_EQ(reopened.readBytes(key::kLastFolder), std::string());
}

}  // namespace
}  // namespace quorvane
