// A game server of our own on the loopback interface, for the tests of the server client and
// of the rooms that talk to it: it logs every request, answers through a handler the test sets
// (`{"ret_code":0}` until then), and points the game's client at itself.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/network.h"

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
    // Stops listening: from now on a request is refused.
    void stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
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
};

// Steps frames in real time, so that the server's thread and curl's get their turns, until
// `done` holds or `limit_ms` have passed.
inline bool frames_until(const std::function<void()>& frame, const std::function<bool()>& done, int limit_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace test_support
