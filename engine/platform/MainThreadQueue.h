#pragma once
// Work that other threads (host callbacks) hand to the main thread. The frame
// loop runs what is queued at the start of each frame.
#include <functional>
#include <mutex>
#include <vector>

namespace vx {

class MainThreadQueue {
  public:
    static MainThreadQueue& instance();

    // Any thread.
    void post(std::function<void()> work);
    // Main thread: runs everything queued before the call, in order. Work
    // queued while it runs waits for the next call.
    void runPending();
    std::size_t pendingCount() const;
    void clear();

  private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace vx
