#pragma once
#include <string>
#include <vector>

namespace quorvane {

// Whether the database engine can be used at all.
enum class ProviderState {
    Available,
    NotFound,  // the engine cannot be brought up: the user is offered the download pages
    Unusable,  // any other failure: no question is asked
};

class DatabaseProvider {
public:
    virtual ~DatabaseProvider() = default;
    virtual ProviderState probe() const = 0;
};

// The linked SQLite library: initialised and asked for a connection to a private
// in-memory database, so no file is touched.
class SqliteProvider final : public DatabaseProvider {
public:
    ProviderState probe() const override;
};

// The question box and the desktop's URL handler. The window shows a Yes/No question
// with the question icon and the application title; tests answer from a script.
class ProviderPrompt {
public:
    virtual ~ProviderPrompt() = default;
    virtual bool askYesNo(const std::string& question) = 0;
    virtual void openUrl(const std::string& url) = 0;
};

std::string ProviderQuestionText();
// The engine's download pages, in the order they are opened.
std::vector<std::string> ProviderDownloadAddresses();

// True when the engine can be used. When it cannot be found and `quiet` is false, the
// user is asked whether to open the download pages. Never throws.
bool CheckProvider(bool quiet, ProviderPrompt& prompt, const DatabaseProvider& provider);
bool CheckProvider(bool quiet, ProviderPrompt& prompt);

}  // namespace quorvane
