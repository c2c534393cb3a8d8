#include "DatabaseCount.h"

#include <algorithm>
#include <optional>

#include "DisplayText.h"
#include "Paths.h"
#include "ProcedureTrap.h"
#include "Progress.h"
#include "ScannerFor.h"
#include "TextFile.h"
#include "WordDatabaseStore.h"

namespace quorvane {
namespace {

// A count over this many words takes long enough that its own text must show.
constexpr std::uint64_t kLongCount = 100'000;

std::uint64_t Blanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return static_cast<std::uint64_t>(std::count_if(text.begin(), text.end(), blank));
}

// Words on their way to the store, which takes them a few thousand at a time.
class WordBatch {
public:
    void add(std::string_view word)
    {
        bytes_ += word;
        ends_.push_back(bytes_.size());
    }
    bool full() const { return ends_.size() >= kWords; }
    void clear()
    {
        bytes_.clear();
        ends_.clear();
    }
    void storeIn(WordStore& store)
    {
        views_.clear();
        std::size_t begin = 0;
        for (const std::size_t end : ends_) {
            views_.emplace_back(bytes_.data() + begin, end - begin);
            begin = end;
        }
        store.add(views_);
        clear();
    }

private:
    static constexpr std::size_t kWords = 4096;
    std::string bytes_;
    std::vector<std::size_t> ends_;
    std::vector<std::string_view> views_;
};

std::string CountingText(const std::string& name, const std::string& position)
{
    return "Counting words for " + name + ", please wait... " + position;
}

constexpr const char* kWaitingText = "Waiting for another count to finish...";

class DatabaseRun {
public:
    DatabaseRun(const CountRequest& request, const StopWords& stopWords, RunContext& context, CountResult& result)
        : files_(request.files), options_(request.options), stopWords_(stopWords), context_(context),
          table_(result.table), inputs_(result.inputs),
          trap_(context.reporter, Procedure::CountWithDatabase), progress_(context.progress),
          scanner_(ScannerFor(request.options)), range_(request.options.shown.range),
          reportInputs_(request.options.reportInputs)
    {
    }

    // A trapped step; a stop that interrupted the store ends it without a report.
    template <class Body>
    bool step(int line, Body&& body)
    {
        bool interrupted = false;
        const bool done = trap_.step(line, [&] {
            try {
                body();
            } catch (const SqliteInterrupted&) {
                interrupted = true;
            }
        });
        return done && !interrupted;
    }
    void showWaiting()
    {
        progress_.text([] { return std::string(kWaitingText); }, true);
    }

    void count(WordStore& store, Grouping grouping)
    {
        scanner_.setLongestWord(store.longestWord());
        progress_.value(0);
        if (grouping == Grouping::OneCount)
            allFiles(store);
        else
            separateFiles(store);
    }

private:
    void allFiles(WordStore& store);
    void separateFiles(WordStore& store);
    std::uint64_t storeFile(WordStore& store, std::size_t f, const std::string& name);
    void showSorting(std::uint64_t stored);
    int filesDone(std::size_t done) const { return static_cast<int>(done * 100 / files_.size()); }

    const std::vector<std::string>& files_;
    const CountOptions& options_;
    const StopWords& stopWords_;
    RunContext& context_;
    ResultsTable& table_;
    InputReport& inputs_;
    ProcedureTrap trap_;
    ProgressThrottle progress_;
    WordScanner scanner_;
    WordBatch batch_;
    ReadBuffers buffers_;
    bool range_;
    bool reportInputs_;
    bool keepFiles_ = false;  // the range in one count: each file's words are noted
};

// Returns the number of words stored. A file that cannot be read is reported as the
// reader's failure and adds no words; a failure of the store ends the caller's step.
std::uint64_t DatabaseRun::storeFile(WordStore& store, std::size_t f, const std::string& name)
{
    const std::string& path = files_[f];
    progress_.text([&] { return "Processing: " + name; });
    const std::int64_t mark = store.mark();
    std::uint64_t stored = 0;
    std::uint64_t read = 0;  // stop words too, as the in-memory method's report counts them
    batch_.clear();
    // Left out before they are stored, so tbWords holds only the words counted.
    auto add = [&](std::string_view word) {
        ++read;
        if (stopWords_.leavesOut(word))
            return;
        batch_.add(word);
        ++stored;
        if (batch_.full())
            batch_.storeIn(store);
    };
    // The text names the line and the blank-separated piece reached.
    std::uint64_t line = 1;
    std::uint64_t piece = 1;
    // The bar moves through a large file too: the share of its bytes read so far.
    std::uint64_t fileSize = 0;
    std::uint64_t fed = 0;
    auto feed = [&](std::string_view chunk, auto& sink) {
        fed += chunk.size();
        const double share = fileSize ? std::min(1.0, static_cast<double>(fed) / static_cast<double>(fileSize)) : 0.0;
        progress_.value(static_cast<int>((static_cast<double>(f) + share) * 100.0 / static_cast<double>(files_.size())));
        scanner_.feed(chunk, sink);
        if (const std::size_t lastLf = chunk.rfind('\n'); lastLf != std::string_view::npos) {
            line += static_cast<std::uint64_t>(std::count(chunk.begin(), chunk.end(), '\n'));
            piece = 1 + Blanks(chunk.substr(lastLf + 1));
        } else {
            piece += Blanks(chunk);
        }
        progress_.text([&] { return CountingText(name, std::to_string(line) + "." + std::to_string(piece)); });
    };
    try {
        scanner_.reset();
        TextFile file(path, context_.stop);
        if (reportInputs_)
            file.tallyLines();
        fileSize = file.size();
        WithCountedSink(options_, store.longestWord(), add, [&](auto& sink) {
            file.streamText(file.wholeText(), buffers_, [&](std::string_view chunk) { feed(chunk, sink); });
            // A stopped run keeps nothing: its last word, maybe huge, stays unfinished.
            if (!context_.stopped())
                scanner_.finish(sink);
        });
        if (context_.stopped())
            return stored;
        batch_.storeIn(store);
        if (keepFiles_)
            store.noteFile(mark, static_cast<std::int64_t>(f));
        if (!inputs_.empty())
            inputs_[f].read(file, read);
    } catch (const SqliteError&) {
        throw;
    } catch (const std::exception& e) {
        scanner_.reset();
        batch_.clear();
        store.removeAfter(mark);
        if (!inputs_.empty())
            inputs_[f].fail(FileFailureReason(e));
        context_.reporter.report({FileFailureText(path, e), Procedure::ReadFile, 100});
        return 0;
    }
    return stored;
}

// The grouped query says nothing until it is done: the bar shows that it works.
void DatabaseRun::showSorting(std::uint64_t stored)
{
    progress_.value(kProgressUnknown);
    progress_.text([] { return std::string("Sorting words, please wait..."); }, stored >= kLongCount);
}

void DatabaseRun::allFiles(WordStore& store)
{
    std::uint64_t stored = 0;
    keepFiles_ = range_;
    if (!step(102, [&] {
            if (keepFiles_)
                store.keepFiles();
            store.begin();
        }))
        return;
    for (std::size_t f = 0; f < files_.size() && !context_.stopped(); ++f) {
        if (!step(104, [&] { stored += storeFile(store, f, DisplayText(FileNameFromPath(files_[f]))); }))
            return;
        progress_.value(filesDone(f + 1));
    }
    if (context_.stopped())  // a stop undoes the run's rows
        return;
    showSorting(stored);
    // Counted before the words are kept, so that no other count's words come between.
    std::vector<CountedWord> rows;
    std::vector<std::uint32_t> files;
    if (!step(108, [&] { rows = store.count(keepFiles_ ? &files : nullptr); }) || context_.stopped()
        || !step(106, [&] { store.keep(); }))
        return;
    step(110, [&] {
        const std::uint32_t group = table_.addGroup({});
        const std::size_t n = rows.size();
        for (std::size_t r = 0; r < n; ++r) {
            progress_.value(static_cast<int>((r + 1) * 100 / (n + 1)));
            progress_.text([&] { return "Counting words, please wait... " + std::to_string(r + 1); });
            table_.appendRow(group, rows[r].count, std::move(rows[r].word), files.empty() ? 0 : files[r]);
        }
    });
}

void DatabaseRun::separateFiles(WordStore& store)
{
    for (std::size_t f = 0; f < files_.size() && !context_.stopped(); ++f) {
        const std::string name = DisplayText(FileNameFromPath(files_[f]));
        std::uint64_t stored = 0;
        if (!step(112, [&] { store.begin(); }) || !step(114, [&] { stored = storeFile(store, f, name); })
            || context_.stopped())
            return;
        showSorting(stored);
        std::vector<CountedWord> rows;
        if (!step(118, [&] { rows = store.count(); }) || context_.stopped() || !step(116, [&] { store.keep(); }))
            return;
        progress_.value(filesDone(f + 1));
        if (!step(120, [&] {
                const std::uint32_t group = table_.addGroup(name);
                // Each row's word is in this one file.
                const std::uint32_t files = range_ ? 1 : 0;
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    progress_.text([&] { return CountingText(name, std::to_string(r + 1)); });
                    table_.appendRow(group, rows[r].count, std::move(rows[r].word), files);
                }
            }))
            return;
    }
}

}  // namespace

void CountWithDatabase(const CountRequest& request, const StopWords& stopWords, RunContext& context,
                       CountResult& result)
{
    DatabaseRun run(request, stopWords, context, result);
    // A store that cannot be opened ends the method with this one report; so does any
    // later failure of the store, whose transaction then leaves the file as it was.
    std::optional<WordStore> store;
    const LockWait wait{context.lockWait, [&run] { run.showWaiting(); }};
    if (run.step(100, [&] { store.emplace(request.database.workingDatabase(), context.stop, wait); }))
        run.count(*store, request.options.grouping);
    if (store && !context.stopped())
        run.step(124, [&] { store->compact(); });
}

}  // namespace quorvane
