#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace quorvane {

// Starts a program in a session of its own, so it outlives this one and a terminal's
// hang-up does not reach it, and watches for its end from a thread. Destroying the watch
// stops the watching, never the program.
class ProcessWatch {
public:
    // Gets the program's wait status (see waitpid) on the watching thread.
    using Ended = std::function<void(int status)>;

    ProcessWatch() = default;
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    // False, with errno set, when the program could not be started. A program whose end
    // cannot be watched on this system runs unwatched: `ended` is then never called.
    bool start(const std::string& program, const std::vector<std::string>& arguments, Ended ended);
    // The watching is over: the program has ended and `ended` has returned.
    bool finished() const { return finished_; }

private:
    std::thread thread_;
    int wake_ = -1;  // an eventfd that ends the watching early
    std::atomic<bool> finished_{false};
};

}  // namespace quorvane
