// The server client against a game server of our own on the loopback interface: what goes out,
// how each reply is handled, and what failures, bad replies and a hung server do.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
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
#include "support/loopback_server.h"

using nlohmann::json;

namespace {

using test_support::seen_request;

// Each test starts with a running loopback server, no kept requests and a network object that has
// already lived through one frame. Tests drive the game by frames while the server answers on its
// own thread, so the outcome is read by running frames until a condition holds, never by expecting
// a reply straight after net_request.
struct net_fixture : kit_test::kit_fixture {
    void SetUp() override {
        kit_fixture::SetUp();
        ASSERT_TRUE(server.start(test_support::patient_timeouts));
        // The network object sends whatever this file holds when it starts, so a record left
        // behind would go out as an extra request and upset the tests that count them. It has to
        // be gone before the object is created.
        std::filesystem::remove(plat::data_path(NET_PENDING_FILE));   // kept by an earlier test
        net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
        frames(1);
    }
    void TearDown() override {
        // These settings belong to the process and not to the fixture object. They are put back
        // here rather than at the end of the tests, because TearDown also runs when an ASSERT has
        // left a test early.
        net_server_override_set("");
        user_backup_source_set({});
        plat::clock_override(-1);
        kit_fixture::TearDown();   // stops the engine and with it curl's open connections
        server.stop();
    }

    // The handler runs on the server's thread. Whatever it captures by reference must live until
    // the last reply is made, and a value that the test changes meanwhile is read and written
    // under mu.
    void reply_with(test_support::loopback_server::handler_fn h) { server.reply_with(std::move(h)); }
    void reply_text(const std::string& body) { server.reply_text(body); }
    std::vector<seen_request> requests() const { return server.requests(); }
    // Runs frames until the condition holds.
    bool frames_until(const std::function<bool()>& done, int limit_ms = test_support::HANG_GUARD_MS) {
        // The condition is looked at after single frames, so a test goes on right behind the frame
        // that made it true. The tests that count frames to a resend or through a fade rely on
        // that.
        return test_support::frames_until([this] { frames(1); }, done, limit_ms);
    }
    // Looks only at requests in flight. One that failed and waits in resend_arr does not count, so
    // this is true after a failure too, and it is true at once when nothing has been sent yet.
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
    // Messages outlive the frame that made them, so a test that goes through several cases calls
    // this before each one; otherwise the texts of the case before would be compared as well.
    static void clear_msgs() {
        for (auto* m : plat::all<obj_msg>()) m->destroy();
        for (auto* m : plat::all<obj_msg_sys>()) m->destroy();
    }

    test_support::loopback_server server;
    std::mutex mu;   // the tests' own switches, read by the server's thread
    // Not deleted here: a test ends the object through destroy(), which plays the end of a run,
    // and must then set this pointer to a new one, because settled() and the tests read through
    // it.
    obj_global_network* net = nullptr;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(net_fixture, a_request_is_a_compact_json_post_with_the_three_headers) {
    const json request = {{"php_func_name", "rank_upload"}, {"nickname", "라온"}, {"score", 1234}};
    net_request(request);
    ASSERT_EQ(net->call_id_arr.size(), 1u);
    // The records are kept in a JSON object whose keys are texts, so the integer id is turned into
    // a string first: id 7 is found under "7".
    EXPECT_EQ(net->call_req_st[std::to_string(net->call_id_arr[0])], request);
    ASSERT_TRUE(settled());
    const auto got = requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/vrok.php");
    EXPECT_EQ(got[0].body, request.dump());
    // This holds as a test of compactness only because no name or value in the request contains a
    // space itself.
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
    // The build counts as version 225, so 226 asks for an update while an equal, an older or an
    // absent version stays quiet. A ret_code of 7 is still a usable reply: no failure and no
    // resend. The last row is an operation without handling of its own, whose name becomes the
    // toast.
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

    // A reply without a list is an empty board, not a failure.
    ranked = nullptr;
    reply_text(R"({"ret_code":0})");
    net_request({{"php_func_name", "rank_list_get"}, {"nickname", "a"}});
    ASSERT_TRUE(settled());
    // ranked was set back to null before this request, so an array can only have come from this
    // reply. The screen can therefore read rank_list without asking whether the server sent it.
    EXPECT_EQ(ranked["rank_list"], json::array());
    EXPECT_FALSE(net->isServerFail);
    EXPECT_TRUE(net->resend_arr.empty());

    // Replies for ids not in flight, and "still running" for one that is, change nothing.
    clear_msgs();
    server.latch(R"({"ret_code":0})");
    net_request({{"php_func_name", "rank_upload"}});
    const int id = net->call_id_arr.at(0);
    for (int status : {0, -1}) {
        // The id lies 1000 above the only one in flight, so it matches no record. One stray event
        // has the status of a finished transfer and the other that of a failed one; the second
        // would raise the failure overlay if ids were not checked.
        plat::async_event stray{plat::async_kind::http, id + 1000, status, 200, R"({"version":999})", ""};
        plat::harness::push_async(stray);
    }
    plat::harness::push_async({plat::async_kind::http, id, 1, 0, "", ""});
    frames(2);
    EXPECT_EQ(net->call_id_arr, std::vector<int>{id});
    EXPECT_THAT(toasts(), IsEmpty());
    EXPECT_FALSE(net->isServerFail);
    server.release();
    ASSERT_TRUE(settled());
}

// Packs a text the way an HTTP server does for Content-Encoding gzip. The whole input is handed
// over at once and the result is cut to the length really written, since the buffer is sized for
// the worst case.
std::string gzipped(const std::string& plain) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);   // 15 + 16: a gzip wrapper
    // deflateBound is asked after deflateInit2 because the bound depends on the settings chosen
    // there. With this much room a single deflate call with Z_FINISH completes the stream; a
    // smaller buffer would need a loop.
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
        // The 2000 equal characters shrink to very little, so the sent length and the text's
        // length are far apart. A text cut to the sent length would lose its closing brace and not
        // parse.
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
    // The upload fails; the title request, held back by the server, is still out when it does.
    bool upload_fails = true;
    server.hold_replies();
    reply_with([&](const json& req, httplib::Response& res) {
        if (req.value("php_func_name", "") == "title_data_get") {
            server.wait_released();
            res.set_content(R"({"ret_code":0})", "application/json");
            return;
        }
        // The lock is taken only after the title branch has returned. That branch blocks until the
        // release, and holding mu there would stall the upload's reply and the test along with it.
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
    // Ids are listed in the order of sending, so entry 0 is the title request and entry 1 the
    // upload.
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
    server.release();
    ASSERT_TRUE(test_support::replies_taken_in());
    int waited = 0;
    // The frame counter already stands one past the frame that failed. If that was frame 100, the
    // counter reads 101 and the loop runs until 280, which is 179 frames; the single frame after
    // the loop is number 280 and sends the upload.
    while (plat::frame_count() < failed_in + NET_RESEND_FRAMES) {
        for (const auto& [id, req] : net->call_req_st.items()) EXPECT_NE(req, upload) << id;
        frames(1);
        ++waited;
    }
    EXPECT_EQ(waited, NET_RESEND_FRAMES - 1);
    // The flag follows the latest reply and not the queue: it drops although the upload is still
    // waiting to go again.
    EXPECT_FALSE(net->isServerFail);                  // the title reply came through
    frames(1);
    ASSERT_EQ(net->call_id_arr.size(), 1u);
    EXPECT_NE(net->call_id_arr[0], first_id);
    EXPECT_EQ(net->call_req_st[std::to_string(net->call_id_arr[0])], upload);

    // It fails again, and is resent again after twice the pause; then the server comes back.
    ASSERT_TRUE(frames_until([this] { return !net->resend_arr.empty(); }));
    EXPECT_TRUE(net->isServerFail);
    // The pause doubles with the second failure, from 180 frames to 360. It is counted from the
    // frame that failed, hence the same minus one as above.
    EXPECT_EQ(net->resend_arr[0].due_frame - (plat::frame_count() - 1), 2 * NET_RESEND_FRAMES);
    {
        std::lock_guard lock(mu);
        upload_fails = false;
    }
    frames(2 * NET_RESEND_FRAMES);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(net->isServerFail);
    EXPECT_TRUE(net->resend_arr.empty());
    int uploads = 0;
    // Each comparison adds 0 or 1, and the title request has another body. The three are the first
    // try, the one after 180 frames and the one after 360 more.
    for (const auto& r : requests()) uploads += r.body == upload.dump();
    EXPECT_EQ(uploads, 3);
}

TEST_F(net_fixture, a_request_is_given_up_after_three_tries_and_then_holds_nothing) {
    reply_with([](const json&, httplib::Response& res) { res.status = 503; });
    std::vector<int> clicks;
    auto* b = plat::create<obj_ui_but>(300, 300, -150);
    b->focus_type = FOCUS_TYPE::BASE;
    b->onClickScript = [&clicks](const json&) { clicks.push_back(1); };
    frames(1);
    ::testing::internal::CaptureStderr();
    net_request({{"php_func_name", "title_data_get"}});
    for (int pause : {NET_RESEND_FRAMES, 2 * NET_RESEND_FRAMES}) {
        SCOPED_TRACE(pause);
        ASSERT_TRUE(frames_until([this] { return !net->resend_arr.empty(); }));
        EXPECT_EQ(net->resend_arr[0].due_frame - (plat::frame_count() - 1), pause);
        frames(pause);
    }
    // Neither half is enough alone. Nothing is pending during the pauses between tries either, and
    // the server has noted the third request before its reply is back at the client.
    ASSERT_TRUE(frames_until([this] { return requests().size() == 3 && !net_request_pending(); }));
    frames(1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The whole captured text is compared, so this also shows that the first two failures write
    // nothing to the log.
    EXPECT_EQ(log, "server: no usable reply to title_data_get after 3 tries, given up\n");
    EXPECT_TRUE(net->resend_arr.empty());
    // Nothing waits to go again and nothing holds a press; the overlay eases away.
    frames(NET_FADE_FRAMES + 10);
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_FALSE(net_request_pending());
    EXPECT_EQ(net->fade_alpha, 0);
    plat::harness::click(300, 300);
    EXPECT_THAT(clicks, ElementsAre(1));
    EXPECT_FALSE(std::filesystem::exists(plat::data_path(NET_PENDING_FILE)));   // not a kept kind
}

TEST_F(net_fixture, a_ranking_upload_that_never_got_through_goes_again_at_the_next_start) {
    bool down = true;
    reply_with([&](const json&, httplib::Response& res) {
        std::lock_guard lock(mu);
        if (down) res.status = 503;
        else res.set_content(R"({"ret_code":0})", "application/json");
    });
    const json upload = {{"php_func_name", "rank_upload"}, {"nickname", "라온"}, {"score", 77}};
    ::testing::internal::CaptureStderr();
    net_request(upload);
    for (int pause : {NET_RESEND_FRAMES, 2 * NET_RESEND_FRAMES}) {
        ASSERT_TRUE(frames_until([this] { return !net->resend_arr.empty(); }));
        frames(pause);
    }
    ASSERT_TRUE(frames_until([this] { return requests().size() == 3 && !net_request_pending(); }));
    frames(1);
    EXPECT_TRUE(net->resend_arr.empty());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "server: no usable reply to rank_upload after 3 tries, given up; it goes again at the next start\n");

    // The next start, with the server back: the upload goes out by itself, once, and is
    // forgotten when its reply comes.
    {
        std::lock_guard lock(mu);
        down = false;
    }
    server.forget_requests();
    // Destroying the object and creating another stands for a restart: the new one has no memory
    // of the old one's queue and can know the upload only from the file.
    net->destroy();
    net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
    // settled() is true at once while nothing is in flight, so the kept upload needs this frame to
    // go out before there is anything to wait for.
    frames(1);
    ASSERT_TRUE(settled());
    const auto got = requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(json::parse(got[0].body), upload);
    const auto kept = json_parse_object(json_load(NET_PENDING_FILE).value_or(""));
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["requests"], json::array());
    net->destroy();
    net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
    // This third start should send nothing, so there is no event to wait for. Instead it gets 30
    // frames, in which a record still in the file would have gone out.
    frames(30);
    EXPECT_EQ(requests().size(), 1u);
}

// net_pending.dat as an older build or a hand may leave it: at most the newest 20 request
// records survive the load (the file says so at once), and each one sent is taken out when
// its reply comes, whatever its operation.
TEST_F(net_fixture, kept_requests_are_capped_on_load_and_each_is_forgotten_when_answered) {
    reply_text(R"({"ret_code":0})");
    auto upload = [](int score) { return json{{"php_func_name", "rank_upload"}, {"nickname", "라온"}, {"score", score}}; };
    // New records are added at the end, so the oldest stand first. Of the scores 1 to 25 the cap
    // of 20 drops 1 to 5 and leaves 6 to 25 in their order.
    json twenty_five = json::array(), newest_twenty = json::array();
    for (int i = 1; i <= 25; ++i) twenty_five.push_back(upload(i));
    for (int i = 6; i <= 25; ++i) newest_twenty.push_back(upload(i));
    // A title request is not written to the file when it fails, but one that is found there is
    // sent and forgotten like the rest. The load filters by shape and not by operation.
    const json other_kinds = json::array({upload(1), json{{"php_func_name", "title_data_get"}, {"game_version", 225}},
                                          json{{"php_func_name", "user_data_save"}, {"user_id", 5}}});
    const struct { const char* what; json stored; json loaded; } cases[] = {
        {"twenty-five uploads", twenty_five, newest_twenty},
        {"other operations", other_kinds, other_kinds},
        {"what is no request", json::array({42, "x", json::object(), upload(3)}), json::array({upload(3)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(json_save(NET_PENDING_FILE, json{{"requests", c.stored}}));
        ::testing::internal::CaptureStderr();
        // The load returns the trimmed list and also writes it back, which the next check reads
        // from the file. This happens before the network object is replaced, so no reply has
        // removed a record yet.
        EXPECT_EQ(net_pending_load(), c.loaded);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ((*json_parse_object(json_load(NET_PENDING_FILE).value_or("")))["requests"], c.loaded);

        server.forget_requests();
        net->destroy();
        net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
        frames(1);
        // The loopback server takes a few at a time: the rest may time out and go again.
        ASSERT_TRUE(frames_until([this] { return net->call_id_arr.empty() && net->resend_arr.empty(); }, 60000));
        std::set<std::string> sent, loaded;
        // Sets are compared because several requests are out at once, so their arrival order is
        // open, and one that timed out may have reached the server twice.
        for (const auto& r : requests()) sent.insert(json::parse(r.body).dump());
        for (const json& r : c.loaded) loaded.insert(r.dump());
        EXPECT_EQ(sent, loaded);
        EXPECT_EQ((*json_parse_object(json_load(NET_PENDING_FILE).value_or("")))["requests"], json::array());
        clear_msgs();
    }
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

    // The good reply is set while the failed upload still waits: the fade has used about 20 of its
    // 180 frames, so the second try finds a working server.
    reply_text(R"({"ret_code":0})");
    frames(NET_RESEND_FRAMES);
    ASSERT_TRUE(frames_until([this] { return !net->isServerFail; }));
    // The reply clears the flag but does not remove the overlay at once; it is still visible in
    // that frame and needs the full fade to reach 0.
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
    server.latch(R"({"ret_code":0})");
    // With the clock standing still, the limit on how long a request may hold presses cannot be
    // reached, so a slow test machine cannot let one of the two clicks through.
    plat::clock_override(plat::current_time_ms());   // no allowance runs out meanwhile
    net_request({{"php_func_name", "rank_upload"}});
    plat::harness::click(300, 300);
    frames(10);
    plat::harness::click(300, 300);
    EXPECT_THAT(clicks, IsEmpty());
    server.release();
    ASSERT_TRUE(settled());
    plat::harness::click(300, 300);
    // One entry and not three: presses made during the hold are dropped, not stored up and played
    // when it ends.
    EXPECT_THAT(clicks, ElementsAre(1));
}

TEST_F(net_fixture, an_unusable_reply_counts_as_a_failed_request_and_applies_nothing) {
    user_var_set("user_id", 42);
    json ranked;
    screens.on_rank_ui_list_create = [&ranked](const json& reply) { ranked = reply; };
    struct row { const char* op; std::string reply; };
    // The first row gives its length because a zero byte in the middle would otherwise end the
    // string. The last two numbers are the largest unsigned 64-bit value and 2^63, which is one
    // more than a signed 64-bit id can hold; both are valid JSON, so only a range check turns them
    // away.
    const std::vector<row> rows = {
        {"title_data_get", std::string("<html>\x01\xff\0 oops", 14)},
        {"title_data_get", "[1,2,3]"},
        {"title_data_get", R"({"ret_code":0,"version":"226"})"},
        {"title_data_get", R"({"ret_code":"0","version":226})"},
        {"title_data_get", ""},
        {"rank_list_get", R"({"ret_code":0,"rank_list":5})"},
        {"rank_list_get", R"({"ret_code":0,"rank_list":[1]})"},
        {"user_data_save", R"({"ret_code":0,"user_id":"77"})"},
        {"user_data_save", R"({"ret_code":0,"user_id":null})"},
        {"user_data_save", R"({"ret_code":0,"user_id":1.5})"},
        {"user_data_save", R"({"ret_code":0,"user_id":18446744073709551615})"},
        {"user_data_save", R"({"ret_code":0,"user_id":9223372036854775808})"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.op) + " " + r.reply);
        clear_msgs();
        // Drops the request queued by the row before. It would otherwise be counted below, and
        // could be sent again in the middle of a later row.
        net->resend_arr.clear();
        reply_text(r.reply);
        net_request({{"php_func_name", r.op}});
        ASSERT_TRUE(settled());
        frames(1);
        // Every failed request raises its own messages, even though the flag is already up from
        // the row before.
        EXPECT_THAT(toasts(), ElementsAre("Server Error"));
        EXPECT_THAT(sys_msgs(), ElementsAre("Server Connect Failed.."));
        EXPECT_TRUE(net->isServerFail);
        ASSERT_EQ(net->resend_arr.size(), 1u);
        EXPECT_EQ(net->resend_arr[0].request["php_func_name"], r.op);
    }
    EXPECT_TRUE(ranked.is_null());
    EXPECT_EQ(user_var_get("user_id", 0), 42);
}

TEST_F(net_fixture, a_request_to_a_hung_server_ends_at_its_timeout_and_goes_again) {
    // The server never answers; the request's own total timeout ends it as a failure.
    server.point_client({300, 400});
    server.stall();
    net_request({{"php_func_name", "rank_upload"}});
    ASSERT_TRUE(frames_until([this] { return net->isServerFail; }));
    EXPECT_TRUE(net->call_id_arr.empty());
    // A request that waits for its next try holds no presses; only one that is out does.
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
    // The first reply brings an unknown id, which is stored and saved, and that save sends the
    // second backup. Its reply brings the same id again, so the chain ends at two. The count is
    // needed because nothing may be in flight between the two; the 30 frames that follow would
    // show a third.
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
    // Clearing the override falls back to the host built in, if there is one. The test then stops
    // before it sends anything to that host.
    if (net_server_available()) GTEST_SKIP() << "built with a server host";
    std::vector<json> handed;
    net_request_observer_set([&handed](const json& r) { handed.push_back(r); });
    net_request({{"php_func_name", "title_data_get"}});
    // The observer writes into a local vector, so it is taken off before the vector goes out of
    // scope. It is handed the request even though nothing is sent.
    net_request_observer_set({});
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FALSE(net_request_pending());
    frames(30);
    EXPECT_FALSE(net->isServerFail);
    EXPECT_EQ(net->fade_alpha, 0);
    EXPECT_THAT(toasts(), IsEmpty());
    EXPECT_TRUE(requests().empty());
}

// ---- presses held by a server that misbehaves -------------------------------------------------

// Whether presses were held, frame by frame, and the figures the limits are about.
struct hold_log {
    double step_ms = 0;
    std::vector<bool> held;
    // A frame without a hold sets the run back to 0. With steps of 100 ms, held, held, free, held
    // gives 200 and not 300.
    double longest_ms() const {
        double longest = 0, run = 0;
        for (const bool h : held) {
            run = h ? run + step_ms : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
    // A sliding sum: each frame adds itself and takes out the one that has just left the window.
    // With 60000 ms and steps of 100 ms, n is 600, so frame 600 takes out frame 0. Until then the
    // window is simply shorter. step_ms must be set first, as it is the divisor.
    double most_in_window_ms(double window_ms) const {
        const size_t n = size_t(window_ms / step_ms);
        double most = 0, sum = 0;
        for (size_t i = 0; i < held.size(); ++i) {
            sum += held[i] ? step_ms : 0;
            if (i >= n && held[i - n]) sum -= step_ms;
            most = std::max(most, sum);
        }
        return most;
    }
    double total_ms() const { return double(std::count(held.begin(), held.end(), true)) * step_ms; }
};

// A player who presses a button that asks the server something every `every` frames, while
// `tick` moves the game's clock on by `step_ms` a frame; the title's own request goes at once.
// The frames are not drawn: nothing here is looked at, and drawing would only slow them.
struct pressing_player {
    net_fixture& f;
    obj_ui_but* button = nullptr;
    int taken = 0;
    explicit pressing_player(net_fixture& fixture) : f(fixture) {
        button = plat::create<obj_ui_but>(300, 300, -150);
        button->focus_type = FOCUS_TYPE::BASE;
        // The script keeps a pointer to this player, so the player must stay where it is, and its
        // user destroys the button before the player goes out of scope.
        button->onClickScript = [this](const json&) {
            ++taken;
            net_request({{"php_func_name", taken % 2 ? "rank_list_get" : "title_data_get"}, {"nickname", "a"}});
        };
        f.frames(1);
    }
    // Sends one title request on every call, even when every is 0 and no button is pressed. The
    // clock moves before the frame and the hold is read after it, so an entry tells the state that
    // the frame left behind.
    hold_log play(int frames, int every, double step_ms, const std::function<void()>& tick) {
        hold_log log;
        log.step_ms = step_ms;
        net_request({{"php_func_name", "title_data_get"}});
        for (int i = 0; i < frames; ++i) {
            // The press and its release fall in neighbouring frames: with every at 20 in frames 1
            // and 2, then 21 and 22. every must be 0 or at least 3, since a smaller divisor never
            // leaves a remainder of 2.
            if (every > 0 && i % every == 1) plat::harness::mouse_press(300, 300);
            if (every > 0 && i % every == 2) plat::harness::mouse_release(300, 300);
            tick();
            plat::frame_step_only();
            log.held.push_back(net_request_pending());
        }
        return log;
    }
};

enum class misbehaviour { stalls, drips, slow, refuses, unreachable };

TEST_F(net_fixture, no_server_holds_presses_past_three_seconds_in_a_row_or_five_in_a_minute) {
    struct row { misbehaviour what; const char* name; };
    const row rows[] = {
        {misbehaviour::stalls, "accepts and never answers"},
        {misbehaviour::drips, "answers a byte every 200 ms, never finishing"},
        {misbehaviour::slow, "answers after a second"},
        {misbehaviour::refuses, "refuses"},
        {misbehaviour::unreachable, "cannot be reached"},
    };
    constexpr double STEP_MS = 100;   // the game's clock per frame, held by the test
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        test_support::loopback_server bad;
        ASSERT_TRUE(bad.start(test_support::patient_timeouts));
        switch (r.what) {
        case misbehaviour::stalls: bad.stall(); break;
        case misbehaviour::drips: bad.drip(200); break;
        case misbehaviour::slow:
            bad.reply_with([&bad](const json&, httplib::Response& res) {
                bad.pause(1000);
                res.set_content(R"({"ret_code":0,"version":226})", "application/json");
            });
            break;
        // Stopping the server after its start leaves the client pointed at a port where nobody
        // listens any more.
        case misbehaviour::refuses: bad.stop(); break;
        case misbehaviour::unreachable:
            net_server_override_set("http://10.255.255.1:9/vrok.php", test_support::patient_timeouts);
            break;
        }
        // A new object for each server, so that holds already counted and resends still waiting
        // from the row before do not run into this one.
        net->destroy();
        net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
        clear_msgs();
        double now = 1000;
        plat::clock_override(now);
        pressing_player player(*this);
        auto tick = [&now] { plat::clock_override(now += STEP_MS); };
        // 75 s of a player pressing every 2 s, then a minute of none (the resends' pauses,
        // counted in frames, all run out in it).
        const hold_log pressing = player.play(750, 20, STEP_MS, tick);
        // The clock and the network object carry on from the first part; only the presses stop.
        // The 600 frames of 100 ms make up the minute.
        const hold_log after = player.play(600, 0, STEP_MS, tick);
        EXPECT_LE(pressing.longest_ms(), 3000);
        EXPECT_LE(pressing.most_in_window_ms(60000), 5000);
        EXPECT_LE(after.longest_ms(), 3000);
        EXPECT_GT(player.taken, 25);   // of 37 presses
        if (r.what == misbehaviour::stalls || r.what == misbehaviour::drips) {
            // A lower limit as well, since the upper ones would also pass if requests held nothing
            // at all. It is asked only of the two servers that keep a request open without
            // finishing it.
            EXPECT_GE(pressing.longest_ms(), 2000) << "a request held presses for a moment first";
        }
        // Nothing holds any more and the overlay has eased away.
        EXPECT_FALSE(net_request_pending());
        EXPECT_EQ(net->fade_alpha, 0);
        if (r.what == misbehaviour::slow) {
            // Late replies are handled as any reply.
            EXPECT_TRUE(frames_until([] {
                for (const std::string& t : toasts())
                    if (t == "Need Update [225->226]") return true;
                return false;
            }));
        }
        // The button goes first because its script points to the player, which ends with this
        // round. The client is then turned back to the fixture's own server, since this row had
        // pointed it elsewhere.
        player.button->destroy();
        plat::clock_override(-1);
        net_server_override_set("");
        bad.stop();
        server.point_client(test_support::patient_timeouts);
    }
}

// The holds against a stalled server on the real clock, with the game's own timeouts: one
// request and its tries, and a player who presses every 2 s. A measurement, not a check; run
// it with --gtest_also_run_disabled_tests --gtest_filter='*holds_measured*'.
TEST_F(net_fixture, DISABLED_holds_measured_against_a_stalled_server) {
    server.stall();
    server.point_client({5000, 15000});
    struct scenario { const char* name; int every; };
    for (const scenario& sc : {scenario{"one request and its tries", 0}, scenario{"a press every 2 s", 120}}) {
        net->destroy();
        net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
        pressing_player player(*this);
        // Frames at the game's pace, each held as long as the sample says.
        auto next = std::chrono::steady_clock::now();
        // Each wake-up time is reckoned from the one before and not from now, so a slow frame is
        // made up for and 3600 frames still take close to a minute.
        auto tick = [&next] {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        };
        const hold_log log = player.play(3600, sc.every, 1000.0 / 60, tick);
        std::printf("stalled server, %s: held %.1f s of 60 s, longest stretch %.1f s, %d presses taken\n", sc.name,
                    log.total_ms() / 1000, log.longest_ms() / 1000, player.taken);
        player.button->destroy();
    }
}

}  // namespace
