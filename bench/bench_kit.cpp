// Frame cost of a busy menu screen in the software renderer: 60 widgets (buttons, labels and
// panels), 10 toasts and 20 running tweens, step and draw together.
#include "bench_support.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/click_manager.h"
#include "core/msg.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "core/widgets.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace {

// Makes 20 panels, 25 buttons and 15 labels, the 60 widgets, plus the 10 starting toasts. It is
// called from the room's creation function, so the instances are made as that room is built.
void build_screen() {
    ui_panel_create(960, 540, 1700, 940, "spr_ui_nine00", -100)->image_blend = plat::make_color_rgb(241, 201, 131);
    for (int i = 0; i < 19; ++i)
        ui_panel_create(200 + (i % 5) * 380, 200 + (i / 5) * 220, 340, 190, "spr_ui_nine00", -110);
    for (int i = 0; i < 25; ++i) {
        auto* b = plat::create<obj_ui_but>(200 + (i % 5) * 380, 240 + (i / 5) * 180, -150);
        // Even indices get the Latin text and odd ones the Korean, so both scripts are laid out
        // and drawn.
        b->text = i % 2 ? "다음 스테이지" : "Back";
        b->text_scale = 1.2;
    }
    for (int i = 0; i < 15; ++i) {
        auto* l = plat::create<obj_ui_label>(200 + (i % 5) * 380, 160 + (i / 5) * 300, -150);
        // The running number makes each label's string different, and the colour tags make the
        // markup part of the load.
        l->text = "[c_red]공격력[/c] +" + std::to_string(i) + " 카드를 끌어서 놓으세요";
        l->text_color = global.text_color_brown;
    }
    for (int i = 0; i < 10; ++i) msg_create("다이아가 부족합니다 " + std::to_string(i));
}

// Keeps 20 movers running: each slides a button back into place over 40 frames.
void keep_tweens(int frame_no) {
    const auto buttons = plat::all<obj_ui_but>();
    // Starts are staggered by two frames: button 0 restarts on frames 0 and 40, button 1 on 38 and
    // 78, button 19 on 2 and 42. Any 40 consecutive frames therefore start each of the 20 once,
    // and fewer buttons just means fewer movers.
    for (size_t i = 0; i < 20 && i < buttons.size(); ++i)
        if ((frame_no + int(i) * 2) % 40 == 0) inst_move_simple(buttons[i], 0, 30, 40);
}

// The floor under every screen: clearing and presenting an empty room.
void bm_empty_frame(benchmark::State& state) {
    if (!plat::harness::start(1600, 900)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    plat::room_add({"rm_bench_empty", 0x303030, {}});
    plat::start_room("rm_bench_empty");
    std::vector<double> us;
    for (auto _ : state) {
        plat::frame();
        // Read right after the frame, since the value describes the latest one only.
        us.push_back(plat::last_frame_work_us());
    }
    bench::frame_counters(state, us);
    plat::harness::stop();
}
BENCHMARK(bm_empty_frame)->Unit(benchmark::kMillisecond)->Iterations(600);

void bm_kit_frame(benchmark::State& state) {
    // Same window size as the empty-frame benchmark, so the two results can be compared.
    if (!plat::harness::start(1600, 900)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    assets::assets_register_all();
    const plat::font_id f = plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 17);
    if (f != plat::NO_FONT) plat::font_set_default(f);
    user_data_st_set(nlohmann::json::object());
    plat::room_add({"rm_bench_kit", 0x303030, [] {
                        plat::create<obj_click_manager>(0, 0, -200);
                        build_screen();
                    }});
    plat::start_room("rm_bench_kit");
    for (int i = 0; i < 40; ++i) {
        keep_tweens(i);
        plat::frame();   // sprites painted, text laid out, every mover started
    }
    std::vector<double> us;
    // Continues the warm-up's count of 0 to 39, so the stagger goes on unbroken: frame 40 restarts
    // button 0 as its 40-frame move runs out.
    int n = 40;
    for (auto _ : state) {
        keep_tweens(n++);
        // Tops up by at most one toast a frame as old ones go.
        if (plat::count<obj_msg>() < 10) msg_create("다이아가 부족합니다");
        plat::frame();
        us.push_back(plat::last_frame_work_us());
    }
    bench::frame_counters(state, us);
    // Counts after the last frame, showing whether the intended load held.
    state.counters["movers"] = double(plat::count<obj_mover>());
    state.counters["toasts"] = double(plat::count<obj_msg>());
    plat::harness::stop();
}
BENCHMARK(bm_kit_frame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
