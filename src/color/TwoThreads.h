// Work over a range of indexes shared between this thread and one more, for the few jobs large
// enough to pay for starting a thread: tens of thousands of colors read or built at once.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

namespace pg {

// Runs work(from, to) over [0, count) in runs of at most run indexes, which this thread and another
// take in turn until none is left, so that neither waits long for the other; all on this thread
// when count is below minimum or the machine has a single core. work must touch nothing that
// another run writes. When runs throw, runs after the first failed one are skipped, and once both
// threads have stopped, the exception of the earliest failed run is thrown here.
inline void InRuns(std::size_t count, std::size_t run, std::size_t minimum,
                   const std::function<void(std::size_t from, std::size_t to)>& work)
{
    constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
    static const bool severalCores = std::thread::hardware_concurrency() > 1;
    run = std::max<std::size_t>(run, 1);
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> failedAt = None;
    std::mutex errorLock;
    std::exception_ptr error;
    const auto take = [&] {
        for (std::size_t from = next.fetch_add(run); from < count && from < failedAt; from = next.fetch_add(run)) {
            try {
                work(from, std::min(from + run, count));
            } catch (...) {
                const std::lock_guard<std::mutex> lock(errorLock);
                if (from < failedAt) {
                    failedAt = from;
                    error = std::current_exception();
                }
            }
        }
    };
    std::future<void> other;
    if (count >= minimum && count > run && severalCores) {
        try {
            other = std::async(std::launch::async, take);
        } catch (const std::system_error&) {
            // No thread to be had: this one does it all.
        }
    }
    take();
    if (other.valid())
        other.get();
    if (error)
        std::rethrow_exception(error);
}

} // namespace pg
