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
    std::size_t piece;    // its place among its file's pieces
};

// A file's failure as its error report and its input report say it.
struct FileError {
    std::string text;  // "FILE: reason"
    std::string reason;
    bool empty() const { return text.empty(); }
};

FileError ErrorOf(const std::string& path, const std::exception& failure)
{
    return {FileFailureText(path, failure), FileFailureReason(failure)};
}

struct FileState {
    std::mutex mutex;
    std::unique_ptr<WordTable> table;  // pieces finished so far
    int remaining = 1;
    bool failed = false;
    bool notUtf8 = false;              // a piece found bytes that are not UTF-8
    FileError error;
    CountedGroup rows;                 // the separate mode's sorted group
    FileInput input;
    std::vector<TextReading> pieces;   // what each piece's reading found, in order
    std::uint64_t pieceWords = 0;
};

// Where the scanner puts a file's words: a huge word comes as a string of its own and
// is moved into the table. With kTally the words are counted too, for the input report;
// without, a count pays nothing for it.
template <bool kTally>
struct AddTo {
    WordTable& table;
    std::uint64_t& words;
    void operator()(std::string_view word, std::uint64_t head0, std::uint64_t head1) const
    {
        table.add(word, head0, head1);
        if constexpr (kTally)
            ++words;
    }
    void operator()(std::string&& word, std::uint64_t head0, std::uint64_t head1) const
    {
        table.add(std::move(word), head0, head1);
        if constexpr (kTally)
            ++words;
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
    std::uint64_t words = 0;  // counted from the text read last
};

// Empties the table: words can be huge, and one copy of each is enough.
CountedGroup SortedRows(WordTable& table, const WordCollator& collator)
{
    CountedGroup group;
    group.rows.reserve(table.distinct());
    if (table.keepsFiles()) {
        group.files.reserve(table.distinct());
        table.drain([&](std::string word, std::uint64_t count, std::uint32_t files) {
            group.rows.push_back({std::move(word), count});
            group.files.push_back(files);
        });
    } else {
        table.drain([&](std::string word, std::uint64_t count) { group.rows.push_back({std::move(word), count}); });
    }
    SortByCountThenWord(group.rows, collator, table.keepsFiles() ? &group.files : nullptr);
    return group;
}

// The encoding of a text read whole and found sound: one without a mark that was read
// as UTF-8 without a fault is UTF-8.
TextEncoding Found(TextEncoding settled)
{
    return settled == TextEncoding::Unsettled ? TextEncoding::Utf8 : settled;
}

class CountRun {
public:
    CountRun(const std::vector<std::string>& files, const CountOptions& options, RunContext& context)
        : files_(files), options_(options), context_(context), states_(files.size()),
          keepFiles_(options.shown.range && options.grouping == Grouping::OneCount)
    {
    }

    CountedGroups execute(InputReport& inputs);

private:
    void plan();
    void work(Worker& worker);
    void runTask(Worker& worker, const Task& task);
    void finishPiece(Worker& worker, const Task& task, const FileError& error, bool utf8, const TextReading& reading);
    bool countRange(Worker& worker, TextFile& file, TextRange range);
    TextReading countAsWindows1252(Worker& worker, std::size_t file);
    template <class Scan>
    void scanInto(Worker& worker, WordTable& table, Scan&& scan);
    void countSmallText(Worker& worker, std::size_t file, std::string_view text);
    void finishFile(Worker& worker, std::size_t file, WordTable& table);
    void failFile(std::size_t file, const FileError& error);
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
    bool keepFiles_;  // the range of each word is asked for in one count
};

void CountRun::plan()
{
    for (std::size_t f = 0; f < files_.size() && !context_.stopped(); ++f) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(files_[f], ec);
        if (ec || size < kSplitThreshold) {
            tasks_.push_back({f, true, {}, TextEncoding::Unsettled, 0});
            totalBytes_ += ec ? 0 : size;
            continue;
        }
        try {
            // A file without a mark is read as UTF-8 and checked by the pieces themselves.
            TextFile file(files_[f], context_.stop);
            const std::vector<std::uint64_t> cuts = file.splitPoints(kPieceSize, pieceCuts());
            states_[f].remaining = static_cast<int>(cuts.size() - 1);
            states_[f].pieces.resize(cuts.size() - 1);
            for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
                tasks_.push_back({f, false, {cuts[k], cuts[k + 1]}, file.encoding(), k});
            totalBytes_ += file.size();
        } catch (const std::exception& e) {
            states_[f].remaining = 0;
            failFile(f, ErrorOf(files_[f], e));
        }
    }
}

void CountRun::failFile(std::size_t file, const FileError& error)
{
    FileState& state = states_[file];
    if (!state.failed) {
        state.failed = true;
        state.error = error;
    }
    state.table.reset();
}

// Runs `scan` with a fresh scanner and the sink that puts words (or their sequences)
// into `table`.
template <class Scan>
void CountRun::scanInto(Worker& worker, WordTable& table, Scan&& scan)
{
    worker.scanner.reset();
    worker.words = 0;
    auto through = [&](auto words) { WithCountedSink(options_, WordTable::kLongestWord, words, scan); };
    if (options_.reportInputs)
        through(AddTo<true>{table, worker.words});
    else
        through(AddTo<false>{table, worker.words});
}

// Counts a range of a file into the worker's scratch table. Returns false when the
// file has no mark and the range is not UTF-8: its scratch counts are then void.
bool CountRun::countRange(Worker& worker, TextFile& file, TextRange range)
{
    worker.scratch.clear();
    bool utf8 = true;
    scanInto(worker, worker.scratch, [&](auto& add) {
        utf8 = file.streamAssumingUtf8(range, worker.buffers,
                                       [&](std::string_view text) { worker.scanner.feed(text, add); });
        if (utf8 && !context_.stopped())  // a stopped run's last word, maybe huge, is not wanted
            worker.scanner.finish(add);
    });
    return utf8;
}

// A file that turned out not to be UTF-8, counted again whole as Windows-1252.
TextReading CountRun::countAsWindows1252(Worker& worker, std::size_t file)
{
    worker.scratch.clear();
    TextFile text(files_[file], context_.stop);
    if (options_.reportInputs)
        text.tallyLines();
    text.adoptEncoding(TextEncoding::Windows1252);
    scanInto(worker, worker.scratch, [&](auto& add) {
        text.streamText(text.wholeText(), worker.buffers, [&](std::string_view t) { worker.scanner.feed(t, add); });
        if (!context_.stopped())
            worker.scanner.finish(add);
    });
    return text.reading();
}

void CountRun::runTask(Worker& worker, const Task& task)
{
    FileError error;
    std::uint64_t bytes = 0;
    bool utf8 = true;
    bool small = false;  // read whole: counted below, outside the file's failures
    std::string_view smallText;
    TextEncoding encoding = TextEncoding::Unsettled;
    bool stream = false;
    TextReading reading;
    try {
        TextFile file(files_[task.file], context_.stop);
        if (options_.reportInputs)
            file.tallyLines();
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
        if (!small)
            utf8 = countRange(worker, file, range);
        encoding = Found(file.encoding());
        stream = file.isStream();
        reading = file.reading();
        if (!utf8 && task.whole) {
            reading = countAsWindows1252(worker, task.file);
            encoding = TextEncoding::Windows1252;
            utf8 = true;
        }
    } catch (const std::exception& e) {
        error = ErrorOf(files_[task.file], e);
        small = false;
        worker.scanner.reset();  // a huge word cut short is not kept for the next file
        worker.scratch.clear();
    }
    doneBytes_ += bytes;
    if (small) {
        // Read whole and settled, so this file can no longer fail: in the one-count mode
        // its words go straight into the worker's share, with no table to merge.
        countSmallText(worker, task.file, smallText);
        states_[task.file].input.read(encoding, stream, reading, worker.words);
        return;
    }
    if (!task.whole)
        return finishPiece(worker, task, error, utf8, reading);
    // The only piece of its file: nothing to wait for.
    if (!error.empty()) {
        failFile(task.file, error);
        return;
    }
    states_[task.file].input.read(encoding, stream, reading, worker.words);
    finishFile(worker, task.file, worker.scratch);
}

void CountRun::finishPiece(Worker& worker, const Task& task, const FileError& error, bool utf8,
                           const TextReading& reading)
{
    FileState& state = states_[task.file];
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
            state.pieces[task.piece] = reading;
            state.pieceWords += worker.words;
            // Merged, so the scratch table keeps its size for the next piece; but huge
            // words are handed over, never copied.
            try {
                if (worker.scratch.longWordBytes() > kLongWordsToHandOver)
                    state.table->absorb(worker.scratch);
                else
                    state.table->merge(worker.scratch);
            } catch (const std::bad_alloc& e) {
                worker.scratch.clear();
                failFile(task.file, ErrorOf(files_[task.file], e));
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
            const TextReading whole = countAsWindows1252(worker, task.file);
            state.input.read(TextEncoding::Windows1252, false, whole, worker.words);
        } catch (const std::exception& e) {
            failFile(task.file, ErrorOf(files_[task.file], e));
            return;
        }
        finishFile(worker, task.file, worker.scratch);
    } else if (complete) {
        TextReading whole;
        for (const TextReading& piece : state.pieces)
            whole.append(piece);
        state.input.read(Found(task.encoding), false, whole, state.pieceWords);
        finishFile(worker, task.file, *complete);
    }
}

// Counts a file's whole text: into the worker's share in the one-count mode, unless
// the files of each word are kept, which takes the file's words apart first.
void CountRun::countSmallText(Worker& worker, std::size_t file, std::string_view text)
{
    const bool apart = options_.grouping != Grouping::OneCount || keepFiles_;
    WordTable& into = apart ? worker.scratch : worker.accumulator;
    if (apart)
        worker.scratch.clear();
    scanInto(worker, into, [&](auto& add) {
        worker.scanner.feed(text, add);
        worker.scanner.finish(add);
    });
    if (apart)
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
        failFile(file, ErrorOf(files_[file], e));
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

CountedGroups CountRun::execute(InputReport& inputs)
{
    plan();
    unsigned threads = context_.threads ? context_.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, tasks_.size())));

    std::vector<std::unique_ptr<Worker>> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.push_back(std::make_unique<Worker>(options_));
        if (keepFiles_)
            workers.back()->accumulator.keepFiles();
    }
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
        FileInput& input = states_[f].input;
        if (states_[f].failed) {
            context_.reporter.report({states_[f].error.text, Procedure::ReadFile, 100});
            input.fail(states_[f].error.reason);
        }
        if (!inputs.empty()) {
            input.path = std::move(inputs[f].path);
            inputs[f] = std::move(input);
        }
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

CountedGroups CountFiles(const std::vector<std::string>& files, const CountOptions& options, RunContext& context,
                         InputReport& inputs)
{
    return CountRun(files, options, context).execute(inputs);
}

}  // namespace quorvane
