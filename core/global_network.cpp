#include "core/global_network.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "core/files.h"
#include "core/global_vars.h"
#include "core/kit_hooks.h"
#include "core/msg.h"
#include "core/network.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/system.h"

using nlohmann::json;

namespace {

// Every request is bounded: a hung server frees the player's input after this at the latest.
constexpr long CONNECT_TIMEOUT_MS = 5000;
constexpr long TOTAL_TIMEOUT_MS = 15000;
constexpr const char* SCRIPT_PATH = "/vrok.php";

struct override_st {
    std::string address;
    plat::http_options options;
};

override_st& override_slot() {
    static override_st o;
    return o;
}

net_request_observer& observer_slot() {
    static net_request_observer observer;
    return observer;
}

int game_version_get() {
    if (auto* v = vars_get()) return v->game_version;
    return 225;
}

// A whole number, also when a server writes it as 226.0; nothing for anything else, and
// nothing for one beyond 64 signed bits (read as signed it would wrap to another number).
std::optional<int64_t> whole_number(const json& v) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(INT64_MAX)) return std::nullopt;
        return int64_t(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15) return int64_t(d);
    }
    return std::nullopt;
}

// Operations whose reply nothing waits for, which are therefore kept until they arrive.
bool kept_operation(const json& request) {
    return request.is_object() && request.value("php_func_name", std::string()) == "rank_upload";
}

std::string operation_name(const json& request) {
    const std::string op = request.is_object() ? request.value("php_func_name", std::string()) : std::string();
    return op.empty() ? std::string("a request") : op;
}

void pending_store(const json& requests);

json pending_read() {
    const std::string path = plat::data_path(NET_PENDING_FILE);
    std::string why;
    auto text = json_try_load_path(path, why, NET_PENDING_FILE_MAX);
    if (!text && why.empty()) return json::array();
    auto file = text ? json_parse_object(*text) : std::nullopt;
    if (file && file->contains("requests") && (*file)["requests"].is_array()) return (*file)["requests"];
    // Set aside, so the requests may still be recovered by hand and the next keep starts afresh.
    std::string aside_why;
    const auto aside = plat::file_set_aside(path, aside_why);
    plat::log_line("server: " + path + (text ? " is not a list of requests" : " cannot be read (" + why + ")") +
                   "; " + (aside ? "kept as " + *aside : "it could not be set aside (" + aside_why + ")") +
                   ", no earlier requests go again");
    return json::array();
}

// The kept requests as every change and the start see them: only request records, and no
// more than NET_PENDING_MAX, the newest; a longer or mixed file (hand-edited, or of another
// build) is written back so.
json pending_load() {
    const json read = pending_read();
    json requests = json::array();
    for (const json& r : read)
        if (r.is_object() && r.contains("php_func_name") && r["php_func_name"].is_string()) requests.push_back(r);
    if (requests.size() > size_t(NET_PENDING_MAX)) {
        plat::log_line("server: " + std::to_string(requests.size()) + " requests wait for the server; only the newest " +
                       std::to_string(NET_PENDING_MAX) + " are kept");
        requests.erase(requests.begin(), requests.end() - NET_PENDING_MAX);
    }
    if (requests.size() != read.size()) pending_store(requests);
    return requests;
}

void pending_store(const json& requests) {
    json_save(NET_PENDING_FILE, json{{"requests", requests}});
}

void pending_add(const json& request) {
    json requests = pending_load();
    requests.push_back(request);
    if (requests.size() > size_t(NET_PENDING_MAX)) {
        plat::log_line("server: more than " + std::to_string(NET_PENDING_MAX) +
                       " requests wait for the server; the oldest is dropped");
        requests.erase(requests.begin());
    }
    pending_store(requests);
}

void pending_remove(const json& request) {
    json requests = pending_load();
    for (auto it = requests.begin(); it != requests.end(); ++it) {
        if (*it == request) {
            requests.erase(it);
            pending_store(requests);
            return;
        }
    }
}

// What a checked reply asks to be done; filled before anything is applied.
struct reply_plan {
    enum class kind { nothing, toast, sys_msg, rank_list, store_user_id } what = kind::nothing;
    std::string text;
    int64_t user_id = 0;
};

// Checks a parsed reply against what its operation reads. Nothing when the reply is unusable.
std::optional<reply_plan> reply_plan_get(const std::string& op, const json& reply) {
    int64_t ret_code = RET_CODE::NONE;
    if (auto it = reply.find("ret_code"); it != reply.end()) {
        auto n = whole_number(*it);
        if (!n) return std::nullopt;
        ret_code = *n;
    }
    reply_plan plan;
    if (op == "title_data_get") {
        auto it = reply.find("version");
        if (it == reply.end()) return plan;   // a server that says nothing about versions
        if (!it->is_number()) return std::nullopt;
        const double server_version = it->get<double>();
        const int own = game_version_get();
        if (server_version > own) {
            plan.what = reply_plan::kind::toast;
            plan.text = text_value_create("Need Update [{0}->{1}]", json::array({"0", own, "1", *it}));
        }
        return plan;
    }
    if (op == "rank_list_get") {
        // A server with nobody ranked yet may leave the list out: that is an empty board.
        plan.what = reply_plan::kind::rank_list;
        auto it = reply.find("rank_list");
        if (it == reply.end()) return plan;
        if (!it->is_array()) return std::nullopt;
        for (const json& row : *it)
            if (!row.is_object()) return std::nullopt;
        return plan;
    }
    if (op == "rank_upload") return plan;
    if (op == "user_data_save") {
        if (ret_code != RET_CODE::SUCCESS) {
            plan.what = reply_plan::kind::sys_msg;
            plan.text = op + " Failed";
            return plan;
        }
        plan.what = reply_plan::kind::sys_msg;
        plan.text = op + " Success";
        if (auto it = reply.find("user_id"); it != reply.end()) {
            auto id = whole_number(*it);
            if (!id) return std::nullopt;
            const json stored = user_var_get("user_id", NONE_VALUE);
            const auto stored_id = whole_number(stored);
            if (!stored_id || *stored_id != *id) {
                plan.what = reply_plan::kind::store_user_id;
                plan.user_id = *id;
            }
        }
        return plan;
    }
    plan.what = reply_plan::kind::toast;
    plan.text = op;
    return plan;
}

}  // namespace

// ---- the free functions -------------------------------------------------------------------

obj_global_network* global_network() { return plat::first<obj_global_network>(); }

std::string net_server_address() {
    if (!override_slot().address.empty()) return override_slot().address;
    const std::string host = SEVENLINE_SERVER_HOST;
    return host.empty() ? std::string() : "https://" + host + SCRIPT_PATH;
}

bool net_server_available() { return !net_server_address().empty(); }

plat::http_options net_http_options() {
    if (!override_slot().address.empty()) return override_slot().options;
    return {CONNECT_TIMEOUT_MS, TOTAL_TIMEOUT_MS};
}

void net_server_override_set(const std::string& address, plat::http_options options) {
    override_slot() = {address, options};
    if (auto* n = global_network()) {
        n->server_host_name = net_server_address();
        n->http_opt = net_http_options();
    }
}

bool net_request_pending() {
    auto* n = global_network();
    return n && n->presses_held();
}

std::string net_request_log_text(const json& request) {
    if (!request.is_object() || !request.contains("order_id")) return json_text(request);
    json shown = request;
    shown["order_id"] = "***";
    return json_text(shown);
}

void net_request_observer_set(net_request_observer observer) { observer_slot() = std::move(observer); }

void net_request(const json& request) {
    if (observer_slot()) observer_slot()(request);
    obj_global_network* n = global_network();
    if (!n || n->server_host_name.empty()) {
        debug_log("net_request (offline) : " + request.value("php_func_name", std::string("?")));
        return;
    }
    n->send(request);
}

// ---- obj_global_network -------------------------------------------------------------------

void obj_global_network::on_create() {
    persistent = true;
    depth = NETWORK_DEPTH;
    server_host_name = net_server_address();
    http_opt = net_http_options();
    call_id_arr.clear();
    call_req_st = json::object();
    header_map = {
        {"Content-Type", "application/json"},
        {"Accept-Encoding", "gzip, deflate"},
        {"Accept-Language", "ko-KR,ko;q=0.9,en-US;q=0.8,en;q=0.7"},
    };
    isServerFail = false;
    fade_alpha = 0;
}

void obj_global_network::send(const json& request) {
    // Kept before it goes: a program that ends before the reply still sends it next time.
    if (kept_operation(request)) pending_add(request);
    send_try(request, 1, true);
}

void obj_global_network::send_try(const json& request, int tries, bool holds) {
    const std::string text = json_text(request);
    const int id = plat::http_post(server_host_name, header_map, text, http_opt);
    call_id_arr.push_back(id);
    call_req_st[std::to_string(id)] = request;
    flights_[id] = {tries, holds};
    // The stretch of held presses starts with the send, not with the next frame.
    hold_update(plat::current_time_ms());
    debug_log("net_request : " + net_request_log_text(request));
}

// Nothing on screen waits for what earlier runs kept: it goes in the background.
void obj_global_network::pending_send() {
    pending_sent_ = true;
    pending_out_ = pending_load();
    for (const json& request : pending_out_) send_try(request, 1, false);
}

// ---- held presses ---------------------------------------------------------------------------

bool obj_global_network::foreground() const {
    for (const auto& [id, f] : flights_)
        if (f.holds) return true;
    for (const resend& r : resend_arr)
        if (r.holds) return true;
    return false;
}

// Held time within the minute before `now`, the open stretch included.
double obj_global_network::hold_used(double now) const {
    const double from = now - NET_HOLD_WINDOW_MS;
    double used = 0;
    for (const auto& [start, end] : holds_) used += std::max(0.0, end - std::max(start, from));
    if (hold_since_ >= 0) used += now - std::max(hold_since_, from);
    return used;
}

void obj_global_network::hold_update(double now) {
    std::erase_if(holds_, [&](const auto& h) { return h.second < now - NET_HOLD_WINDOW_MS; });
    bool wanted = false;
    for (const auto& [id, f] : flights_) wanted = wanted || f.holds;
    if (!wanted) {
        if (hold_since_ >= 0) holds_.emplace_back(hold_since_, now);
        hold_since_ = -1;
        return;
    }
    if (hold_since_ < 0) hold_since_ = now;
    if (now - hold_since_ >= NET_HOLD_STRETCH_MS || hold_used(now) >= NET_HOLD_MINUTE_MS) hold_release(now);
}

// Everything in flight or waiting to go again goes on in the background from now.
void obj_global_network::hold_release(double now) {
    for (auto& [id, f] : flights_) f.holds = false;
    for (resend& r : resend_arr) r.holds = false;
    if (hold_since_ >= 0) holds_.emplace_back(hold_since_, std::max(hold_since_, now));
    hold_since_ = -1;
    fade_away();
}

bool obj_global_network::presses_held() {
    hold_update(plat::current_time_ms());
    return hold_since_ >= 0;
}

json net_pending_load() { return pending_load(); }

void obj_global_network::on_async(const plat::async_event& ev) {
    if (ev.kind != plat::async_kind::http) return;
    if (std::find(call_id_arr.begin(), call_id_arr.end(), ev.id) == call_id_arr.end()) return;
    if (ev.status == 1) return;   // still running
    if (ev.status == 0 && ev.http_status >= 200 && ev.http_status < 300) {
        reply_done(ev.id, ev);
    } else {
        reply_failed(ev.id);
    }
}

void obj_global_network::reply_done(int id, const plat::async_event& ev) {
    const json request = call_req_st.value(std::to_string(id), json::object());
    const std::string op = request.is_object() ? request.value("php_func_name", std::string()) : std::string();
    auto reply = json_parse_object(ev.result);
    const auto plan = reply ? reply_plan_get(op, *reply) : std::nullopt;
    if (!plan) {
        plat::log_line("server: the reply to " + (op.empty() ? std::string("a request") : op) +
                       " was not usable");
        reply_failed(id);
        return;
    }
    // Kept or not, a request sent from the file is done with once its reply is here.
    const auto from_file = std::find(pending_out_.begin(), pending_out_.end(), request);
    const bool was_kept = from_file != pending_out_.end();
    if (was_kept) pending_out_.erase(from_file);
    if (was_kept || kept_operation(request)) pending_remove(request);
    forget(id);
    switch (plan->what) {
    case reply_plan::kind::nothing: break;
    case reply_plan::kind::toast: msg_create(plan->text); break;
    case reply_plan::kind::sys_msg: msg_sys_create(plan->text); break;
    case reply_plan::kind::rank_list:
        if (!reply->contains("rank_list")) (*reply)["rank_list"] = json::array();
        kit_run_screens_get().rank_ui_list_create(*reply);
        break;
    case reply_plan::kind::store_user_id:
        msg_sys_create(plan->text);
        user_var_set("user_id", plan->user_id);
        user_save();
        break;
    }
    func_net_success();
}

void obj_global_network::reply_failed(int id) {
    const json request = call_req_st.value(std::to_string(id), json());
    const auto t = flights_.find(id);
    const flight f = t == flights_.end() ? flight{} : t->second;
    msg_create("Server Error");
    if (!request.is_null()) {
        if (f.tries < NET_SEND_TRIES) {
            const int64_t pause = int64_t(NET_RESEND_FRAMES) << (f.tries - 1);
            resend_arr.push_back({plat::frame_count() + pause, request, f.tries, f.holds});
        } else {
            plat::log_line("server: no usable reply to " + operation_name(request) + " after " +
                           std::to_string(f.tries) + " tries, given up" +
                           (kept_operation(request) ? "; it goes again at the next start" : ""));
        }
    }
    forget(id);
    func_net_fail(f.holds);
    // Nothing left that holds the player: the overlay must not darken the game meanwhile.
    if (!foreground()) fade_away();
}

void obj_global_network::forget(int id) {
    call_id_arr.erase(std::remove(call_id_arr.begin(), call_id_arr.end(), id), call_id_arr.end());
    call_req_st.erase(std::to_string(id));
    flights_.erase(id);
    hold_update(plat::current_time_ms());
}

void obj_global_network::func_net_fail(bool dim) {
    isServerFail = true;
    if (dim) fade_to(NET_FADE_ALPHA);
    msg_sys_create("Server Connect Failed..");
}

void obj_global_network::func_net_success() {
    if (!isServerFail) return;
    isServerFail = false;
    fade_to(0);
}

void obj_global_network::fade_away() {
    const bool easing_out = fade_frames_ > 0 && fade_dest_ == 0;
    if (!easing_out && (fade_alpha > 0 || fade_dest_ > 0)) fade_to(0);
}

// The same cosine in-out ease as the variable tweens, run here because those belong to the
// room and a room change would leave the overlay half faded.
void obj_global_network::fade_to(double dest) {
    fade_start_ = fade_alpha;
    fade_dest_ = dest;
    fade_elapsed_ = 0;
    fade_frames_ = NET_FADE_FRAMES;
    fade_set_frame_ = plat::frame_count();
}

void obj_global_network::on_step() {
    hold_update(plat::current_time_ms());
    // Like a tween made now, the fade takes its first step in the next frame.
    if (fade_frames_ > 0 && plat::frame_count() > fade_set_frame_) {
        ++fade_elapsed_;
        const double t = double(fade_elapsed_) / fade_frames_;
        fade_alpha = fade_start_ + (fade_dest_ - fade_start_) * (1 - std::cos(std::numbers::pi * t)) / 2;
        if (fade_elapsed_ >= fade_frames_) {
            fade_alpha = fade_dest_;
            fade_frames_ = 0;
        }
    }
    // What earlier runs kept goes out once the address is known (tests set theirs after the
    // client is made).
    if (!pending_sent_ && !server_host_name.empty()) pending_send();
    // A resend may fail at once (no network at all) and queue itself again: walk a copy.
    std::vector<resend> due;
    for (auto it = resend_arr.begin(); it != resend_arr.end();) {
        if (plat::frame_count() >= it->due_frame) {
            due.push_back(std::move(*it));
            it = resend_arr.erase(it);
        } else {
            ++it;
        }
    }
    for (const resend& r : due) {
        // The client was switched offline meanwhile: nothing goes out, nothing waits.
        if (server_host_name.empty()) continue;
        send_try(r.request, r.tries + 1, r.holds);
    }
}

void obj_global_network::on_draw() {
    if (fade_alpha <= 0) return;
    const plat::color c = plat::draw_get_color();
    const double a = plat::draw_get_alpha();
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(fade_alpha);
    plat::draw_rectangle(0, 0, plat::ROOM_WIDTH, plat::ROOM_HEIGHT, false);
    plat::draw_set_color(c);
    plat::draw_set_alpha(a);
    plat::draw_sprite_ext("spr_orlip_say_confuse", 0, plat::ROOM_WIDTH / 2.0, plat::ROOM_HEIGHT / 2.0, 1,
                          1, image_angle, plat::c_white, 1);
    image_angle += 1;
}
