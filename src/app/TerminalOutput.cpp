/*
 * Writes command-line failures and progress to one stream. Reports are counted, and each message
 * is flattened to a single prefixed line after any progress line shown is erased.
 */
#include "TerminalOutput.h"

#include <ostream>

namespace quorvane {

void TerminalOutput::report(const ErrorReport& report)
{
    ++reports_;
    fail(report.description);
}

void TerminalOutput::fail(const std::string& what)
{
    clearProgress();
    // One line per message, whatever line ends the description holds.
    std::string line;
    for (const char c : what)
        line += c == '\r' || c == '\n' ? ' ' : c;
    err_ << kProgramName << ": " << line << "\n" << std::flush;
}

void TerminalOutput::setProgress(int percent)
{
    percent_ = percent;
    showProgress();
}

void TerminalOutput::setProgressText(const std::string& text)
{
    text_ = text;
    showProgress();
}

void TerminalOutput::showProgress()
{
    if (!showProgress_)
        return;
    progressShown_ = true;
    // A carriage return followed by erase-to-end-of-line redraws the progress line in place on
    // each update.
    err_ << "\r\033[K" << text_ << " " << percent_ << "%" << std::flush;
}

void TerminalOutput::clearProgress()
{
    if (progressShown_) {
        err_ << "\r\033[K" << std::flush;
        progressShown_ = false;
    }
}

}  // namespace quorvane
