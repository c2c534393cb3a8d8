#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "DatabaseTestSupport.h"
#include "ErrorReport.h"
#include "ProductConfig.h"
#include "WordDatabaseProvider.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using testing::ReadBytes;
using testing::TempDir;

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(WordStoreLocation, BuildsEveryPathFromTheTwoFolders)
{
    const WordStoreLocation location{"/data", "/program"};
    EXPECT_EQ(location.makerFolder(), "/data/Halvenmoor");
    EXPECT_EQ(location.dataFolder(), "/data/Halvenmoor/Quorvane");
    EXPECT_EQ(location.workingDatabase(), "/data/Halvenmoor/Quorvane/dbData.mdb");
    EXPECT_EQ(location.templateDatabase(), "/program/dbBlank.mdb");
    // Without a data folder the paths start at the root.
    EXPECT_EQ(WordStoreLocation{}.workingDatabase(), "/Halvenmoor/Quorvane/dbData.mdb");
}

TEST(WordStoreLocation, DataFolderFollowsTheEnvironment)
{
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data"},
        {std::nullopt, "/home/u", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.local/share"},
        {"relative/data", "/home/u", "/home/u/.local/share"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(CommonDataFolder(), fs::path(c.expected)) << c.xdg.value_or("(unset)");
        EXPECT_EQ(WordStoreLocation::FromEnvironment().commonDataFolder, fs::path(c.expected));
    }
}

TEST(WordStoreLocation, ProgramFolderHoldsTheRunningProgram)
{
    EXPECT_TRUE(PathExists((ProgramFolder() / "counting_tests").string())) << ProgramFolder();
}

TEST(PathHelpers, PathExistsForFilesAndFoldersOnly)
{
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    EXPECT_TRUE(PathExists(file));
    EXPECT_TRUE(PathExists(dir.path().string()));
    EXPECT_FALSE(PathExists((dir.path() / "missing").string()));
    EXPECT_FALSE(PathExists(file + "/below"));
    EXPECT_FALSE(PathExists(""));
}

TEST(PathHelpers, FileNameIsTheTextAfterTheLastSeparator)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b/c.txt", "c.txt"}, {"c.txt", "c.txt"}, {"/a/b/", ""}, {"", ""}, {"dir\\name.txt", "dir\\name.txt"},
        {"/x", "x"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileNameFromPath(path), name) << path;
}

TEST(PrepareWordDatabase, FirstStartMakesBothFoldersAndCopiesTheTemplate)
{
    DataFolder data(false);
    PrepareWordDatabase(data.location);
    EXPECT_TRUE(fs::is_directory(data.location.dataFolder()));
    EXPECT_EQ(ReadBytes(data.working()), ReadBytes(data.location.templateDatabase()));
    // Nothing else is left in the data folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(data.location.dataFolder()), fs::directory_iterator()), 1);
}

TEST(PrepareWordDatabase, MakesTheUsersDataFolderWhenANewAccountHasNone)
{
    DataFolder data(false);
    data.location.commonDataFolder = data.dir.path() / "home" / ".local" / "share";
    PrepareWordDatabase(data.location);
    EXPECT_EQ(ReadBytes(data.location.workingDatabase()), ReadBytes(data.location.templateDatabase()));
}

TEST(PrepareWordDatabase, NeverReplacesAnExistingWorkingDatabase)
{
    DataFolder data;
    std::ofstream(data.working(), std::ios::binary | std::ios::trunc) << "kept as it is";
    PrepareWordDatabase(data.location);
    EXPECT_EQ(ReadBytes(data.working()), "kept as it is");
    // Not even when the template is gone: there is nothing to copy.
    data.location.programFolder = data.dir.path() / "elsewhere";
    EXPECT_NO_THROW(PrepareWordDatabase(data.location));
    EXPECT_EQ(ReadBytes(data.working()), "kept as it is");
}

TEST(PrepareWordDatabase, FailuresNameWhatCouldNotBeMadeAndLeaveNoWorkingDatabase)
{
    struct Case {
        const char* name;
        std::function<void(DataFolder&)> arrange;
        std::string expected;
    };
    const Case cases[] = {
        {"missing template",
         [](DataFolder& d) { d.location.programFolder = d.dir.path() / "elsewhere"; },
         "dbBlank.mdb"},
        {"folder blocked by a file",
         [](DataFolder& d) { d.dir.write("share/Halvenmoor", "not a folder"); },
         "Cannot make folder"},
    };
    for (const Case& c : cases) {
        DataFolder data(false);
        c.arrange(data);
        try {
            PrepareWordDatabase(data.location);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Failure& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_FALSE(PathExists(data.working().string())) << c.name;
        if (fs::is_directory(data.location.dataFolder())) {
            EXPECT_TRUE(fs::is_empty(data.location.dataFolder())) << c.name;
        }
    }
}

class FakeProvider : public DatabaseProvider {
public:
    explicit FakeProvider(std::optional<ProviderState> state) : state_(state) {}
    ProviderState probe() const override
    {
        if (!state_)
            throw Failure("engine exploded");
        return *state_;
    }

private:
    std::optional<ProviderState> state_;
};

class ScriptedPrompt : public ProviderPrompt {
public:
    explicit ScriptedPrompt(bool answer, bool failFirstOpen = false) : answer_(answer), failFirstOpen_(failFirstOpen) {}
    bool askYesNo(const std::string& question) override
    {
        questions.push_back(question);
        return answer_;
    }
    void openUrl(const std::string& url) override
    {
        opened.push_back(url);
        if (failFirstOpen_ && opened.size() == 1)
            throw Failure("no browser");
    }
    std::vector<std::string> questions;
    std::vector<std::string> opened;

private:
    bool answer_;
    bool failFirstOpen_;
};

TEST(CheckProvider, TheLinkedEngineIsAvailableWithoutAQuestion)
{
    ScriptedPrompt prompt(true);
    EXPECT_TRUE(CheckProvider(false, prompt));
    EXPECT_TRUE(CheckProvider(true, prompt));
    EXPECT_TRUE(prompt.questions.empty());
}

TEST(CheckProvider, AsksOnlyWhenLoudAndTheEngineIsNotFound)
{
    const std::string host = config::kDatabaseDownloadHost;
    const std::vector<std::string> pages = {host + "/en-us/download/details.aspx?id=13255",
                                            host + "/en-us/download/details.aspx?id=54920"};
    struct Case {
        const char* name;
        std::optional<ProviderState> state;  // none: the probe throws
        bool quiet;
        bool answer;
        bool failFirstOpen;
        bool result;
        bool asked;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"available, loud", ProviderState::Available, false, true, false, true, false, {}},
        {"not found, quiet", ProviderState::NotFound, true, true, false, false, false, {}},
        {"not found, No", ProviderState::NotFound, false, false, false, false, true, {}},
        {"not found, Yes", ProviderState::NotFound, false, true, false, false, true, pages},
        {"not found, Yes, first page fails", ProviderState::NotFound, false, true, true, false, true, pages},
        {"unusable, loud", ProviderState::Unusable, false, true, false, false, false, {}},
        {"probe throws, loud", std::nullopt, false, true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt(c.answer, c.failFirstOpen);
        EXPECT_EQ(CheckProvider(c.quiet, prompt, FakeProvider(c.state)), c.result) << c.name;
        EXPECT_EQ(prompt.questions.size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            EXPECT_EQ(prompt.questions[0], ProviderQuestionText()) << c.name;
        }
        EXPECT_EQ(prompt.opened, c.opened) << c.name;
    }
}

TEST(CheckProvider, QuestionHasItsSevenPiecesWithEmptyLinesBetween)
{
    const std::string text = ProviderQuestionText();
    EXPECT_EQ(text.rfind("Error #3706: Provider cannot be found. It may not be properly installed.\r\n\r\n"
                         "You are getting this error because:\r\n\r\n"
                         "1. Microsoft Access is not installed on your computer.\r\n\r\n",
                         0),
              0u);
    const std::string ending = std::string("Would you like me to open the Microsoft site now so you can do this?\r\n\r\n"
                                           "(If you have any further questions please email a screenshot of this "
                                           "error message to ")
                               + config::kSupportAddress + ")";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    std::size_t breaks = 0;
    for (std::size_t at = text.find("\r\n\r\n"); at != std::string::npos; at = text.find("\r\n\r\n", at + 4))
        ++breaks;
    EXPECT_EQ(breaks, 6u);
}

}  // namespace
}  // namespace quorvane
