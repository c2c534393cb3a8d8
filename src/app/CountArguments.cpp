/*
 * Turns the arguments of the count command into a CountCommand, and writes that command's synopsis
 * and help. One table, kOptions, drives all three: parsing looks each option up in it and calls
 * the row's apply function, which fills the command or throws UsageError, while the synopsis and
 * help list its rows in order. After parsing, CheckCombinations rejects options that cannot be
 * used together, unless help or version was asked for.
 */
#include "CountArguments.h"

#include <charconv>
#include <optional>

#include "DisplayText.h"

namespace quorvane {
namespace {

// One row of kOptions: how the option is written, what its value is called in the help, and how it
// changes the command.
struct OptionEntry {
    const char* name;       // "--output"
    const char* shortName;  // "-o", or nullptr
    const char* value;      // what its value is called, or nullptr for a switch
    const char* help;
    // Switches receive an empty string; options with a value receive it as given, from after = or
    // from the next argument.
    void (*apply)(CountCommand& command, const std::string& value);
    // False keeps the row out of the bracketed synopsis.
    bool inSynopsis = true;
};

unsigned ThreadCount(const std::string& text)
{
    unsigned n = 0;
    // from_chars accepts only plain digits: a sign, a space, trailing text such as "4x" or a value
    // beyond unsigned all fail here, and so does 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n == 0)
        throw UsageError{"--threads needs a whole number above 0"};
    return n;
}

// "text, tsv, csv, json or xlsx".
std::string FormatNames()
{
    std::string names;
    const auto formats = ExportFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // The last pair of names is joined by "or", the others by commas: formats a, b, c give "a,
        // b or c", and a single format gives its name alone.
        if (i > 0)
            names += i + 1 == formats.size() ? " or " : ", ";
        names += formats[i].name;
    }
    return names;
}

unsigned SequenceLength(const std::string& text)
{
    // Only the exact texts 2 and 3 pass, so text[0] is a digit and "3" becomes 3.
    if (text != "2" && text != "3")
        throw UsageError{"--ngram needs 2 or 3"};
    return static_cast<unsigned>(text[0] - '0');
}

// Adding an option to `quorvane count` is adding a line here.
const OptionEntry kOptions[] = {
    {"--separate", nullptr, nullptr, "one count per file instead of one count for all files",
     [](CountCommand& c, const std::string&) { c.request.options.grouping = Grouping::SeparateCounts; }},
    {"--count-before", nullptr, nullptr, "show the count before the word (default: after)",
     [](CountCommand& c, const std::string&) { c.request.options.placement = Placement::CountBefore; }},
    {"--case-sensitive", nullptr, nullptr, "keep letter case (default: The and the are one word)",
     [](CountCommand& c, const std::string&) { c.request.options.ignoreCase = false; }},
    {"--method", nullptr, "text|db", "count in memory (default) or through the word database",
     [](CountCommand& c, const std::string& m) {
         if (m == "text")
             c.request.options.method = CountMethod::InMemory;
         else if (m == "db")
             c.request.options.method = CountMethod::Database;
         else
             throw UsageError{"unknown method '" + DisplayText(m) + "' (use text or db)"};
     }},
    {"--stop-words", nullptr, "FILE",
     "leave out the words listed in FILE, one to a line (# starts\n"
     "                      a comment); they are counted in no row and no total",
     [](CountCommand& c, const std::string& file) {
         // An empty value, as given by --stop-words=, is refused.
         if (file.empty())
             throw UsageError{"--stop-words needs a file name"};
         c.request.options.stopWordsFile = file;
     }},
    {"--ngram", nullptr, "2|3",
     "count sequences of 2 or 3 consecutive words on one line\n"
     "                      instead of single words; one holding a stop word is left out",
     [](CountCommand& c, const std::string& n) { c.request.options.sequenceLength = SequenceLength(n); }},
    {"--extension", nullptr, "EXT",
     "read the files with this extension in each FOLDER and\n"
     "                      the folders below it (default: every file; hidden files\n"
     "                      and names beginning with ~ are left out)",
     [](CountCommand& c, const std::string& extension) { c.extension = extension; }},
    {"--output", "-o", "FILE", "write the table to FILE instead of standard output",
     [](CountCommand& c, const std::string& file) { c.outputPath = file; }},
    {"--format", nullptr, "FORMAT",
     "write the table as text (aligned, the default), tsv\n"
     "                      (tab-separated), csv (comma-separated), json, or xlsx\n"
     "                      (a workbook, which needs -o FILE)",
     [](CountCommand& c, const std::string& name) {
         // ExportFormatNamed gives no value for an unknown name; the error then lists every
         // accepted name.
         const auto format = ExportFormatNamed(name);
         if (!format)
             throw UsageError{"unknown format '" + DisplayText(name) + "' (use " + FormatNames() + ")"};
         c.format = *format;
     }},
    {"--bom", nullptr, nullptr,
     "begin a text, tsv or csv output with the UTF-8\n"
     "                      byte-order mark, which spreadsheets need to read UTF-8",
     [](CountCommand& c, const std::string&) { c.byteOrderMark = true; }},
    {"--share", nullptr, nullptr,
     "add each row's share of the total word count, per\n"
     "                      cent and per million",
     [](CountCommand& c, const std::string&) { c.request.options.shown.share = true; }},
    {"--threads", nullptr, "N", "count on N threads (default: one per processor)",
     [](CountCommand& c, const std::string& n) { c.threads = ThreadCount(n); }},
    {"--range", nullptr, nullptr, "add the column Range: in how many files each word occurs\n"
     "                      (one count for all files only, so not with --separate)",
     [](CountCommand& c, const std::string&) { c.request.options.shown.range = true; }},
    {"--report", nullptr, "FILE",
     "write the input report to FILE (- for standard output) as\n"
     "                      tab-separated values: for each file, its encoding and how\n"
     "                      it was found, bytes, lines, words, invalid sequences, and\n"
     "                      why it gave no words",
     [](CountCommand& c, const std::string& file) {
         c.reportPath = file;
         // Also sets reportInputs, so naming a report file is enough to turn the report on.
         c.request.options.reportInputs = true;
     }},
    {"--help", "-h", nullptr, "show this help and exit", [](CountCommand& c, const std::string&) { c.help = true; },
     false},
    {"--version", nullptr, nullptr, "show the version and exit",
     [](CountCommand& c, const std::string&) { c.version = true; }, false},
};

const OptionEntry* FindOption(const std::string& name)
{
    // A linear scan that compares both spellings, so -o and --output find the same row.
    for (const OptionEntry& option : kOptions) {
        if (name == option.name || (option.shortName && name == option.shortName))
            return &option;
    }
    return nullptr;
}

// "-o FILE" or "--output FILE" as the synopsis and the list show an option.
std::string Spelling(const OptionEntry& option, bool preferShort)
{
    // The short name is used only when asked for and present: the synopsis shows [-o FILE], while
    // the help shows -o, then --output FILE.
    std::string text = preferShort && option.shortName ? option.shortName : option.name;
    if (option.value)
        text += std::string(" ") + option.value;
    return text;
}

// The options that only make sense together.
void CheckCombinations(const CountCommand& command)
{
    const CountOptions& options = command.request.options;
    // Range counts the files a word occurs in, which needs the one combined count.
    if (options.shown.range && options.grouping == Grouping::SeparateCounts)
        throw UsageError{"--range counts files in one count for all files; it cannot be used with --separate"};
    const ExportFormatInfo& format = InfoOf(command.format);
    if (command.format == ExportFormat::Xlsx && (command.outputPath.empty() || command.outputPath == "-"))
        throw UsageError{"--format xlsx needs -o FILE (a workbook is not written to standard output)"};
    // takesByteOrderMark comes from the format's own info, so this check follows the format table.
    if (command.byteOrderMark && !format.takesByteOrderMark)
        throw UsageError{std::string("--bom does not go with --format ") + format.name + " (" + format.name +
                         " has no byte-order mark)"};
    // Both would otherwise go to standard output and be mixed together.
    if (command.reportPath == "-" && (command.outputPath.empty() || command.outputPath == "-"))
        throw UsageError{"--report - needs the table written elsewhere (-o FILE)"};
}

}  // namespace

CountCommand ParseCountArguments(const std::vector<std::string>& args)
{
    CountCommand command;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is too short to be an option, so it names standard input; after "--" every
        // argument is a file, even one starting with a dash.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            command.request.files.push_back(a == "-" ? kStandardInputPath : a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options split at the first =: "--output=a=b" gives the name --output and the
        // value a=b, while "-o=x" stays whole and is reported as an unknown option.
        const std::size_t equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        const std::string name = a.substr(0, equals);
        const OptionEntry* option = FindOption(name);
        if (!option)
            throw UsageError{"unknown option " + DisplayText(name)};
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = a.substr(equals + 1);
        // A switch written with =, such as --bom=1, is refused, even when the value is empty.
        if (!option->value && value)
            throw UsageError{"option " + name + " takes no value"};
        if (option->value && !value) {
            // The next argument is taken as the value whatever it looks like, so "-o --share"
            // writes to a file named --share.
            if (i + 1 >= args.size())
                throw UsageError{"option " + name + " needs a value"};
            value = args[++i];
        }
        // Options apply in the order given, so a later --format or -o replaces an earlier one.
        option->apply(command, value.value_or(""));
    }
    // Skipped for help and version, so they still work beside conflicting options, as in --range
    // --separate --help.
    if (!command.help && !command.version)
        CheckCombinations(command);
    return command;
}

std::string CountSynopsis()
{
    const std::string start = "Usage: quorvane count";
    // Continuation lines start with 21 spaces, the width of "Usage: quorvane count", so wrapped
    // options line up with the first one.
    const std::string indent(start.size(), ' ');
    std::string text = start, line = start;
    auto add = [&](const std::string& word) {
        // A word moves to a new line when it would push the line past 80 characters; a word longer
        // than a whole line is still added.
        if (line.size() + 1 + word.size() > 80) {
            text += "\n" + indent;
            line = indent;
        }
        text += " " + word;
        line += " " + word;
    };
    for (const OptionEntry& option : kOptions) {
        // For example "[-o FILE]" or "[--separate]".
        if (option.inSynopsis)
            add(std::string(1, '[').append(Spelling(option, true)).append(1, ']'));
    }
    add("FILE|FOLDER...");
    return text + "\n";
}

std::string CountHelp()
{
    std::string text = CountSynopsis();
    // Help and version stay out of the bracketed synopsis and get this second usage line instead.
    text += "       quorvane count --help | --version\n"
            "\n"
            "Counts how often each word occurs in the files and prints one row per word,\n"
            "least frequent first, as an aligned text table (cells padded and followed by\n"
            "a tab, lines ending in CR LF), or in the form --format names. A FILE of - is\n"
            "standard input.\n"
            "\n";
    constexpr std::size_t kColumn = 22;
    for (const OptionEntry& option : kOptions) {
        std::string left = "  ";
        if (option.shortName)
            left += std::string(option.shortName) + ", ";
        left += Spelling(option, false);
        // Pads the left part to 22 characters, or to one space past it when longer, so the help
        // texts start in one column; continuation lines inside the multi-line help texts carry 22
        // spaces to match.
        left.resize(std::max(kColumn, left.size() + 1), ' ');
        text += left + option.help + "\n";
    }
    text += "\n"
            "Exit status: 0 when every file was read; 1 when a file could not be read, the\n"
            "word database could not be prepared or the output could not be written; 2 for\n"
            "a usage error or a stop-word list that cannot be read.\n";
    return text;
}

}  // namespace quorvane
