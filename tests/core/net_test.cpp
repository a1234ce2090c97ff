// The server client against a game server of our own on the loopback interface: what goes out,
// how each reply is handled, and what failures, bad replies and a hung server do.
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>
#include <zlib.h>

#include "core/files.h"
#include "core/global_network.h"
#include "core/network.h"
#include "core/msg.h"
#include "core/widgets.h"
#include "kit_support.h"

using nlohmann::json;

namespace {

struct seen_request {
    std::string path, body, content_type, encoding, language;
};

struct net_fixture : kit_test::kit_fixture {
    void SetUp() override {
        kit_fixture::SetUp();
        server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::function<void(const json&, httplib::Response&)> h;
            {
                std::lock_guard lock(mu);
                seen.push_back({req.path, req.body, req.get_header_value("Content-Type"),
                                req.get_header_value("Accept-Encoding"),
                                req.get_header_value("Accept-Language")});
                h = handler;
            }
            const json request = json::parse(req.body, nullptr, false);
            if (h) h(request, res);
            else res.set_content(R"({"ret_code":0})", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
        net_server_override_set("http://127.0.0.1:" + std::to_string(port) + "/vrok.php", {1000, 3000});
        frames(1);
    }
    void TearDown() override {
        net_server_override_set("");
        user_backup_source_set({});
        kit_fixture::TearDown();   // stops the engine and with it curl's open connections
        server.stop();
        if (thread.joinable()) thread.join();
    }

    void reply_with(std::function<void(const json&, httplib::Response&)> h) {
        std::lock_guard lock(mu);
        handler = std::move(h);
    }
    void reply_text(const std::string& body) {
        reply_with([body](const json&, httplib::Response& res) { res.set_content(body, "application/json"); });
    }
    std::vector<seen_request> requests() {
        std::lock_guard lock(mu);
        return seen;
    }
    // Runs frames until the condition holds, a few seconds at most.
    bool frames_until(const std::function<bool()>& done, int limit_ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool settled() { return frames_until([this] { return net->call_id_arr.empty(); }); }

    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto* m : plat::all<obj_msg>()) out.push_back(m->text);
        return out;
    }
    static std::vector<std::string> sys_msgs() {
        std::vector<std::string> out;
        for (auto* m : plat::all<obj_msg_sys>()) out.push_back(m->text);
        return out;
    }
    static void clear_msgs() {
        for (auto* m : plat::all<obj_msg>()) m->destroy();
        for (auto* m : plat::all<obj_msg_sys>()) m->destroy();
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mu;
    std::vector<seen_request> seen;
    std::function<void(const json&, httplib::Response&)> handler;
    obj_global_network* net = nullptr;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(net_fixture, a_request_is_a_compact_json_post_with_the_three_headers) {
    const json request = {{"php_func_name", "rank_upload"}, {"nickname", "라온"}, {"score", 1234}};
    net_request(request);
    ASSERT_EQ(net->call_id_arr.size(), 1u);
    EXPECT_EQ(net->call_req_st[std::to_string(net->call_id_arr[0])], request);
    ASSERT_TRUE(settled());
    const auto got = requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/vrok.php");
    EXPECT_EQ(got[0].body, request.dump());
    EXPECT_EQ(got[0].body.find(' '), std::string::npos);   // compact
    EXPECT_EQ(got[0].content_type, "application/json");
    EXPECT_EQ(got[0].encoding, "gzip, deflate");
    EXPECT_EQ(got[0].language, "ko-KR,ko;q=0.9,en-US;q=0.8,en;q=0.7");
    EXPECT_TRUE(net->call_req_st.empty());
    EXPECT_FALSE(net->isServerFail);
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(net_fixture, replies_are_handled_by_the_operation_their_request_named) {
    struct row { const char* op; const char* reply; std::vector<std::string> toasts; };
    const std::vector<row> rows = {
        {"title_data_get", R"({"ret_code":0,"version":226})", {"Need Update [225->226]"}},
        {"title_data_get", R"({"ret_code":0,"version":225})", {}},
        {"title_data_get", R"({"ret_code":0,"version":100})", {}},
        {"title_data_get", R"({"ret_code":0})", {}},
        {"rank_upload", R"({"ret_code":7})", {}},
        {"shop_open", R"({"ret_code":0})", {"shop_open"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.op) + " " + r.reply);
        clear_msgs();
        reply_text(r.reply);
        net_request({{"php_func_name", r.op}});
        ASSERT_TRUE(settled());
        frames(1);
        EXPECT_EQ(toasts(), r.toasts);
        EXPECT_THAT(sys_msgs(), IsEmpty());
        EXPECT_FALSE(net->isServerFail);
        EXPECT_TRUE(net->resend_arr.empty());
    }

    // The ranking list hands the whole reply on.
    json ranked;
    screens.on_rank_ui_list_create = [&ranked](const json& reply) { ranked = reply; };
    reply_text(R"({"ret_code":0,"rank_list":[{"nickname":"a","score":9}]})");
    net_request({{"php_func_name", "rank_list_get"}, {"nickname", "a"}});
    ASSERT_TRUE(settled());
    EXPECT_EQ(ranked["rank_list"][0]["score"], 9);

    // Replies for ids not in flight, and "still running" for one that is, change nothing.
    clear_msgs();
    reply_with([](const json&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content(R"({"ret_code":0})", "application/json");
    });
    net_request({{"php_func_name", "rank_upload"}});
    const int id = net->call_id_arr.at(0);
    for (int status : {0, -1}) {
        plat::async_event stray{plat::async_kind::http, id + 1000, status, 200, R"({"version":999})", ""};
        plat::harness::push_async(stray);
    }
    plat::harness::push_async({plat::async_kind::http, id, 1, 0, "", ""});
    frames(2);
    EXPECT_EQ(net->call_id_arr, std::vector<int>{id});
    EXPECT_THAT(toasts(), IsEmpty());
    EXPECT_FALSE(net->isServerFail);
    ASSERT_TRUE(settled());
}

std::string gzipped(const std::string& plain) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);   // 15 + 16: a gzip wrapper
    std::string out(deflateBound(&z, uLong(plain.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST_F(net_fixture, a_gzipped_reply_is_read_like_a_plain_one) {
    reply_with([](const json&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzipped(R"({"ret_code":0,"version":226,"notice":")" + std::string(2000, 'x') + "\"}"),
                        "application/json");
    });
    net_request({{"php_func_name", "title_data_get"}});
    ASSERT_TRUE(settled());
    frames(1);
    EXPECT_THAT(toasts(), ElementsAre("Need Update [225->226]"));
    EXPECT_FALSE(net->isServerFail);
}

TEST_F(net_fixture, a_failed_request_is_sent_again_after_180_frames_with_a_new_id) {
    // The upload fails; the title request, slower, is still out when it does.
    bool upload_fails = true;
    reply_with([&](const json& req, httplib::Response& res) {
        if (req.value("php_func_name", "") == "title_data_get") {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            res.set_content(R"({"ret_code":0})", "application/json");
            return;
        }
        std::lock_guard lock(mu);
        if (upload_fails) {
            res.status = 500;
            res.set_content("down for maintenance", "text/plain");
        } else {
            res.set_content(R"({"ret_code":0})", "application/json");
        }
    });
    const json upload = {{"php_func_name", "rank_upload"}, {"score", 77}};
    net_request({{"php_func_name", "title_data_get"}});
    net_request(upload);
    const int first_id = net->call_id_arr[1];
    ASSERT_TRUE(frames_until([this] { return net->isServerFail; }));
    EXPECT_THAT(toasts(), ElementsAre("Server Error"));
    EXPECT_THAT(sys_msgs(), ElementsAre("Server Connect Failed.."));
    ASSERT_EQ(net->call_id_arr.size(), 1u);          // the title request is still pending
    EXPECT_NE(net->call_id_arr[0], first_id);
    EXPECT_TRUE(net_request_pending());
    ASSERT_EQ(net->resend_arr.size(), 1u);            // only the failed one waits
    EXPECT_EQ(net->resend_arr[0].request, upload);

    // The upload is not in flight for the 179 frames after the one it failed in; in the
    // 180th the same record goes out under a new id. Meanwhile the title reply arrives.
    const int64_t failed_in = plat::frame_count() - 1;
    int waited = 0;
    while (plat::frame_count() < failed_in + NET_RESEND_FRAMES) {
        for (const auto& [id, req] : net->call_req_st.items()) EXPECT_NE(req, upload) << id;
        frames(1);
        ++waited;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    EXPECT_EQ(waited, NET_RESEND_FRAMES - 1);
    EXPECT_FALSE(net->isServerFail);                  // the title reply came through
    frames(1);
    ASSERT_EQ(net->call_id_arr.size(), 1u);
    EXPECT_NE(net->call_id_arr[0], first_id);
    EXPECT_EQ(net->call_req_st[std::to_string(net->call_id_arr[0])], upload);

    // It fails again, and is resent again; then the server comes back.
    ASSERT_TRUE(frames_until([this] { return !net->resend_arr.empty(); }));
    EXPECT_TRUE(net->isServerFail);
    {
        std::lock_guard lock(mu);
        upload_fails = false;
    }
    frames(NET_RESEND_FRAMES);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(net->isServerFail);
    EXPECT_TRUE(net->resend_arr.empty());
    int uploads = 0;
    for (const auto& r : requests()) uploads += r.body == upload.dump();
    EXPECT_EQ(uploads, 3);
}

TEST_F(net_fixture, the_overlay_eases_in_and_out_over_20_frames) {
    reply_with([](const json&, httplib::Response& res) { res.status = 503; });
    net_request({{"php_func_name", "rank_upload"}});
    ASSERT_TRUE(frames_until([this] { return net->isServerFail; }));
    frames(NET_FADE_FRAMES - 1);
    EXPECT_LT(net->fade_alpha, NET_FADE_ALPHA);
    frames(1);
    EXPECT_DOUBLE_EQ(net->fade_alpha, NET_FADE_ALPHA);
    plat::harness::save_screen("server_connect_failed");

    reply_text(R"({"ret_code":0})");
    frames(NET_RESEND_FRAMES);
    ASSERT_TRUE(frames_until([this] { return !net->isServerFail; }));
    EXPECT_GT(net->fade_alpha, 0);
    frames(NET_FADE_FRAMES);
    EXPECT_DOUBLE_EQ(net->fade_alpha, 0);
}

TEST_F(net_fixture, presses_are_ignored_while_a_request_is_in_flight) {
    std::vector<int> clicks;
    auto* b = plat::create<obj_ui_but>(300, 300, -150);
    b->focus_type = FOCUS_TYPE::BASE;
    b->onClickScript = [&clicks](const json& p) { clicks.push_back(p.get<int>()); };
    b->onClickParam = 1;
    frames(1);
    reply_with([](const json&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        res.set_content(R"({"ret_code":0})", "application/json");
    });
    net_request({{"php_func_name", "rank_upload"}});
    plat::harness::click(300, 300);
    EXPECT_THAT(clicks, IsEmpty());
    ASSERT_TRUE(settled());
    plat::harness::click(300, 300);
    EXPECT_THAT(clicks, ElementsAre(1));
}

TEST_F(net_fixture, an_unusable_reply_counts_as_a_failed_request_and_applies_nothing) {
    user_var_set("user_id", 42);
    json ranked;
    screens.on_rank_ui_list_create = [&ranked](const json& reply) { ranked = reply; };
    struct row { const char* op; std::string reply; };
    const std::vector<row> rows = {
        {"title_data_get", std::string("<html>\x01\xff\0 oops", 14)},
        {"title_data_get", "[1,2,3]"},
        {"title_data_get", R"({"ret_code":0,"version":"226"})"},
        {"title_data_get", R"({"ret_code":"0","version":226})"},
        {"title_data_get", ""},
        {"rank_list_get", R"({"ret_code":0,"rank_list":5})"},
        {"rank_list_get", R"({"ret_code":0,"rank_list":[1]})"},
        {"rank_list_get", R"({"ret_code":0})"},
        {"user_data_save", R"({"ret_code":0,"user_id":"77"})"},
        {"user_data_save", R"({"ret_code":0,"user_id":null})"},
        {"user_data_save", R"({"ret_code":0,"user_id":1.5})"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.op) + " " + r.reply);
        clear_msgs();
        net->resend_arr.clear();
        reply_text(r.reply);
        net_request({{"php_func_name", r.op}});
        ASSERT_TRUE(settled());
        frames(1);
        EXPECT_THAT(toasts(), ElementsAre("Server Error"));
        EXPECT_THAT(sys_msgs(), ElementsAre("Server Connect Failed.."));
        EXPECT_TRUE(net->isServerFail);
        ASSERT_EQ(net->resend_arr.size(), 1u);
        EXPECT_EQ(net->resend_arr[0].request["php_func_name"], r.op);
    }
    EXPECT_TRUE(ranked.is_null());
    EXPECT_EQ(user_var_get("user_id", 0), 42);
}

TEST_F(net_fixture, a_hung_server_frees_input_after_the_request_timeout) {
    net_server_override_set("http://127.0.0.1:" + std::to_string(port) + "/vrok.php", {300, 400});
    reply_with([](const json&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content(R"({"ret_code":0})", "application/json");
    });
    const auto start = std::chrono::steady_clock::now();
    net_request({{"php_func_name", "rank_upload"}});
    ASSERT_TRUE(frames_until([this] { return net->isServerFail; }, 1400));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
    EXPECT_FALSE(net_request_pending());
    EXPECT_THAT(toasts(), ElementsAre("Server Error"));
    EXPECT_EQ(net->resend_arr.size(), 1u);
}

TEST_F(net_fixture, a_backup_reply_with_a_new_user_id_stores_it_and_backs_up_once_more) {
    user_backup_source_set([] { return user_backup_settings{VERSION_TYPE::MOBILE, "backup-key"}; });
    user_var_set("nickname", "라온");
    constexpr int64_t new_id = 9007199254740993;   // beyond what a double holds exactly
    reply_with([new_id](const json&, httplib::Response& res) {
        res.set_content(json{{"ret_code", 0}, {"user_id", new_id}}.dump(), "application/json");
    });
    user_save();
    ASSERT_TRUE(frames_until([this] { return requests().size() >= 2 && net->call_id_arr.empty(); }));
    frames(30);
    ASSERT_TRUE(settled());
    const auto got = requests();
    ASSERT_EQ(got.size(), 2u);
    const json first = json::parse(got[0].body), second = json::parse(got[1].body);
    EXPECT_EQ(first["php_func_name"], "user_data_save");
    EXPECT_EQ(first["order_id"], "backup-key");
    EXPECT_EQ(first["nickname"], "라온");
    EXPECT_EQ(second["user_id"].get<int64_t>(), new_id);
    EXPECT_EQ(user_var_get("user_id", 0).get<int64_t>(), new_id);
    const auto text = json_load("user.dat");
    ASSERT_TRUE(text);
    const auto file = json_parse_object(*text);
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["user_id"].get<int64_t>(), new_id);
    EXPECT_THAT(sys_msgs(), ElementsAre("user_data_save Success", "user_data_save Success"));
    // The debug console shows the request without its key.
    const std::string logged = net_request_log_text(first);
    EXPECT_EQ(logged.find("backup-key"), std::string::npos);
    EXPECT_NE(logged.find(R"("order_id":"***")"), std::string::npos);
    EXPECT_NE(logged.find(R"("nickname":"라온")"), std::string::npos);

    // A refused backup says so; the connection itself is fine.
    clear_msgs();
    reply_text(R"({"ret_code":3})");
    user_save();
    ASSERT_TRUE(settled());
    frames(1);
    EXPECT_THAT(sys_msgs(), ElementsAre("user_data_save Failed"));
    EXPECT_FALSE(net->isServerFail);
    EXPECT_EQ(requests().size(), 3u);
}

TEST_F(net_fixture, without_a_server_host_nothing_is_sent_and_nothing_waits) {
    net_server_override_set("");
    if (net_server_available()) GTEST_SKIP() << "built with a server host";
    std::vector<json> handed;
    net_request_observer_set([&handed](const json& r) { handed.push_back(r); });
    net_request({{"php_func_name", "title_data_get"}});
    net_request_observer_set({});
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FALSE(net_request_pending());
    frames(30);
    EXPECT_FALSE(net->isServerFail);
    EXPECT_EQ(net->fade_alpha, 0);
    EXPECT_THAT(toasts(), IsEmpty());
    EXPECT_TRUE(requests().empty());
}

}  // namespace
