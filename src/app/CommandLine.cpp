/*
 * Routes the program's arguments to the window or the terminal, prints the help and version texts,
 * and runs the count command. RunCountCommand parses the options, expands folders, points the
 * request at the user's word database, counts, then writes the table and the optional input report
 * to standard output or to files. Every failure becomes a message on err and an exit status of 1
 * or 2.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "CountArguments.h"
#include "DataFolders.h"
#include "DisplayText.h"
#include "ErrorReport.h"
#include "ExportResults.h"
#include "FolderImport.h"
#include "InputReportFile.h"
#include "Paths.h"
#include "RemovalOnSignal.h"
#include "RunCount.h"
#include "StopWords.h"
#include "TerminalOutput.h"

namespace quorvane {
namespace {

// Appended after every usage error, which then exits with 2.
constexpr const char* kHelpHint = "Try 'quorvane count --help' for more information.\n";

// `text` writes what goes to standard output, in pieces.
template <class Text>
void WriteToStream(Text&& text, std::ostream& out)
{
    // Cleared first so that a failed write reports its own errno, not one left by an earlier call;
    // zero falls back to a generic message.
    errno = 0;
    text([&](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); });
    // Flushing before the check makes bytes that fail to reach the stream show up now, not at
    // exit.
    out.flush();
    if (!out)
        throw Failure(std::string("standard output: ") + (errno ? std::strerror(errno) : "write error"));
}

}  // namespace

std::string CommandLineUsage()
{
    return "Usage: quorvane [FILE|FOLDER...]\n"
           "Opens the window, with the FILEs, and the files of each FOLDER as a dropped\n"
           "folder gives them, in its file list.\n"
           "\n" +
           CountHelp();
}

bool WantsWindow(const std::vector<std::string>& args)
{
    if (args.empty())
        return true;
    const std::string& first = args.front();
    // Any leading dash, such as --help or -h, goes to the command line, as does count.
    if (first == "count" || first.rfind('-', 0) == 0)
        return false;
    // A desktop passes paths; a bare word that names nothing is a mistyped command.
    return first.find('/') != std::string::npos || PathExists(first);
}

std::string VersionText()
{
    return std::string(kProgramName) + " " + QUORVANE_VERSION + "\n";
}

int RunCountCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool showProgress)
{
    CountCommand command;
    try {
        command = ParseCountArguments(args);
        // Help and version need no files; any other run without one is a usage error.
        if (!command.help && !command.version && command.request.files.empty())
            throw UsageError{"no files given (name one or more files, or - for standard input)"};
    } catch (const UsageError& e) {
        err << kProgramName << " count: " << e.message << "\n" << kHelpHint;
        return 2;
    }
    if (command.help) {
        out << CountHelp();
        return 0;
    }
    if (command.version) {
        out << VersionText();
        return 0;
    }

    RemoveMarkedOnTerminatingSignals();
    TerminalOutput terminal(err, showProgress);
    command.request.files = ExpandFolderArguments(command.request.files, command.extension, terminal);
    // The names given may expand to no files at all, which is a usage error.
    if (command.request.files.empty()) {
        terminal.fail("No files added.");
        return 2;
    }
    // Made on first use, as the window makes it at start-up.
    command.request.database = UserWordDatabase(ProgramFiles::FromEnvironment(), UserDataHome());
    command.request.makeDatabaseIfMissing = true;

    // Progress reaches the terminal only when showProgress is set; otherwise that slot is null.
    RunContext context{terminal, showProgress ? &terminal : nullptr, nullptr, command.threads};
    CountResult result;
    try {
        result = RunCount(command.request, context);
    } catch (const StopWordsUnreadable& e) {
        // Named on the command line like the other arguments, so a usage error.
        terminal.fail(e.what());
        return 2;
    } catch (const std::exception& e) {
        terminal.fail(e.what());
        return 1;
    }
    // Progress lines are cleared before any results are written.
    terminal.clearProgress();

    try {
        // No -o, or -o -, prints the table to standard output in pieces.
        if (command.outputPath.empty() || command.outputPath == "-") {
            WriteToStream(
                [&](const auto& write) {
                    WriteResultsText(result.table, command.format, command.byteOrderMark, write);
                },
                out);
        } else {
            ExportOptions options;
            options.format = command.format;
            options.byteOrderMark = command.byteOrderMark;
            const ExportOutcome outcome = ExportResults(result.table, command.outputPath, options);
            // A non-empty leftOutReport is shown after the output path as a failure, with status
            // 1.
            if (!outcome.leftOutReport.empty()) {
                terminal.fail(DisplayText(command.outputPath) + ": " + outcome.leftOutReport);
                return 1;
            }
        }
        // --report - prints the report after the table; CheckCombinations has already made sure
        // the table went to a file in that case.
        if (command.reportPath == "-")
            WriteToStream([&](const auto& write) { WriteInputReport(result.inputs, write); }, out);
        else if (!command.reportPath.empty())
            SaveInputReport(result.inputs, command.reportPath);
    } catch (const std::exception& e) {
        terminal.fail(e.what());
        return 1;
    }
    // Any report the terminal recorded during the run turns a finished count into exit status 1.
    return terminal.reports() > 0 ? 1 : 0;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool showProgress)
{
    if (!args.empty() && args.front() == "count")
        return RunCountCommand({args.begin() + 1, args.end()}, out, err, showProgress);
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
        out << CommandLineUsage();
        return 0;
    }
    if (args.front() == "--version") {
        out << VersionText();
        return 0;
    }
    // Any other first word is unknown: status 2, with the usage printed to err.
    err << kProgramName << " " << DisplayText(args.front()) << ": unknown command\n\n" << CommandLineUsage();
    return 2;
}

}  // namespace quorvane
