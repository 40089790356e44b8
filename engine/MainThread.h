#pragma once

#include <functional>

namespace engine {

// Hands work to the main thread from any thread (SDK, HTTP and advertising callbacks). Queued
// calls run in posting order at the start of the next frame; a call posted while the queue is
// being drained runs in the frame after.
void PostToMainThread(std::function<void()> work);

namespace detail {
// Runs what was queued before this call. Main thread only (the engine's frame loop).
void DrainMainThreadQueue();
// Drops everything queued (a new engine starts with an empty queue).
void ClearMainThreadQueue();
}  // namespace detail

}  // namespace engine
