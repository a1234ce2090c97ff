// The server's replies: any bytes as the body of a reply to each operation the game sends,
// handed to the server client exactly as a finished request reaches it, with a frame after
// whenever the reply put a message up, so that it is drawn.
#include <cstddef>
#include <cstdint>

#include "assets/assets.h"
#include "core/global.h"
#include "core/global_network.h"
#include "core/global_vars.h"
#include "core/msg.h"
#include "core/user_data.h"
#include "fuzz_support.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace {
obj_global_network* net = nullptr;
int next_id = 1;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    if (!plat::harness::start(320, 180)) return 0;
    assets::assets_register_all();
    plat::font_set_default(game_font_add());
    user_data_st_set(nlohmann::json::object());
    plat::room_add({"rm_fuzz", 0, {}});
    plat::start_room("rm_fuzz");
    net = plat::create<obj_global_network>(0, 0, NETWORK_DEPTH);
    plat::harness::run_frames(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!net || size < 1) return 0;
    static const char* const ops[] = {"title_data_get", "rank_list_get", "rank_upload",
                                      "user_data_save", "shop_open", ""};
    const char* op = ops[data[0] % 6];
    // The high bits pick the stored user id the reply is compared with, and now and then an
    // HTTP failure instead of a success.
    if (data[0] & 0x40) user_var_set("user_id", 12345);
    else user_data_st_set(nlohmann::json::object());
    const int http_status = (data[0] & 0x80) && (data[0] & 0x20) ? 500 : 200;

    const int id = next_id++;
    net->call_id_arr.push_back(id);
    net->call_req_st[std::to_string(id)] = {{"php_func_name", op}, {"nickname", "fuzz"}};
    plat::async_event ev{plat::async_kind::http, id, 0, http_status,
                         std::string(fuzz::text_of(data + 1, size - 1)), ""};
    net->on_async(ev);
    // A frame is slow next to the rest: only a reply that put something up draws one.
    if (!plat::all<obj_msg>().empty() || !plat::all<obj_msg_sys>().empty()) plat::harness::run_frames(1);

    // Back to a quiet client: no resend waits, no message stays up, nothing is pending.
    net->resend_arr.clear();
    net->call_id_arr.clear();
    net->call_req_st = nlohmann::json::object();
    for (auto* m : plat::all<obj_msg>()) m->destroy();
    for (auto* m : plat::all<obj_msg_sys>()) m->destroy();
    return 0;
}
