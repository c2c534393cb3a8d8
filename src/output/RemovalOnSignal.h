#pragma once
#include <functional>
#include <string_view>

namespace quorvane {

// Makes the signals that end the program (hang-up, interrupt, terminate) remove every
// marked file and folder first and then end it as they would have. Signals set to be
// ignored, or handled by someone else, are left so. Safe to call more than once.
void RemoveMarkedOnTerminatingSignals();

// One half-made file (or empty folder) that a terminating signal must not leave behind.
// The caller keeps the folder descriptor `parent` open while the mark lives.
class RemovalOnSignal {
public:
    RemovalOnSignal() = default;
    ~RemovalOnSignal() { forget(); }
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

    // Runs `create`, which makes `name` in `parent` and tells whether it did, so that a
    // terminating signal either comes before the name exists or finds it marked. A name
    // longer than NAME_MAX, or one more than the marks that fit at once, is made
    // unmarked. Returns what `create` returned.
    bool make(int parent, std::string_view name, bool folder, const std::function<bool()>& create);
    // The name is whole, handed on or gone: a signal leaves it alone from now on.
    void forget();

private:
    int slot_ = -1;
};

}  // namespace quorvane
