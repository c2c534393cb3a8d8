#include "CommandLine.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "AlignedText.h"
#include "ErrorReport.h"
#include "FolderImport.h"
#include "SortingDB.h"
#include "SortingText.h"
#include "WordDatabase.h"

namespace quorvane {
namespace {

struct CountCommand {
    CountRequest request;
    Method method = Method::RegularText;
    std::string outputPath;
    std::string extension = "*";  // what a folder among the paths is scanned for
    unsigned threads = 0;
    bool help = false;
};

// Terminal-friendly report: the box's CR LF and CR CR become line feeds.
class StreamReporter : public ErrorReporter {
public:
    explicit StreamReporter(std::ostream& err) : err_(err) {}

    void report(const ErrorReport& report) override
    {
        ++count_;
        std::string text = FormatErrorReport(report);
        std::string printable;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                printable += '\n';
            } else {
                printable += text[i];
            }
        }
        err_ << kErrorReportTitle << ": " << printable << "\n";
    }

    int count() const { return count_; }

private:
    std::ostream& err_;
    int count_ = 0;
};

class TerminalProgress : public ProgressSink {
public:
    explicit TerminalProgress(std::ostream& err) : err_(err) {}
    ~TerminalProgress() override
    {
        if (shown_)
            err_ << "\r\033[K" << std::flush;
    }
    void setProgress(int percent) override
    {
        percent_ = percent;
        show();
    }
    void setProgressText(const std::string& text) override
    {
        text_ = text;
        show();
    }

private:
    void show()
    {
        shown_ = true;
        err_ << "\r\033[K" << text_ << " " << percent_ << "%" << std::flush;
    }

    std::ostream& err_;
    std::string text_ = "Counting...";
    int percent_ = 0;
    bool shown_ = false;
};

struct UsageError {
    std::string message;
};

CountCommand Parse(const std::vector<std::string>& args)
{
    CountCommand command;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError{"option " + a + " needs a value"};
            return args[++i];
        };
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
            command.request.files.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            command.help = true;
        } else if (a == "--separate") {
            command.request.options.grouping = Grouping::SeparateCounts;
        } else if (a == "--count-before") {
            command.request.options.placement = Placement::CountBefore;
        } else if (a == "--case-sensitive") {
            command.request.options.ignoreCase = false;
        } else if (a == "--method") {
            const std::string& m = value();
            if (m == "text")
                command.method = Method::RegularText;
            else if (m == "db")
                command.method = Method::Database;
            else
                throw UsageError{"unknown method '" + m + "' (use text or db)"};
        } else if (a == "--extension") {
            command.extension = value();
        } else if (a == "-o" || a == "--output") {
            command.outputPath = value();
        } else if (a == "--threads") {
            const std::string& n = value();
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), command.threads);
            if (ec != std::errc() || end != n.data() + n.size() || command.threads == 0)
                throw UsageError{"--threads needs a whole number above 0"};
        } else {
            throw UsageError{"unknown option " + a};
        }
    }
    return command;
}

}  // namespace

std::string CommandLineUsage()
{
    return "Usage: quorvane count [--separate] [--count-before] [--case-sensitive]\n"
           "                      [--method text|db] [--extension EXT] [-o FILE]\n"
           "                      FILE|FOLDER...\n"
           "\n"
           "Counts how often each word occurs in the files and prints one row per word,\n"
           "least frequent first, as an aligned text table (cells padded and followed by\n"
           "a tab, lines ending in CR LF).\n"
           "\n"
           "  --separate        one count per file instead of one count for all files\n"
           "  --count-before    show the count before the word (default: after)\n"
           "  --case-sensitive  keep letter case (default: The and the are one word)\n"
           "  --method text|db  count in memory (default) or through the word database\n"
           "  --extension EXT   read the files with this extension in each FOLDER and the\n"
           "                    folders below it (default: every file; hidden files and\n"
           "                    names beginning with ~ are left out)\n"
           "  -o, --output FILE write the table to FILE instead of standard output\n"
           "  --threads N       count on N threads (default: one per processor)\n"
           "\n"
           "Exit status: 0 when every file was read; 1 when a file could not be read, the\n"
           "word database could not be prepared or the output could not be written; 2 for\n"
           "a usage error.\n";
}

int RunCountCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool showProgress)
{
    CountCommand command;
    try {
        command = Parse(args);
    } catch (const UsageError& e) {
        err << "quorvane count: " << e.message << "\n\n" << CommandLineUsage();
        return 2;
    }
    if (command.help) {
        out << CommandLineUsage();
        return 0;
    }
    StreamReporter reporter(err);
    command.request.files = ExpandFolderArguments(command.request.files, command.extension, reporter);
    if (command.request.files.empty()) {
        err << "No files added.\n";
        return 2;
    }
    std::optional<WordStoreLocation> store;
    if (command.method == Method::Database) {
        // Prepared on first use, as the window does at start-up.
        store = WordStoreLocation::FromEnvironment();
        try {
            PrepareWordDatabase(*store);
        } catch (const std::exception& e) {
            err << "quorvane count: " << e.what() << "\n";
            return 1;
        }
    }

    std::optional<TerminalProgress> progress;
    if (showProgress)
        progress.emplace(err);
    RunContext context{reporter, progress ? &*progress : nullptr, nullptr, command.threads};
    const ResultsTable table = store ? SortingDB(command.request, context, store->workingDatabase())
                                     : SortingText(command.request, context);
    progress.reset();

    try {
        if (command.outputPath.empty()) {
            WriteAlignedText(table, [&](std::string_view piece) {
                out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            });
            out.flush();
            if (!out)
                throw Failure("Cannot write to standard output");
        } else {
            SaveAlignedText(table, command.outputPath);
        }
    } catch (const std::exception& e) {
        err << "quorvane count: " << e.what() << "\n";
        return 1;
    }
    return reporter.count() > 0 ? 1 : 0;
}

}  // namespace quorvane
