#pragma once
#include <chrono>
#include <limits>
#include <string>

namespace quorvane {

// A value saying that work goes on without telling how far it is: a bar shows it busy.
inline constexpr int kProgressUnknown = -1;

// Where long work shows how far it is: a count, a save, a copy, an export. Calls come
// from the thread that does the work.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setProgress(int percent) = 0;
    virtual void setProgressText(const std::string& text) { (void)text; }
};

// What every piece of long work hands its progress to: a value goes on only when it
// changed, a text at most a few times a second (texts change per line or per row, and
// nobody reads more), and nothing at all without a sink.
class ProgressThrottle {
public:
    static constexpr std::chrono::milliseconds kTextInterval{200};

    explicit ProgressThrottle(ProgressSink* sink) : sink_(sink) {}

    bool wanted() const { return sink_ != nullptr; }

    void value(int percent)
    {
        if (sink_ && percent != lastValue_) {
            lastValue_ = percent;
            sink_->setProgress(percent);
        }
    }

    // `make()` gives the text; it is only called when the text goes out. A forced text
    // always goes out.
    template <class MakeText>
    void text(MakeText&& make, bool force = false)
    {
        if (!sink_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (!force && shown_ && now - lastText_ < kTextInterval)
            return;
        shown_ = true;
        lastText_ = now;
        sink_->setProgressText(make());
    }

private:
    ProgressSink* sink_;
    int lastValue_ = std::numeric_limits<int>::min();  // none yet; -1 is a value
    bool shown_ = false;
    std::chrono::steady_clock::time_point lastText_;
};

}  // namespace quorvane
