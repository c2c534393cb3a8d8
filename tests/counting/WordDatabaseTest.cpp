/*
 * Checks where the working word database lives, how it is made on first start, and the check for
 * the database engine. WordDatabaseLocation derives every path from a data home and a template
 * folder. PrepareWordDatabase makes the folders and copies the template only when no working file
 * exists, and after a failure it leaves no working file. DatabaseEngineUsable probes a
 * DatabaseEngine. It asks through an EngineMissingPrompt only when the engine is not found and the
 * call is not quiet, and it opens download pages on a yes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DatabaseEngine.h"
#include "DatabaseTestSupport.h"
#include "ErrorReport.h"
#include "Paths.h"
#include "ProductConfig.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using testing::ReadBytes;
using testing::TempDir;

TEST(WordDatabaseLocation, BuildsEveryPathFromTheTwoFolders)
{
    // The first field is the data home and the second the template folder; the working file sits
    // two fixed folder levels below the data home.
    const WordDatabaseLocation location{"/data", "/program"};
    EXPECT_EQ(location.makerFolder(), "/data/Halvenmoor");
    EXPECT_EQ(location.dataFolder(), "/data/Halvenmoor/Quorvane");
    EXPECT_EQ(location.workingDatabase(), "/data/Halvenmoor/Quorvane/dbData.mdb");
    EXPECT_EQ(location.templateDatabase(), "/program/dbBlank.mdb");
    // Without a data folder the paths start at the root.
    EXPECT_EQ(WordDatabaseLocation{}.workingDatabase(), "/Halvenmoor/Quorvane/dbData.mdb");
}

TEST(PrepareWordDatabase, FirstStartMakesBothFoldersAndCopiesTheTemplate)
{
    DataFolder data(false);
    PrepareWordDatabase(data.location);
    EXPECT_TRUE(fs::is_directory(data.location.dataFolder()));
    // The copy matches the template byte for byte.
    EXPECT_EQ(ReadBytes(data.working()), ReadBytes(data.location.templateDatabase()));
    // Nothing else is left in the data folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(data.location.dataFolder()), fs::directory_iterator()), 1);
}

TEST(PrepareWordDatabase, MakesTheUsersDataFolderWhenANewAccountHasNone)
{
    DataFolder data(false);
    // A data home several levels deep that does not exist yet, so every missing level must be
    // created.
    data.location.dataHome = data.dir.path() / "home" / ".local" / "share";
    PrepareWordDatabase(data.location);
    EXPECT_EQ(ReadBytes(data.location.workingDatabase()), ReadBytes(data.location.templateDatabase()));
}

TEST(PrepareWordDatabase, NeverReplacesAnExistingWorkingDatabase)
{
    DataFolder data;
    // Any existing working file, even one that is not a database, must be left alone.
    std::ofstream(data.working(), std::ios::binary | std::ios::trunc) << "kept as it is";
    PrepareWordDatabase(data.location);
    EXPECT_EQ(ReadBytes(data.working()), "kept as it is");
    // Not even when the template is gone: there is nothing to copy.
    data.location.templateFolder = data.dir.path() / "elsewhere";
    // The existing working file is seen before the template is needed, so a missing template does
    // not throw here.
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
    // Each case breaks one precondition and names text the failure message must contain: the
    // template's file name, or the folder error.
    const Case cases[] = {
        {"missing template",
         [](DataFolder& d) { d.location.templateFolder = d.dir.path() / "elsewhere"; },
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
        // No half-made working database may remain after a failure.
        EXPECT_FALSE(PathExists(data.working().string())) << c.name;
        // The data folder may or may not have been made before the failure; if it was, it must be
        // empty.
        if (fs::is_directory(data.location.dataFolder())) {
            EXPECT_TRUE(fs::is_empty(data.location.dataFolder())) << c.name;
        }
    }
}

class FakeEngine : public DatabaseEngine {
public:
    // An empty state makes probe throw, which covers an engine check that fails.
    explicit FakeEngine(std::optional<EngineState> state) : state_(state) {}
    EngineState probe() const override
    {
        if (!state_)
            throw Failure("engine exploded");
        return *state_;
    }

private:
    std::optional<EngineState> state_;
};

// Records every question and URL it is given and answers every question the same way; with
// failFirstOpen, the first openUrl throws.
class ScriptedPrompt : public EngineMissingPrompt {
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

TEST(DatabaseEngineUsable, TheLinkedEngineIsAvailableWithoutAQuestion)
{
    ScriptedPrompt prompt(true);
    // The two-argument call checks the linked engine, which is usable whether quiet or loud, so no
    // question is asked.
    EXPECT_TRUE(DatabaseEngineUsable(false, prompt));
    EXPECT_TRUE(DatabaseEngineUsable(true, prompt));
    EXPECT_TRUE(prompt.questions.empty());
}

TEST(DatabaseEngineUsable, AsksOnlyWhenLoudAndTheEngineIsNotFound)
{
    const std::string host = config::kDatabaseDownloadHost;
    const std::vector<std::string> pages = {host + "/en-us/download/details.aspx?id=13255",
                                            host + "/en-us/download/details.aspx?id=54920"};
    struct Case {
        const char* name;
        std::optional<EngineState> state;  // none: the probe throws
        bool quiet;
        bool answer;
        bool failFirstOpen;
        bool result;
        bool asked;
        std::vector<std::string> opened;
    };
    // Only a loud NotFound asks; a Yes opens both pages, even after the first one throws, yet the
    // result stays false, while Unusable and a throwing probe return false without asking.
    const Case cases[] = {
        {"available, loud", EngineState::Usable, false, true, false, true, false, {}},
        {"not found, quiet", EngineState::NotFound, true, true, false, false, false, {}},
        {"not found, No", EngineState::NotFound, false, false, false, false, true, {}},
        {"not found, Yes", EngineState::NotFound, false, true, false, false, true, pages},
        {"not found, Yes, first page fails", EngineState::NotFound, false, true, true, false, true, pages},
        {"unusable, loud", EngineState::Unusable, false, true, false, false, false, {}},
        {"probe throws, loud", std::nullopt, false, true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh prompt for each case keeps the recorded questions and pages apart.
        ScriptedPrompt prompt(c.answer, c.failFirstOpen);
        EXPECT_EQ(DatabaseEngineUsable(c.quiet, prompt, FakeEngine(c.state)), c.result) << c.name;
        EXPECT_EQ(prompt.questions.size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            EXPECT_EQ(prompt.questions[0], EngineMissingQuestion()) << c.name;
        }
        EXPECT_EQ(prompt.opened, c.opened) << c.name;
    }
}

TEST(DatabaseEngineUsable, QuestionHasItsSevenPiecesWithEmptyLinesBetween)
{
    const std::string text = EngineMissingQuestion();
    // rfind with a start position of 0 can only match at the beginning, so this checks that the
    // text starts with these lines.
    EXPECT_EQ(text.rfind("Error #3706: Provider cannot be found. It may not be properly installed.\r\n\r\n"
                         "You are getting this error because:\r\n\r\n"
                         "1. Microsoft Access is not installed on your computer.\r\n\r\n",
                         0),
              0u);
    // The ending includes the support address from the product configuration and a closing
    // bracket.
    const std::string ending = std::string("Would you like me to open the Microsoft site now so you can do this?\r\n\r\n"
                                           "(If you have any further questions please email a screenshot of this "
                                           "error message to ")
                               + config::kSupportAddress + ")";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    std::size_t breaks = 0;
    // Steps past each four-byte match, so separators are counted without overlap; six separators
    // make seven pieces.
    for (std::size_t at = text.find("\r\n\r\n"); at != std::string::npos; at = text.find("\r\n\r\n", at + 4))
        ++breaks;
    EXPECT_EQ(breaks, 6u);
}

}  // namespace
}  // namespace quorvane
