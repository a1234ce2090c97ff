// Waiting for what another thread does (a worker painting a picture, a sound being made, the
// test server answering): by state, never by a margin that a busy machine may exceed. The
// limit only ends the wait of a broken build instead of hanging it.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

constexpr int HANG_GUARD_MS = 120000;

// Runs `step` (a frame, or nothing) with short sleeps between until `done` holds; answers
// whether it did.
inline bool wait_until(const std::function<bool()>& done, const std::function<void()>& step = {},
                       int limit_ms = HANG_GUARD_MS) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (step) step();
    }
    return true;
}

}  // namespace test_support
