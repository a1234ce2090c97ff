#pragma once
// obj_global_network: the persistent service object of the server client. Created once by
// the boot object and kept for the whole program run.
//
// It sends every request of `net_request` (core/network.h), keeps the requests in flight by
// their call id, dispatches each reply by the operation its request named, and dims the
// screen with a turning mascot face while the server cannot be reached. A request that fails
// (no answer, an HTTP error, or a reply that is not the JSON object its operation expects)
// shows "Server Error" and "Server Connect Failed.." and is sent again, as a new request with
// a new id, 180 frames later, then 360 frames after its second failure. After its third
// failure it is given up, with one log line, so a server that never answers cannot hold the
// player's presses for ever; when nothing else is out or waiting the overlay eases away.
// The resends are kept here rather than in delayed calls of the room, so a room change never
// drops one.
//
// A request in flight holds the player's presses, but never for long, whatever the server
// does (stalls, drips, refuses): presses wait at most 2.5 s in a row and 4.5 s in any minute
// (a frame's lateness short of 3 s and 5 s). Past that, what is in flight or waiting to go
// again goes on in the background, holding nothing, and the overlay eases away; a late reply
// is handled as any reply (the ranking overlay opens only over the title it was asked from). A reply is checked whole before any of it is applied: a bad one changes nothing
// but the connection state.
//
// Operations whose reply nothing waits for (the ranking upload) must still arrive some day:
// from the moment they are first sent until their reply comes they are kept in
// net_pending.dat in the data dir, and whatever is still there is sent again at the next
// start, and taken out of the file when its reply comes, whatever its operation.

#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/http.h"

constexpr double NETWORK_DEPTH = -290;
constexpr int NET_RESEND_FRAMES = 180;   // the pause before the first resend; it doubles
constexpr int NET_SEND_TRIES = 3;        // sends of one request before it is given up
constexpr const char* NET_PENDING_FILE = "net_pending.dat";
constexpr int NET_PENDING_MAX = 20;      // kept requests; beyond this the oldest is dropped
constexpr int NET_FADE_FRAMES = 20;
constexpr double NET_FADE_ALPHA = 0.8;
constexpr double NET_HOLD_STRETCH_MS = 2500;   // longest presses wait in a row for replies
constexpr double NET_HOLD_MINUTE_MS = 4500;    // most presses wait in any NET_HOLD_WINDOW_MS
constexpr double NET_HOLD_WINDOW_MS = 60000;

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

    // `dim`: the failed request still holds presses (or will when it goes again), so the
    // overlay comes up; a failure in the background only says so.
    void func_net_fail(bool dim = true);
    void func_net_success();

    // Whether presses wait for a reply now (by plat::current_time_ms): some request in flight
    // holds them and the stretch and the minute's allowance are not spent.
    bool presses_held();

    std::string server_host_name;                  // the script's full address; "": offline
    std::vector<int> call_id_arr;                  // requests in flight, in the order sent
    nlohmann::json call_req_st = nlohmann::json::object();   // id (decimal) -> request record
    plat::http_headers header_map;
    plat::http_options http_opt;
    bool isServerFail = false;
    double fade_alpha = 0;

    // A failed request goes again in the step of the frame `due_frame` (plat::frame_count),
    // 180 frames after the frame of its first failure, 360 after its second; `tries` counts
    // its sends so far.
    // `holds`: it will hold presses again when it goes (false once sent to the background).
    struct resend { int64_t due_frame; nlohmann::json request; int tries = 1; bool holds = true; };
    std::vector<resend> resend_arr;                // failed requests waiting to go again

private:
    void send_try(const nlohmann::json& request, int tries, bool holds);
    void reply_done(int id, const plat::async_event& ev);
    void reply_failed(int id);
    void forget(int id);
    void fade_to(double dest);
    void fade_away();   // eases to 0 unless already clear or on the way
    void pending_send();
    void hold_update(double now);
    void hold_release(double now);
    double hold_used(double now) const;
    bool foreground() const;

    struct flight { int tries = 1; bool holds = true; };
    std::map<int, flight> flights_;               // id in flight -> sends so far, whether it holds
    double hold_since_ = -1;                      // start of the current stretch of held presses
    std::vector<std::pair<double, double>> holds_;   // ended stretches of the last minute
    bool pending_sent_ = false;                   // the kept requests of earlier runs went out
    nlohmann::json pending_out_ = nlohmann::json::array();   // those of them still unanswered

    double fade_start_ = 0, fade_dest_ = 0;
    int fade_elapsed_ = 0, fade_frames_ = 0;      // fade_frames_ 0: no fade running
    int64_t fade_set_frame_ = 0;
};

// The server client, nullptr before the boot made it.
obj_global_network* global_network();

// The requests kept in net_pending.dat as the next start sends them: at most NET_PENDING_MAX
// request records, the newest (a longer or mixed file is written back so); an unusable file
// is set aside and reads as none.
nlohmann::json net_pending_load();
