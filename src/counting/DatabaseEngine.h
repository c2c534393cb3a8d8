#pragma once
#include <string>
#include <vector>

namespace quorvane {

// Whether the database engine can be used at all.
enum class EngineState {
    Usable,
    NotFound,  // the engine cannot be brought up: the user is offered the download pages
    Unusable,  // any other failure: no question is asked
};

class DatabaseEngine {
public:
    virtual ~DatabaseEngine() = default;
    virtual EngineState probe() const = 0;
};

// The linked SQLite library: initialised and asked for a connection to a private
// in-memory database, so no file is touched.
class LinkedSqlite final : public DatabaseEngine {
public:
    EngineState probe() const override;
};

// The question box and the desktop's URL handler. The window shows a Yes/No question
// with the question icon and the application title; tests answer from a script.
class EngineMissingPrompt {
public:
    virtual ~EngineMissingPrompt() = default;
    virtual bool askYesNo(const std::string& question) = 0;
    virtual void openUrl(const std::string& url) = 0;
};

// The question and the engine's download pages, in the order they are opened. With
// SQLite linked in, they show only when even its set-up fails (no memory at start, say);
// they stay as the one explanation the window gives for a database method it cannot run.
std::string EngineMissingQuestion();
std::vector<std::string> EngineDownloadAddresses();

// True when the engine can be used. When it cannot be found and `quiet` is false, the
// user is asked whether to open the download pages. Never throws.
bool DatabaseEngineUsable(bool quiet, EngineMissingPrompt& prompt, const DatabaseEngine& engine);
bool DatabaseEngineUsable(bool quiet, EngineMissingPrompt& prompt);

}  // namespace quorvane
