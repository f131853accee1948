/*
 * Keeps one thread id in an atomic, since other threads read it; isEngineThread() compares the
 * caller with it, and runOnEngineThread() uses the answer to run work directly or post it.
 */
#include "app/EngineThread.h"

#include <atomic>
#include <thread>

#include "engine/platform/MainThreadQueue.h"

namespace {
std::atomic<std::thread::id> g_engineThread{};
}

void markEngineThread() {
    g_engineThread.store(std::this_thread::get_id());
}

bool isEngineThread() {
    const std::thread::id marked = g_engineThread.load();
    return marked != std::thread::id() && marked == std::this_thread::get_id();
}

void runOnEngineThread(std::function<void()> work) {
    if (isEngineThread())
        work();
    else
        vx::MainThreadQueue::instance().post(std::move(work));
}
