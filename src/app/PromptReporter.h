#pragma once
#include <QString>
#include <string>

#include "ErrorReport.h"
#include "Prompts.h"

namespace quorvane {

// A box's text as it was written, for a toolkit that breaks lines at LF only:
// CR LF and a lone CR each become one line break.
QString BoxText(const std::string& text);

// Shows every error report in the report box. The folder scan titles its box with
// the application title; every other procedure with "Application Error".
class PromptReporter final : public ErrorReporter {
public:
    PromptReporter(Prompts& prompts, QString applicationTitle)
        : prompts_(prompts), applicationTitle_(std::move(applicationTitle))
    {
    }

    void report(const ErrorReport& report) override;

private:
    Prompts& prompts_;
    QString applicationTitle_;
};

}  // namespace quorvane
