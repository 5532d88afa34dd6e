/*
 * Splits a loop into batches that one to four shared threads take from a queue, oldest first.
 * Schedule sets a latch to the number of batches and queues them, each batch counts the latch down
 * at its end, and Complete waits for it to reach zero.
 */
#include "engine/core/Jobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "engine/core/PerRun.h"

namespace loam {
namespace {

// They finish what is queued before they stop.
class Workers {
public:
    Workers() {
        for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency(), 1u, 4u); ++i)
            m_Threads.emplace_back([this](const std::stop_token& stop) {
                while (const auto task = Take(stop)) task();
            });
    }

    void Add(std::function<void()> task) {
        const std::lock_guard lock(m_Mutex);
        m_Tasks.push(std::move(task));
        m_HasTasks.notify_one();
    }

private:
    std::function<void()> Take(const std::stop_token& stop) {
        std::unique_lock lock(m_Mutex);
        // False only when a stop is asked for and the queue is empty; the empty function then ends
        // the thread's loop.
        if (!m_HasTasks.wait(lock, stop, [this] { return !m_Tasks.empty(); })) return {};
        auto task = std::move(m_Tasks.front());
        m_Tasks.pop();
        return task;
    }

    std::mutex m_Mutex;
    std::condition_variable_any m_HasTasks;
    std::queue<std::function<void()>> m_Tasks;
    // Last, so that they are joined first.
    std::vector<std::jthread> m_Threads;
};

}  // namespace

void ParallelJob::Schedule(size_t count, size_t batchSize, std::function<void(size_t)> body) {
    Complete();
    // A batch holds one index at least.
    batchSize = std::max<size_t>(batchSize, 1);
    m_Body = std::move(body);
    // Rounds up: 10 indices in batches of 4 give (10 + 3) / 4 = 3 batches, the last with two. No
    // indices give a latch that is open from the start.
    m_BatchesLeft = std::make_shared<std::latch>((count + batchSize - 1) / batchSize);
    for (size_t first = 0; first < count; first += batchSize)
        PerRun<Workers>().Add([this, left = m_BatchesLeft, first, end = std::min(first + batchSize, count)] {
            for (size_t i = first; i < end; ++i) m_Body(i);
            left->count_down();
        });
}

void ParallelJob::Complete() {
    if (m_BatchesLeft) std::exchange(m_BatchesLeft, nullptr)->wait();
}

}  // namespace loam
