#pragma once
// Runs headless frames until a condition holds. Between frames it waits for a service thread to
// hand work to the main thread, so a test neither spins nor sleeps; the bound only ends a test
// that would otherwise hang.

#include <chrono>
#include <functional>

#include "engine/core/Engine.h"
#include "services/net/MainThread.h"

namespace peekaro::testing {

inline bool RunFramesUntil(Engine& engine, const std::function<bool()>& done,
                           int maxFrames = 3000) {
    auto queue = services::MainThread();
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine.Step(1.0f / 60.0f);
        if (done()) return true;
        queue->WaitForWork(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace peekaro::testing
