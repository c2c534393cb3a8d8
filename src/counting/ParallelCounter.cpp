#include "ParallelCounter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "ScannerFor.h"
#include "TextFile.h"
#include "WordTable.h"

namespace quorvane {
namespace {

constexpr std::uint64_t kSplitThreshold = 8u << 20;
constexpr std::uint64_t kPieceSize = 4u << 20;
constexpr std::size_t kLongWordsToHandOver = 1u << 20;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

struct Task {
    std::size_t file;
    bool whole;           // open and settle the encoding in the worker
    TextRange range;      // for pieces of a large file
    TextEncoding encoding;
};

struct FileState {
    std::mutex mutex;
    std::unique_ptr<WordTable> table;  // pieces finished so far
    int remaining = 1;
    bool failed = false;
    bool notUtf8 = false;              // a piece found bytes that are not UTF-8
    std::string error;
    std::vector<CountedWord> rows;     // the separate mode's sorted group
};

// Where the scanner puts a file's words: a huge word comes as a string of its own and
// is moved into the table.
struct AddTo {
    WordTable& table;
    void operator()(std::string_view word, std::uint64_t head0, std::uint64_t head1) const
    {
        table.add(word, head0, head1);
    }
    void operator()(std::string&& word, std::uint64_t head0, std::uint64_t head1) const
    {
        table.add(std::move(word), head0, head1);
    }
    void prefetch(std::string_view word, std::uint64_t head0, std::uint64_t head1) const
    {
        table.prefetch(word, head0, head1);
    }
};

struct Worker {
    explicit Worker(const CountOptions& options) : scanner(ScannerFor(options, WordTable::kLongestWord)) {}
    WordScanner scanner;
    ReadBuffers buffers;
    WordCollator collator;
    WordTable scratch;
    WordTable accumulator;  // the one-count mode's share of this worker
};

// Empties the table: words can be huge, and one copy of each is enough.
std::vector<CountedWord> SortedRows(WordTable& table, const WordCollator& collator)
{
    std::vector<CountedWord> rows;
    rows.reserve(table.distinct());
    table.drain([&](std::string word, std::uint64_t count) { rows.push_back({std::move(word), count}); });
    SortByCountThenWord(rows, collator);
    return rows;
}

class CountRun {
public:
    CountRun(const std::vector<std::string>& files, const CountOptions& options, RunContext& context)
        : files_(files), options_(options), context_(context), states_(files.size())
    {
    }

    CountedGroups execute();

private:
    void plan();
    void work(Worker& worker);
    void runTask(Worker& worker, const Task& task);
    bool countRange(Worker& worker, TextFile& file, TextRange range);
    void countAsWindows1252(Worker& worker, std::size_t file);
    void countSmallText(Worker& worker, std::size_t file, std::string_view text);
    void finishFile(Worker& worker, std::size_t file, WordTable& table);
    void failFile(std::size_t file, const std::string& error);
    void reportProgress();
    // Sequences of words never span two lines, so pieces are cut only at line ends then.
    TextFile::CutAfter pieceCuts() const
    {
        return options_.sequenceLength > 1 ? TextFile::CutAfter::LineEnd : TextFile::CutAfter::Separator;
    }

    const std::vector<std::string>& files_;
    const CountOptions& options_;
    RunContext& context_;
    std::vector<FileState> states_;
    std::vector<Task> tasks_;
    std::uint64_t totalBytes_ = 0;
    std::atomic<std::size_t> nextTask_{0};
    std::atomic<std::uint64_t> doneBytes_{0};
    std::mutex doneMutex_;
    std::condition_variable doneSignal_;
    unsigned running_ = 0;
    std::atomic<bool> abandoned_{false};
    std::exception_ptr failure_;
    ProgressThrottle progress_{context_.progress};
};

void CountRun::plan()
{
    for (std::size_t f = 0; f < files_.size() && !context_.stopped(); ++f) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(files_[f], ec);
        if (ec || size < kSplitThreshold) {
            tasks_.push_back({f, true, {}, TextEncoding::Unsettled});
            totalBytes_ += ec ? 0 : size;
            continue;
        }
        try {
            // A file without a mark is read as UTF-8 and checked by the pieces themselves.
            TextFile file(files_[f], context_.stop);
            const std::vector<std::uint64_t> cuts = file.splitPoints(kPieceSize, pieceCuts());
            states_[f].remaining = static_cast<int>(cuts.size() - 1);
            for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
                tasks_.push_back({f, false, {cuts[k], cuts[k + 1]}, file.encoding()});
            totalBytes_ += file.size();
        } catch (const std::exception& e) {
            states_[f].remaining = 0;
            failFile(f, FileFailureText(files_[f], e));
        }
    }
}

void CountRun::failFile(std::size_t file, const std::string& error)
{
    FileState& state = states_[file];
    if (!state.failed) {
        state.failed = true;
        state.error = error;
    }
    state.table.reset();
}

// Counts a range of a file into the worker's scratch table. Returns false when the
// file has no mark and the range is not UTF-8: its scratch counts are then void.
bool CountRun::countRange(Worker& worker, TextFile& file, TextRange range)
{
    worker.scratch.clear();
    worker.scanner.reset();
    AddTo words{worker.scratch};
    bool utf8 = true;
    WithCountedSink(options_, WordTable::kLongestWord, words, [&](auto& add) {
        utf8 = file.streamAssumingUtf8(range, worker.buffers,
                                       [&](std::string_view text) { worker.scanner.feed(text, add); });
        if (utf8 && !context_.stopped())  // a stopped run's last word, maybe huge, is not wanted
            worker.scanner.finish(add);
    });
    return utf8;
}

// A file that turned out not to be UTF-8, counted again whole as Windows-1252.
void CountRun::countAsWindows1252(Worker& worker, std::size_t file)
{
    worker.scratch.clear();
    worker.scanner.reset();
    AddTo words{worker.scratch};
    TextFile text(files_[file], context_.stop);
    text.adoptEncoding(TextEncoding::Windows1252);
    WithCountedSink(options_, WordTable::kLongestWord, words, [&](auto& add) {
        text.streamText(text.wholeText(), worker.buffers, [&](std::string_view t) { worker.scanner.feed(t, add); });
        if (!context_.stopped())
            worker.scanner.finish(add);
    });
}

void CountRun::runTask(Worker& worker, const Task& task)
{
    std::string error;
    std::uint64_t bytes = 0;
    bool utf8 = true;
    bool small = false;  // read whole: counted below, outside the file's failures
    std::string_view smallText;
    try {
        TextFile file(files_[task.file], context_.stop);
        TextRange range = task.range;
        if (task.whole) {
            range = file.wholeText();
            if (const auto text = file.smallText(worker.buffers)) {
                small = true;
                smallText = *text;
            }
        } else {
            file.adoptEncoding(task.encoding);
        }
        bytes = file.size() > range.begin ? std::min(range.end, file.size()) - range.begin : 0;
        if (!small) {
            utf8 = countRange(worker, file, range);
            if (!utf8 && task.whole) {
                countAsWindows1252(worker, task.file);
                utf8 = true;
            }
        }
    } catch (const std::exception& e) {
        error = FileFailureText(files_[task.file], e);
        small = false;
        worker.scanner.reset();  // a huge word cut short is not kept for the next file
        worker.scratch.clear();
    }
    doneBytes_ += bytes;
    if (small) {
        // Read whole and settled, so this file can no longer fail: in the one-count mode
        // its words go straight into the worker's share, with no table to merge.
        countSmallText(worker, task.file, smallText);
        return;
    }

    FileState& state = states_[task.file];
    if (task.whole) {
        // The only piece of its file: nothing to wait for.
        if (!error.empty())
            failFile(task.file, error);
        else
            finishFile(worker, task.file, worker.scratch);
        return;
    }
    std::unique_ptr<WordTable> complete;
    bool recount = false;
    {
        std::lock_guard lock(state.mutex);
        if (!error.empty()) {
            failFile(task.file, error);
        } else if (!utf8) {
            state.notUtf8 = true;
            state.table.reset();
        } else if (!state.failed && !state.notUtf8) {
            if (!state.table)
                state.table = std::make_unique<WordTable>();
            // Merged, so the scratch table keeps its size for the next piece; but huge
            // words are handed over, never copied.
            try {
                if (worker.scratch.longWordBytes() > kLongWordsToHandOver)
                    state.table->absorb(worker.scratch);
                else
                    state.table->merge(worker.scratch);
            } catch (const std::bad_alloc& e) {
                worker.scratch.clear();
                failFile(task.file, FileFailureText(files_[task.file], e));
            }
        }
        if (--state.remaining == 0 && !state.failed) {
            recount = state.notUtf8;
            complete = std::move(state.table);
        }
    }
    if (recount) {
        // The last piece's worker counts the whole file again; no other touches it now.
        try {
            countAsWindows1252(worker, task.file);
        } catch (const std::exception& e) {
            failFile(task.file, FileFailureText(files_[task.file], e));
            return;
        }
        finishFile(worker, task.file, worker.scratch);
    } else if (complete) {
        finishFile(worker, task.file, *complete);
    }
}

void CountRun::countSmallText(Worker& worker, std::size_t file, std::string_view text)
{
    WordTable& into = options_.grouping == Grouping::OneCount ? worker.accumulator : worker.scratch;
    if (options_.grouping != Grouping::OneCount)
        worker.scratch.clear();
    worker.scanner.reset();
    AddTo words{into};
    WithCountedSink(options_, WordTable::kLongestWord, words, [&](auto& add) {
        worker.scanner.feed(text, add);
        worker.scanner.finish(add);
    });
    if (options_.grouping != Grouping::OneCount)
        finishFile(worker, file, worker.scratch);
}

void CountRun::finishFile(Worker& worker, std::size_t file, WordTable& table)
{
    if (options_.grouping == Grouping::OneCount) {
        worker.accumulator.absorb(table);
        return;
    }
    try {
        states_[file].rows = SortedRows(table, worker.collator);
    } catch (const std::bad_alloc& e) {
        table.clear();
        failFile(file, FileFailureText(files_[file], e));
    }
}

void CountRun::work(Worker& worker)
{
    std::exception_ptr failure;
    try {
        for (;;) {
            if (context_.stopped() || abandoned_.load())
                break;
            const std::size_t index = nextTask_.fetch_add(1);
            if (index >= tasks_.size())
                break;
            runTask(worker, tasks_[index]);
        }
    } catch (...) {
        // Not a file's fault (memory, say): the whole run fails, reported by the caller.
        failure = std::current_exception();
        abandoned_ = true;
    }
    std::lock_guard lock(doneMutex_);
    if (failure && !failure_)
        failure_ = failure;
    --running_;
    doneSignal_.notify_all();
}

void CountRun::reportProgress()
{
    if (progress_.wanted() && totalBytes_ != 0)
        progress_.value(static_cast<int>(std::min<std::uint64_t>(100, doneBytes_.load() * 100 / totalBytes_)));
}

CountedGroups CountRun::execute()
{
    plan();
    unsigned threads = context_.threads ? context_.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, tasks_.size())));

    std::vector<std::unique_ptr<Worker>> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.push_back(std::make_unique<Worker>(options_));
    std::vector<std::thread> pool;
    {
        std::lock_guard lock(doneMutex_);
        running_ = threads;
    }
    for (unsigned t = 0; t < threads; ++t) {
        try {
            pool.emplace_back([this, &workers, t] { work(*workers[t]); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for: the ones running share the tasks.
            std::lock_guard lock(doneMutex_);
            running_ -= threads - t;
            break;
        }
    }
    if (pool.empty()) {
        running_ = 1;
        work(*workers.front());
    }
    {
        std::unique_lock lock(doneMutex_);
        while (!doneSignal_.wait_for(lock, kProgressInterval, [this] { return running_ == 0; })) {
            lock.unlock();
            reportProgress();
            lock.lock();
        }
    }
    for (std::thread& t : pool)
        t.join();
    if (failure_)
        std::rethrow_exception(failure_);
    if (context_.stopped())
        return {};  // nothing of a stopped run is shown, so nothing is sorted
    reportProgress();

    for (std::size_t f = 0; f < files_.size(); ++f) {
        if (states_[f].failed)
            context_.reporter.report({states_[f].error, Procedure::ReadFile, 100});
    }

    CountedGroups groups;
    if (options_.grouping == Grouping::OneCount) {
        WordTable& all = workers.front()->accumulator;
        for (std::size_t t = 1; t < workers.size(); ++t)
            all.absorb(workers[t]->accumulator);
        groups.push_back(SortedRows(all, workers.front()->collator));
    } else {
        for (FileState& state : states_)
            groups.push_back(std::move(state.rows));
    }
    return groups;
}

}  // namespace

CountedGroups CountFiles(const std::vector<std::string>& files, const CountOptions& options, RunContext& context)
{
    return CountRun(files, options, context).execute();
}

}  // namespace quorvane
