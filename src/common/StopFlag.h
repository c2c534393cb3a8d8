#pragma once
#include <atomic>
#include <cstddef>

namespace quorvane {

// Long work polls a stop flag that another thread may set; a null flag never stops it.
// Relaxed: the work only needs to see the stop soon, not in order with anything else.
inline bool StopRequested(const std::atomic<bool>* stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

// Rows an output writes between looks at its stop flag: a few milliseconds of work.
inline constexpr std::size_t kRowsPerStopCheck = 4096;

}  // namespace quorvane
