#pragma once
// Waits for async events from the services that deliver them (HTTP, audio), polling as the
// engine does once per frame, with a wall-clock limit so a broken service fails the test
// instead of hanging it.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/internal.h"

namespace plat::detail {
std::vector<async_event>& pending_async();
}

namespace test_support {

inline std::vector<plat::async_event> take_async() {
    std::vector<plat::async_event> out;
    out.swap(plat::detail::pending_async());
    return out;
}

// Polls until `done` holds for the events collected so far or `limit_ms` has passed.
inline std::vector<plat::async_event> wait_async(
    const std::function<bool(const std::vector<plat::async_event>&)>& done, int limit_ms = 5000) {
    std::vector<plat::async_event> got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < end) {
        plat::detail::http_poll();
        plat::detail::audio_poll();
        for (auto& e : take_async()) got.push_back(std::move(e));
        if (done(got)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

}  // namespace test_support
