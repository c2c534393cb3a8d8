#pragma once
#include <iosfwd>
#include <string>

#include "ErrorReport.h"
#include "Progress.h"

namespace quorvane {

// Where the command line shows a run: failures as "quorvane: <what>: <reason>" lines,
// and, on a terminal, one progress line that is cleared before any message and at the
// end. The window's report box text (location, line, support sentence) is not shown.
class TerminalOutput : public ErrorReporter, public ProgressSink {
public:
    TerminalOutput(std::ostream& err, bool showProgress) : err_(err), showProgress_(showProgress) {}
    ~TerminalOutput() override { clearProgress(); }
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    void report(const ErrorReport& report) override;
    // A failure outside any counting procedure (the database, the output).
    void fail(const std::string& what);
    int reports() const { return reports_; }

    void setProgress(int percent) override;
    void setProgressText(const std::string& text) override;
    void clearProgress();

private:
    void showProgress();

    std::ostream& err_;
    bool showProgress_;
    bool progressShown_ = false;
    std::string text_ = "Counting...";
    int percent_ = 0;
    int reports_ = 0;
};

inline constexpr const char* kProgramName = "quorvane";

}  // namespace quorvane
