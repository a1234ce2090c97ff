#pragma once
// Async events as the game receives them: a headless engine runs frames (each frame polls
// HTTP and audio and delivers what arrived to every instance) and one instance writes down
// what it is given. Waits have a wall-clock limit, so a broken service fails the test
// instead of hanging it.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/harness.h"
#include "support/wait_until.h"

namespace test_support {

inline std::vector<plat::async_event>& async_seen() {
    static std::vector<plat::async_event> seen;
    return seen;
}

struct obj_async_catcher : plat::instance {
    void on_async(const plat::async_event& ev) override { async_seen().push_back(ev); }
};

// Starts the headless engine in an empty room with the catcher in it.
inline bool start_engine_with_catcher(uint32_t background = 0x000000) {
    async_seen().clear();
    if (!plat::harness::start(1600, 900)) return false;
    plat::room_add({"rm_async_test", background, [] { plat::create<obj_async_catcher>(0, 0, 0); }});
    plat::start_room("rm_async_test");
    return true;
}

inline std::vector<plat::async_event> take_async() {
    std::vector<plat::async_event> out;
    out.swap(async_seen());
    return out;
}

// Runs frames until `done` holds for the events delivered so far or `limit_ms` has passed
// (by default only a broken build's limit: a wait for an event is a wait by state).
inline std::vector<plat::async_event> wait_async(
    const std::function<bool(const std::vector<plat::async_event>&)>& done, int limit_ms = HANG_GUARD_MS) {
    std::vector<plat::async_event> got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < end) {
        plat::harness::run_frames(1);
        for (auto& e : take_async()) got.push_back(std::move(e));
        if (done(got)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

}  // namespace test_support
