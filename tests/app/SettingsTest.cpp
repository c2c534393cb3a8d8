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
        settings.writeBool(key::kOption1, true);
        settings.writeBool(key::kOption2, false);
        settings.writeInt(key::kCheck3, 0);
        settings.writeText(key::kExtension, QStringLiteral("htm"));
    }
    Settings reopened(file);
    EXPECT_EQ(reopened.readText(key::kOption1, {}), QStringLiteral("True"));
    EXPECT_EQ(reopened.readText(key::kOption2, {}), QStringLiteral("False"));
    EXPECT_EQ(reopened.readText(key::kCheck3, {}), QStringLiteral("0"));
    EXPECT_TRUE(reopened.readBool(key::kOption1, false));
    EXPECT_EQ(reopened.readInt(key::kCheck3, 1), 0);
    EXPECT_EQ(reopened.readText(key::kExtension, QStringLiteral("txt")), QStringLiteral("htm"));
    // Missing keys give the reader's default.
    EXPECT_TRUE(reopened.readBool(key::kOption6, true));
    EXPECT_EQ(reopened.readInt(key::kSnapshot, 7), 7);
}

TEST(Settings, AValueThatDoesNotConvertThrows)
{
    testing::TempDir dir;
    Settings settings(QString::fromStdString((dir.path() / "settings.ini").string()));
    settings.writeText(key::kOption5, QStringLiteral("maybe"));
    settings.writeText(key::kCheck3, QStringLiteral("often"));
    EXPECT_THROW(settings.readBool(key::kOption5, false), Failure);
    EXPECT_THROW(settings.readInt(key::kCheck3, 1), Failure);
    settings.writeText(key::kCheck3, QStringLiteral("True"));
    EXPECT_NE(settings.readInt(key::kCheck3, 0), 0);
}

TEST(Settings, ByteValuesSurviveAReopenWhateverTheirCodes)
{
    testing::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "settings.ini").string());
    std::string every;
    for (int code = 1; code <= 255; ++code)
        every += static_cast<char>(code);
    {
        Settings settings(file);
        EXPECT_EQ(settings.readBytes(key::kSnapshot), std::nullopt);
        settings.writeBytes(key::kSnapshot, every);
        settings.writeBytes(key::kLastFolder, "");
    }
    Settings reopened(file);
    EXPECT_EQ(reopened.readBytes(key::kSnapshot), every);
    EXPECT_EQ(reopened.readBytes(key::kLastFolder), std::string());
}

}  // namespace
}  // namespace quorvane
