// A game server of our own on the loopback interface, for the tests of the server client and
// of the rooms that talk to it: it logs every request, answers through a handler the test sets
// (`{"ret_code":0}` until then), and points the game's client at itself.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/network.h"
#include "platform/http.h"
#include "platform/internal.h"
#include "support/wait_until.h"

namespace test_support {

struct seen_request {
    std::string path, body, content_type, encoding, language;
    nlohmann::json body_json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class loopback_server {
public:
    using handler_fn = std::function<void(const nlohmann::json&, httplib::Response&)>;

    loopback_server() = default;
    loopback_server(const loopback_server&) = delete;
    loopback_server& operator=(const loopback_server&) = delete;
    ~loopback_server() { stop(); }

    // Listens on a free port and points the client at it with these timeouts. False when no
    // port could be had.
    bool start(plat::http_options timeouts) {
        server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            handler_fn h;
            {
                std::lock_guard lock(mu_);
                seen_.push_back({req.path, req.body, req.get_header_value("Content-Type"),
                                 req.get_header_value("Accept-Encoding"),
                                 req.get_header_value("Accept-Language")});
                h = handler_;
            }
            if (h) h(nlohmann::json::parse(req.body, nullptr, false), res);
            else res.set_content(R"({"ret_code":0})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        point_client(timeouts);
        return true;
    }
    void point_client(plat::http_options timeouts) const { net_server_override_set(url(), timeouts); }
    // Stops listening: from now on a request is refused. Handlers that stall or drip end.
    void stop() {
        {
            std::lock_guard lock(stop_mu_);
            stopping_ = true;
        }
        stop_cv_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    // For handlers that take their time: waits `ms`, or less when the server stops (false).
    bool pause(int ms) {
        std::unique_lock lock(stop_mu_);
        return !stop_cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
    }
    // Takes every request and never answers it (until the server stops).
    void stall() {
        reply_with([this](const nlohmann::json&, httplib::Response& res) {
            pause(3600 * 1000);
            res.status = 503;
        });
    }
    // Answers every request with headers at once and then one byte of its body every
    // `every_ms`, never finishing (until the server stops).
    void drip(int every_ms) {
        reply_with([this, every_ms](const nlohmann::json&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this, every_ms](size_t, httplib::DataSink& sink) {
                if (!pause(every_ms)) return false;
                return sink.write(" ", 1);
            });
        });
    }
    // Holds every reply until `release` (or the server stops), then answers with `body`.
    void latch(const std::string& body) {
        hold_replies();
        reply_with([this, body](const nlohmann::json&, httplib::Response& res) {
            wait_released();
            res.set_content(body, "application/json");
        });
    }
    // The same for handlers of a test's own: from `hold_replies` on, `wait_released` waits
    // for `release`.
    void hold_replies() {
        std::lock_guard lock(stop_mu_);
        latched_ = true;
    }
    void wait_released() {
        std::unique_lock lock(stop_mu_);
        stop_cv_.wait(lock, [this] { return stopping_ || !latched_; });
    }
    void release() {
        {
            std::lock_guard lock(stop_mu_);
            latched_ = false;
        }
        stop_cv_.notify_all();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/vrok.php"; }
    void reply_with(handler_fn h) {
        std::lock_guard lock(mu_);
        handler_ = std::move(h);
    }
    void reply_text(const std::string& body) {
        reply_with([body](const nlohmann::json&, httplib::Response& res) { res.set_content(body, "application/json"); });
    }
    std::vector<seen_request> requests() const {
        std::lock_guard lock(mu_);
        return seen_;
    }
    // The bodies of the requests for one server function, in the order they came.
    std::vector<nlohmann::json> requests(const std::string& op) const {
        std::vector<nlohmann::json> out;
        for (const seen_request& r : requests())
            if (nlohmann::json b = r.body_json(); b.is_object() && b.value("php_func_name", "") == op) out.push_back(b);
        return out;
    }
    void forget_requests() {
        std::lock_guard lock(mu_);
        seen_.clear();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mu_;
    std::vector<seen_request> seen_;
    handler_fn handler_;
    std::mutex stop_mu_;
    std::condition_variable stop_cv_;
    bool stopping_ = false, latched_ = false;
};

// Client timeouts for tests whose requests must be answered: long enough that no busy machine
// turns a loopback reply into a timeout (curl counts a connect by wall clock, and a frame of a
// loaded sanitizer build can take seconds). Tests of timeouts set short ones of their own.
constexpr plat::http_options patient_timeouts{60000, 120000};


// Steps frames in real time, so that the server's thread and curl's get their turns, until
// `done` holds (or, for a broken build, `limit_ms` have passed).
inline bool frames_until(const std::function<void()>& frame, const std::function<bool()>& done,
                         int limit_ms = HANG_GUARD_MS) {
    return wait_until(done, frame, limit_ms);
}

// Lets curl take in what the server sent, without running a frame, until no request is in
// flight: the replies then reach the game in the next frame, however slow the machine.
inline bool replies_taken_in(int limit_ms = HANG_GUARD_MS) {
    return wait_until([] { return plat::http_in_flight() == 0; }, [] { plat::detail::http_poll(); }, limit_ms);
}

}  // namespace test_support
