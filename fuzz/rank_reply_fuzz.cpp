// The ranking list as the server may send it: any bytes as the body of a "rank_list_get" reply,
// handed to the server client over the real title screen, so that the overlay is built from its
// rows (names, numbers, cards, the saved runs they carry) and drawn, then closed again.
#include <cstddef>
#include <cstdint>

#include "core/click_manager.h"
#include "core/fade.h"
#include "core/global_manager.h"
#include "core/global_network.h"
#include "core/msg.h"
#include "fuzz_support.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "run/menu_kit.h"
#include "run/menus.h"
#include "run/run.h"

namespace {
int next_id = 1;
bool ready = false;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    if (!plat::harness::start(320, 180)) return 0;
    game_register();
    plat::start_room(BOOT_ROOM);
    plat::harness::run_frames(1);
    plat::room_goto(RM_TITLE);
    plat::harness::run_frames(60);
    ready = plat::room_current() == RM_TITLE && global_network() != nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    obj_global_network* net = global_network();
    if (!ready || !net) return 0;
    const int id = next_id++;
    net->call_id_arr.push_back(id);
    net->call_req_st[std::to_string(id)] = {{"php_func_name", "rank_list_get"}, {"nickname", "fuzz"}};
    plat::async_event ev{plat::async_kind::http, id, 0, 200, std::string(fuzz::text_of(data, size)), ""};
    net->on_async(ev);
    plat::harness::run_frames(1);

    // Back to the bare title: the overlay closed, its fades and every message gone.
    if (focus_type_get() == FOCUS_TYPE::MENU) menu::menu_close();
    for (auto* f : plat::all<obj_fade>()) f->destroy();
    for (auto* m : plat::all<obj_msg>()) m->destroy();
    for (auto* m : plat::all<obj_msg_sys>()) m->destroy();
    net->resend_arr.clear();
    net->call_id_arr.clear();
    net->call_req_st = nlohmann::json::object();
    click_set_active(true);
    return 0;
}
