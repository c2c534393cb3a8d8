#pragma once
#include <csignal>
#include <sys/resource.h>

namespace quorvane::testing {

// Runs `body` while this process may write no file beyond `bytes`: writes past it fail
// with EFBIG, as on a full disk.
template <class Body>
void WithFileSizeLimit(rlim_t bytes, Body&& body)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    body();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
}

}  // namespace quorvane::testing
