#pragma once
// Which thread is the engine's: scene work and the globals scenes read belong
// to it. Host callbacks may arrive on any thread and hand their work over.
#include <functional>

// Marks the calling thread as the engine thread (start-up does this).
void markEngineThread();
// True on the marked thread; false everywhere while none is marked.
bool isEngineThread();
// Runs the work at once on the engine thread; from any other thread (or
// before the engine thread is known) queues it for the next frame.
void runOnEngineThread(std::function<void()> work);
