// Parallel loops on worker threads, which start with the first job and end with the run. A job's body must not throw,
// and may touch only what nothing else does until the job is complete.
#pragma once

#include <functional>
#include <latch>
#include <memory>

namespace loam {

// One loop at a time. It waits for its loop before it starts another, and before it is destroyed.
class ParallelJob {
public:
    ParallelJob() = default;
    ParallelJob(const ParallelJob&) = delete;
    ParallelJob& operator=(const ParallelJob&) = delete;
    ~ParallelJob() { Complete(); }

    // Calls the body for every index below `count`, in batches of that size, and returns at once.
    void Schedule(size_t count, size_t batchSize, std::function<void(size_t)> body);
    void Complete();

private:
    std::function<void(size_t)> m_Body;
    std::shared_ptr<std::latch> m_BatchesLeft;
};

}  // namespace loam
