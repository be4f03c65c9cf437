// Work over a range of indexes shared between this thread and one more, for the few jobs large
// enough to pay for starting a thread: tens of thousands of colors read or built at once.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <system_error>
#include <thread>

namespace pg {

// Runs work(from, to) over [0, count): the lower half on this thread and the upper half on another,
// or all of it here when count is below minimum or the machine has a single core. Both halves run
// to their end; then the lower half's exception, if any, is thrown, else the upper half's. work
// must touch nothing that the other half writes.
inline void InTwoParts(std::size_t count, std::size_t minimum,
                       const std::function<void(std::size_t from, std::size_t to)>& work)
{
    static const bool severalCores = std::thread::hardware_concurrency() > 1;
    if (count < minimum || count < 2 || !severalCores) {
        work(0, count);
        return;
    }
    const std::size_t half = count / 2;
    std::future<void> upper;
    try {
        upper = std::async(std::launch::async, work, half, count);
    } catch (const std::system_error&) {
        work(0, count); // no thread to be had
        return;
    }
    std::exception_ptr lowerError;
    try {
        work(0, half);
    } catch (...) {
        lowerError = std::current_exception();
    }
    upper.wait();
    if (lowerError)
        std::rethrow_exception(lowerError);
    upper.get();
}

} // namespace pg
