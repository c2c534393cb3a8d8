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
    DatabaseRun(const CountRequest& request, RunContext& context, ResultsTable& table)
        : files_(request.files), context_(context), table_(table),
          trap_(context.reporter, Procedure::CountWithDatabase), progress_(context.progress),
          scanner_(ScannerFor(request.options))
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
    RunContext& context_;
    ResultsTable& table_;
    ProcedureTrap trap_;
    ProgressThrottle progress_;
    WordScanner scanner_;
    WordBatch batch_;
    ReadBuffers buffers_;
};

// Returns the number of words stored. A file that cannot be read is reported as the
// reader's failure and adds no words; a failure of the store ends the caller's step.
std::uint64_t DatabaseRun::storeFile(WordStore& store, std::size_t f, const std::string& name)
{
    const std::string& path = files_[f];
    progress_.text([&] { return "Processing: " + name; });
    const std::int64_t mark = store.mark();
    std::uint64_t stored = 0;
    batch_.clear();
    auto add = [&](std::string_view word) {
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
    auto feed = [&](std::string_view chunk) {
        fed += chunk.size();
        const double share = fileSize ? std::min(1.0, static_cast<double>(fed) / static_cast<double>(fileSize)) : 0.0;
        progress_.value(static_cast<int>((static_cast<double>(f) + share) * 100.0 / static_cast<double>(files_.size())));
        scanner_.feed(chunk, add);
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
        fileSize = file.size();
        file.streamText(file.wholeText(), buffers_, feed);
        if (context_.stopped())
            return stored;  // a stopped run keeps nothing: its last word, maybe huge, stays unfinished
        scanner_.finish(add);
        batch_.storeIn(store);
    } catch (const SqliteError&) {
        throw;
    } catch (const std::exception& e) {
        scanner_.reset();
        batch_.clear();
        store.removeAfter(mark);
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
    if (!step(102, [&] { store.begin(); }))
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
    if (!step(108, [&] { rows = store.count(); }) || context_.stopped() || !step(106, [&] { store.keep(); }))
        return;
    step(110, [&] {
        const std::uint32_t group = table_.addGroup({});
        const std::size_t n = rows.size();
        for (std::size_t r = 0; r < n; ++r) {
            progress_.value(static_cast<int>((r + 1) * 100 / (n + 1)));
            progress_.text([&] { return "Counting words, please wait... " + std::to_string(r + 1); });
            table_.appendRow(group, rows[r].count, std::move(rows[r].word));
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
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    progress_.text([&] { return CountingText(name, std::to_string(r + 1)); });
                            table_.appendRow(group, rows[r].count, std::move(rows[r].word));
                }
            }))
            return;
    }
}

}  // namespace

void CountWithDatabase(const CountRequest& request, RunContext& context, ResultsTable& table)
{
    DatabaseRun run(request, context, table);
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
