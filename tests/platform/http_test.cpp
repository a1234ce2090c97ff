// HTTP against a real server on the loopback interface, started inside the test.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/http.h"
#include "async_wait.h"

namespace {

// Not JSON, not even text: a control byte, a stray 0xFF and an embedded 0 byte.
std::string garbage_body() { return std::string("<html>\x01\xff\0 not json", 18); }

using plat::async_event;
using plat::async_kind;

// Each test runs a real httplib server on its own thread and posts to it through the platform's
// HTTP client; replies come back as async events picked out by request id. The handlers run on the
// server's side and fill the `seen_` strings, so a test reads those only after the reply has
// arrived. SetUp builds engine, server and thread in that order, and TearDown must take them down
// without leaving a handler blocked.
class http_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::start_engine_with_catcher());
        // The request is recorded before the answer is set, so the recorded values are complete
        // once the reply is delivered. The body is pasted in unquoted: posting {"n":2} gives
        // {"ret_code":0,"echo":{"n":2}}.
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            seen_content_type = req.get_header_value("Content-Type");
            seen_language = req.get_header_value("Accept-Language");
            seen_encoding = req.get_header_value("Accept-Encoding");
            seen_body = req.body;
            res.set_content("{\"ret_code\":0,\"echo\":" + req.body + "}", "application/json");
        });
        server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"error\":\"boom\"}", "application/json");
        });
        server.Post("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(garbage_body(), "text/html");
        });
        // Answers only once the test ends: whatever the machine's load, it is never in time.
        server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slow_mu);
            // The predicate covers spurious wakeups, and also a request that gets here after the
            // release: it then passes without waiting for a notify.
            slow_cv.wait(lock, [this] { return slow_released; });
            res.set_content("late", "text/plain");
        });
        server.Post("/deflated", [](const httplib::Request&, httplib::Response& res) {
            const std::string plain(5000, 'a');
            // `compressBound` gives the worst-case size for the buffer; `compress2` then
            // overwrites `len` with the size really used, and the resize below cuts the unused
            // tail off the body.
            uLongf len = compressBound(uLong(plain.size()));
            std::string packed(len, '\0');
            compress2(reinterpret_cast<Bytef*>(packed.data()), &len,
                      reinterpret_cast<const Bytef*>(plain.data()), uLong(plain.size()), 9);
            packed.resize(len);
            res.set_header("Content-Encoding", "deflate");
            res.set_content(packed, "text/plain");
        });
        // Binding is kept apart from listening so the port is known before the thread starts. If
        // it fails, the assertion leaves SetUp with no thread running.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: the client goes first, then the handlers blocked in /slow are released,
    // and only then is the server stopped and joined. Stopping waits for running handlers, so a
    // /slow request still held would hang the join.
    void TearDown() override {
        // Closes curl's cached connections too, so the server's threads can finish.
        plat::harness::stop();
        {
            // The flag changes under the mutex so that a handler between checking it and going to
            // sleep cannot miss the notify.
            std::lock_guard lock(slow_mu);
            slow_released = true;
        }
        slow_cv.notify_all();
        server.stop();
        // TearDown runs even when an assertion ended SetUp early, and joining a thread that was
        // never started would throw.
        if (thread.joinable()) thread.join();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Waits for the reply to one request (the limit only ends a broken build's wait).
    async_event reply_to(int id, int limit_ms = 120000) {
        auto got = test_support::wait_async([id](const auto& evs) {
            for (const auto& e : evs) if (e.kind == async_kind::http && e.id == id) return true;
            return false;
        }, limit_ms);
        // The wait's condition only says that a match exists, so the returned events are searched
        // again for it.
        for (const auto& e : got) if (e.kind == async_kind::http && e.id == id) return e;
        ADD_FAILURE() << "no reply to request " << id;
        async_event none;
        none.kind = async_kind::http;
        none.id = id;
        none.status = 99;
        return none;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string seen_content_type, seen_language, seen_encoding, seen_body;
    std::mutex slow_mu;
    std::condition_variable slow_cv;
    // Guarded by `slow_mu`. It is never set back, since every test gets a fresh fixture object.
    bool slow_released = false;
};

const plat::http_headers game_headers{
    {"Content-Type", "application/json"},
    {"Accept-Encoding", "gzip, deflate"},
    {"Accept-Language", "ko-KR,ko;q=0.9,en-US;q=0.8,en;q=0.7"},
};

TEST_F(http_test, post_sends_headers_and_body_and_delivers_the_reply) {
    const std::string body = "{\"php_func_name\":\"title_data_get\",\"nickname\":\"펠크\"}";
    const int id = plat::http_post(url("/echo"), game_headers, body);
    EXPECT_EQ(plat::http_in_flight(), 1);
    const async_event ev = reply_to(id);
    EXPECT_EQ(ev.status, 0);
    EXPECT_EQ(ev.http_status, 200);
    EXPECT_EQ(ev.result, "{\"ret_code\":0,\"echo\":" + body + "}");
    EXPECT_EQ(seen_body, body);
    EXPECT_EQ(seen_content_type, "application/json");
    EXPECT_EQ(seen_language, "ko-KR,ko;q=0.9,en-US;q=0.8,en;q=0.7");
    EXPECT_EQ(seen_encoding, "gzip, deflate");
    EXPECT_EQ(plat::http_in_flight(), 0);
}

TEST_F(http_test, compressed_replies_arrive_decoded) {
    const async_event ev = reply_to(plat::http_post(url("/deflated"), game_headers, "{}"));
    EXPECT_EQ(ev.status, 0);
    EXPECT_EQ(ev.result, std::string(5000, 'a'));
}

// Status 0 means that a server answered at all; the HTTP code is reported separately, so a 500 or
// a 404 still has status 0.
TEST_F(http_test, server_answers_are_done_whatever_their_code_or_body) {
    struct answer_case { const char* path; int http_status; std::string body; };
    const answer_case cases[] = {
        {"/fail", 500, "{\"error\":\"boom\"}"},
        {"/garbage", 200, garbage_body()},
        {"/missing", 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const async_event ev = reply_to(plat::http_post(url(c.path), game_headers, "{}"));
        EXPECT_EQ(ev.status, 0);
        EXPECT_EQ(ev.http_status, c.http_status);
        // No handler is registered for /missing, so the body of its 404 is left to the library and
        // not compared.
        if (c.http_status != 404) {
            EXPECT_EQ(ev.result, c.body);
        }
    }
}

TEST_F(http_test, transport_failures_are_failed_with_no_http_status) {
    // A port nobody listens on: let the system pick a free one, then close it.
    int dead_port = 0;
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // `sin_port` is still 0 from the initialiser, which asks the system for a free port;
        // `getsockname` then tells which one it chose. The socket never listens, so connecting
        // there after the close is refused.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        dead_port = ntohs(a.sin_port);
        close(fd);
    }
    struct failure_case { const char* name; std::string url; plat::http_options opt; };
    const failure_case cases[] = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(dead_port) + "/", {}},
        {"total timeout", url("/slow"), {1000, 300}},
        {"TLS to a plain server", "https://127.0.0.1:" + std::to_string(port) + "/echo", {}},
        {"not a web address", "ftp://127.0.0.1/x", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        const int id = plat::http_post(c.url, game_headers, "{}", c.opt);
        const async_event ev = reply_to(id);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(ev.status, 0);
        EXPECT_NE(ev.status, 1);
        EXPECT_EQ(ev.http_status, 0);
        EXPECT_TRUE(ev.result.empty());
        // The log line must carry the id of this very request, such as "request 7 failed" for id
        // 7.
        EXPECT_NE(log.find("request " + std::to_string(id) + " failed"), std::string::npos) << log;
    }
}

TEST_F(http_test, requests_are_told_apart_and_cancel_drops_them) {
    const int slow = plat::http_post(url("/slow"), game_headers, "{}");
    const int fast = plat::http_post(url("/echo"), game_headers, "{\"n\":2}");
    EXPECT_NE(slow, fast);
    EXPECT_EQ(plat::http_in_flight(), 2);
    // The fast reply arrives while /slow is still held, so one pending request does not block
    // another, and the count drops from 2 to 1.
    const async_event ev = reply_to(fast);
    EXPECT_EQ(ev.result, "{\"ret_code\":0,\"echo\":{\"n\":2}}");
    EXPECT_EQ(plat::http_in_flight(), 1);

    plat::http_cancel_all();
    EXPECT_EQ(plat::http_in_flight(), 0);
    // A condition that is never true makes the wait use its whole 300 ms. The server is still
    // holding /slow then, so an event with that id could only come from the cancelling itself.
    const auto late = test_support::wait_async([](const auto&) { return false; }, 300);
    for (const auto& e : late) EXPECT_NE(e.id, slow) << "a cancelled request answered";
}

TEST_F(http_test, frames_do_not_wait_for_a_slow_server) {
    // The server answers only after the test: a frame that waited for it would never end.
    plat::http_post(url("/slow"), game_headers, "{}");
    plat::harness::run_frames(5);
    // The request is still pending after the five frames; TearDown ends it.
    EXPECT_EQ(plat::http_in_flight(), 1);
}

}  // namespace
