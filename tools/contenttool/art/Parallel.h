#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace loam {

// Calls `work` for every index below `count`, on all cores. An exception is thrown on once every thread has ended.
template <class F>
void ParallelFor(size_t count, F work) {
    std::atomic<size_t> next = 0;
    std::vector<std::future<void>> threads(std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency())));
    for (auto& thread : threads)
        thread = std::async(std::launch::async, [&] {
            for (size_t index = next++; index < count; index = next++) work(index);
        });
    for (auto& thread : threads) thread.get();
}

}  // namespace loam
