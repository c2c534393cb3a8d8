#include "RemovalOnSignal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace quorvane {
namespace {

constexpr int kSlots = 16;
constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};

enum SlotState : int { kFree, kMaking, kMarked };

// Plain memory and atomics only: the handler may read it at any moment.
struct Slot {
    std::atomic<int> state{kFree};
    int parent = -1;
    bool folder = false;
    char name[NAME_MAX + 1] = {};
};

Slot gSlots[kSlots];
// Slots are taken in turn, so one just given back is not refilled while a handler may
// still be reading it.
std::atomic<unsigned> gNextSlot{0};

sigset_t TerminatingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

void RemoveMarked(bool folders)
{
    for (Slot& slot : gSlots) {
        // A thread making its name holds these signals off, so the wait is short.
        while (slot.state.load() == kMaking) {
        }
        if (slot.state.load() == kMarked && slot.folder == folders)
            ::unlinkat(slot.parent, slot.name, folders ? AT_REMOVEDIR : 0);
    }
}

extern "C" void RemoveAndEnd(int signal)
{
    const int saved = errno;
    RemoveMarked(false);
    RemoveMarked(true);  // files first, so that their folders are empty
    ::signal(signal, SIG_DFL);
    errno = saved;
    ::raise(signal);  // delivered once the handler returns, ending the program as before
}

// Holds the terminating signals off in this thread while it lives.
class SignalsHeld {
public:
    SignalsHeld()
    {
        const sigset_t set = TerminatingSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

void RemoveMarkedOnTerminatingSignals()
{
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction removing {};
        removing.sa_handler = RemoveAndEnd;
        removing.sa_mask = TerminatingSignals();
        ::sigaction(signal, &removing, nullptr);
    }
}

bool RemovalOnSignal::make(int parent, std::string_view name, bool folder, const std::function<bool()>& create)
{
    forget();
    if (name.empty() || name.size() > NAME_MAX)
        return create();
    const SignalsHeld held;
    for (int tries = 0; tries < kSlots && slot_ < 0; ++tries) {
        const unsigned index = gNextSlot.fetch_add(1) % kSlots;
        int expected = kFree;
        if (gSlots[index].state.compare_exchange_strong(expected, kMaking))
            slot_ = static_cast<int>(index);
    }
    if (slot_ < 0)
        return create();
    Slot& slot = gSlots[slot_];
    slot.parent = parent;
    slot.folder = folder;
    std::memcpy(slot.name, name.data(), name.size());
    slot.name[name.size()] = '\0';
    const bool made = create();
    const int error = errno;
    slot.state.store(made ? kMarked : kFree);
    if (!made)
        slot_ = -1;
    errno = error;
    return made;
}

void RemovalOnSignal::forget()
{
    if (slot_ >= 0)
        gSlots[slot_].state.store(kFree);
    slot_ = -1;
}

}  // namespace quorvane
