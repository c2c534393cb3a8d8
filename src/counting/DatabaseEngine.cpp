/*
 * Decides whether the database engine can be used and, when it cannot even be brought up, offers
 * the user the engine's download pages. DatabaseEngineUsable probes the given engine, and only a
 * NotFound state with `quiet` false leads to the question from EngineMissingQuestion and the pages
 * from EngineDownloadAddresses. Every call into the engine or the prompt has its exceptions
 * swallowed, so any failure ends as false.
 */
#include "DatabaseEngine.h"

#include <sqlite3.h>

#include "ProductConfig.h"
#include "SqliteDatabase.h"

namespace quorvane {

EngineState LinkedSqlite::probe() const
{
    // A library that cannot be initialised counts as not found, so the user may be offered the
    // download pages.
    if (SqliteDatabase::Initialize() != SQLITE_OK)
        return EngineState::NotFound;
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
    // Closing whatever the open produced releases the handle SQLite may allocate even when opening
    // fails.
    sqlite3_close(db);
    return code == SQLITE_OK ? EngineState::Usable : EngineState::Unusable;
}

std::string EngineMissingQuestion()
{
    const std::string pieces[] = {
        "Error #3706: Provider cannot be found. It may not be properly installed.",
        "You are getting this error because:",
        "1. Microsoft Access is not installed on your computer.",
        "2. A set of Microsoft components to transfer data is not installed on your computer.",
        "You need to download and install Microsoft Access Database Engine 2010 or 2016 to solve this problem.",
        "Would you like me to open the Microsoft site now so you can do this?",
        std::string("(If you have any further questions please email a screenshot of this error message to ")
            + config::kSupportAddress + ")",
    };
    std::string text;
    // A blank line goes between pieces, with none before the first.
    for (const std::string& piece : pieces) {
        if (!text.empty())
            text += "\r\n\r\n";
        text += piece;
    }
    return text;
}

std::vector<std::string> EngineDownloadAddresses()
{
    const std::string host = config::kDatabaseDownloadHost;
    return {host + "/en-us/download/details.aspx?id=13255", host + "/en-us/download/details.aspx?id=54920"};
}

bool DatabaseEngineUsable(bool quiet, EngineMissingPrompt& prompt, const DatabaseEngine& engine)
{
    // Each step that fails is passed over; the answer is then simply "not available".
    EngineState state = EngineState::Unusable;
    // Stays Unusable when the probe throws, so no question is asked.
    try {
        state = engine.probe();
    } catch (...) {
    }
    if (state == EngineState::Usable)
        return true;
    if (state != EngineState::NotFound || quiet)
        return false;
    bool openPages = false;
    try {
        openPages = prompt.askYesNo(EngineMissingQuestion());
    } catch (...) {
    }
    if (openPages) {
        for (const std::string& address : EngineDownloadAddresses()) {
            // Each page is opened on its own, so one that fails does not stop the next.
            try {
                prompt.openUrl(address);
            } catch (...) {
            }
        }
    }
    // False even after the pages are opened, since the engine is still missing for this run.
    return false;
}

bool DatabaseEngineUsable(bool quiet, EngineMissingPrompt& prompt)
{
    return DatabaseEngineUsable(quiet, prompt, LinkedSqlite());
}

}  // namespace quorvane
