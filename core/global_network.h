#pragma once
// obj_global_network: the persistent service object of the server client. Created once by
// the boot object and kept for the whole program run.
//
// It sends every request of `net_request` (core/network.h), keeps the requests in flight by
// their call id, dispatches each reply by the operation its request named, and dims the
// screen with a turning mascot face while the server cannot be reached. A request that fails
// (no answer, an HTTP error, or a reply that is not the JSON object its operation expects)
// shows "Server Error" and "Server Connect Failed.." and is sent again, as a new request with
// a new id, 180 frames later, without limit. The resends are kept here rather than in delayed
// calls of the room, so a room change never drops one. A reply is checked whole before any of
// it is applied: a bad one changes nothing but the connection state.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/http.h"

constexpr double NETWORK_DEPTH = -290;
constexpr int NET_RESEND_FRAMES = 180;
constexpr int NET_FADE_FRAMES = 20;
constexpr double NET_FADE_ALPHA = 0.8;

namespace RET_CODE {
constexpr int SUCCESS = 0;
constexpr int NONE = -5;   // the reply carries no result code
}

class obj_global_network : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_global_network"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_async(const plat::async_event& ev) override;

    // Sends one request record and registers it as in flight (net_request lands here).
    void send(const nlohmann::json& request);

    void func_net_fail();
    void func_net_success();

    std::string server_host_name;                  // the script's full address; "": offline
    std::vector<int> call_id_arr;                  // requests in flight, in the order sent
    nlohmann::json call_req_st = nlohmann::json::object();   // id (decimal) -> request record
    plat::http_headers header_map;
    plat::http_options http_opt;
    bool isServerFail = false;
    double fade_alpha = 0;

    // A failed request goes again in the step of the frame `due_frame` (plat::frame_count),
    // 180 frames after the frame of its failure.
    struct resend { int64_t due_frame; nlohmann::json request; };
    std::vector<resend> resend_arr;                // failed requests waiting to go again

private:
    void reply_done(int id, const plat::async_event& ev);
    void reply_failed(int id);
    void forget(int id);
    void fade_to(double dest);

    double fade_start_ = 0, fade_dest_ = 0;
    int fade_elapsed_ = 0, fade_frames_ = 0;      // fade_frames_ 0: no fade running
    int64_t fade_set_frame_ = 0;
};

// The server client, nullptr before the boot made it.
obj_global_network* global_network();
