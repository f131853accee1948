/*
 * Passes closures from any thread to the one that drains them, through a mutex-guarded vector
 * emptied a batch at a time.
 */
#include "engine/platform/MainThreadQueue.h"

namespace vx {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue q;
    return q;
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(work));
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the batch out first lets work run unlocked, so an item may call post without
        // deadlocking.
        work.swap(_pending);
    }
    for (auto& w : work)
        if (w) w();
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.clear();
}

}  // namespace vx
