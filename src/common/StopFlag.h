#pragma once
#include <atomic>

namespace quorvane {

// Long work polls a stop flag that another thread may set; a null flag never stops it.
// Relaxed: the work only needs to see the stop soon, not in order with anything else.
inline bool StopRequested(const std::atomic<bool>* stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

}  // namespace quorvane
