/*
 * Starts a program with posix_spawn in a new session with no signals blocked, then a thread polls
 * a pidfd for the child and an eventfd for the destructor. On the child's end it reaps it and
 * passes the status to `ended`; either way `finished_` is set last.
 */
#include "ProcessWatch.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvane {
namespace {

// Frees a spawn attribute set however `start` leaves.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        ::posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

ProcessWatch::~ProcessWatch()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // Waking the thread is needed before join, since its poll has no timeout and would
        // otherwise last until the child ends.
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
        thread_.join();
    }
    if (wake_ >= 0)
        ::close(wake_);
}

bool ProcessWatch::start(const std::string& program, const std::vector<std::string>& arguments, Ended ended)
{
    // argv is the program name then the arguments, closed by the null pointer posix_spawn
    // requires.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const SpawnAttributes attributes;
    pid_t pid = 0;
    if (const int error = ::posix_spawn(&pid, program.c_str(), nullptr, attributes.get(), argv.data(), environ)) {
        errno = error;
        return false;
    }
    // A child is not reaped until it is waited for, so its number stays its own.
    // Through syscall(): glibc 2.36 declares pidfd_open without C linkage for C++.
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    // Without a pidfd or eventfd the program still runs, so start reports success with no thread
    // and `ended` never called.
    if (process < 0 || wake_ < 0) {
        if (process >= 0)
            ::close(process);
        return true;
    }
    thread_ = std::thread([this, pid, process, ended = std::move(ended)] {
        pollfd watched[] = {{process, POLLIN, 0}, {wake_, POLLIN, 0}};
        while (::poll(watched, 2, -1) < 0 && errno == EINTR) {
        }
        int status = 0;
        // Only a readable pidfd means the child ended; a wake alone skips waitpid and leaves the
        // child unreaped.
        if (watched[0].revents != 0 && ::waitpid(pid, &status, 0) == pid)
            ended(status);
        ::close(process);
        finished_ = true;
    });
    return true;
}

}  // namespace quorvane
