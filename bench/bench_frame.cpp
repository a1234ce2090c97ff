// Frame cost of a busy screen: 300 sprite instances (some turned, some tinted, a few
// additive), 40 rich-text elements and 4 particle systems, in the 1920 x 1080 room drawn
// into a 1600 x 900 window through the software renderer. Reports the median and the 99th
// percentile of the engine's own step+draw+present time per frame.
//
// The text part measures whatever text renderer is linked: with the stand-in it costs
// nothing, with the real one it measures the real thing; the benchmark is the same.
#include "bench_support.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/image.h"
#include "platform/particles.h"
#include "platform/text.h"

namespace {

struct obj_bench_sprite : plat::instance {
    double phase = 0;
    void on_step() override {
        phase += 0.05;
        x = xstart + 6 * std::cos(phase);
    }
};

struct obj_bench_text : plat::instance {
    plat::rich_text text;
    explicit obj_bench_text(std::string s) : text(std::move(s)) {
        text.scale(1.2).align(plat::halign::center, plat::valign::middle).wrap(260);
    }
    void on_draw() override { text.draw(x, y, plat::c_white, 1.0); }
};

struct obj_bench_additive : obj_bench_sprite {
    void on_draw() override {
        plat::gpu_set_blendmode(plat::blend::add);
        draw_self();
        plat::gpu_set_blendmode(plat::blend::normal);
    }
};

// What the game's screens are made of: small icons with soft edges (the two smaller sizes)
// and panels, buttons and card faces, opaque inside their rounded corners (the larger ones).
void register_sprites() {
    const int sizes[] = {24, 40, 64, 96, 128};
    for (int k = 0; k < 5; ++k) {
        const int n = sizes[k];
        plat::sprite_add("spr_bench_" + std::to_string(k), {n, n, 1, n / 2.0, n / 2.0, {}, [n, k](plat::image& c, int) {
                             if (k < 2) {
                                 c.fill_circle(n / 2.0, n / 2.0, n / 2.0 - 1, {uint8_t(60 + 40 * k), 120, 200, 200});
                                 c.fill_circle(n / 2.0, n / 2.0, n / 4.0, {255, 240, 200, 220});
                                 return;
                             }
                             c.fill_round_rect(0, 0, n, n, n / 6.0, {60, 40, 30, 255});
                             c.fill_round_rect(3, 3, n - 3, n - 3, n / 7.0, {uint8_t(60 + 40 * k), 120, 200, 255});
                             c.fill_circle(n / 2.0, n / 2.0, n / 4.0, {255, 240, 200, 255});
                         }});
    }
}

void build_scene() {
    plat::room_add({"rm_bench", plat::make_color_rgb(30, 32, 44), [] {
                        for (int i = 0; i < 300; ++i) {
                            const double x = 60 + (i % 25) * 74, y = 60 + (i / 25) * 80;
                            plat::instance* s = i % 30 == 0 ? static_cast<plat::instance*>(plat::create<obj_bench_additive>(x, y, -i % 7))
                                                            : plat::create<obj_bench_sprite>(x, y, -(i % 7));
                            s->sprite_index = "spr_bench_" + std::to_string(i % 5);
                            if (i % 10 == 3) s->image_angle = 15 + i;
                            if (i % 10 == 7) s->image_blend = plat::make_color_rgb(255, 180, 120);
                            s->image_xscale = s->image_yscale = 0.8;
                        }
                        for (int i = 0; i < 40; ++i)
                            plat::create<obj_bench_text>(120 + (i % 8) * 230, 120 + (i / 8) * 200, -20,
                                                         "[c_red]공격[/c] " + std::to_string(i) + "\n[c_teal]Frozen[/c] unit gains " +
                                                             std::to_string(i * 3) + " HP");
                    }});
}

void bm_frame(benchmark::State& state) {
    register_sprites();
    if (!plat::harness::start(1600, 900)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    const plat::font_id f = plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 17);
    if (f != plat::NO_FONT) plat::font_set_default(f);
    build_scene();
    plat::start_room("rm_bench");
    std::vector<int> systems;
    const int effects[] = {9, 5, 4, 3};
    auto refresh_particles = [&] {
        for (int ps : systems) plat::part_system_destroy(ps);
        systems.clear();
        for (int k = 0; k < 4; ++k) systems.push_back(plat::part_system_create(effects[k], 400 + 350 * k, 800, -30));
    };
    refresh_particles();
    plat::harness::run_frames(30);  // sprites painted, caches warm
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        if (++n % 45 == 0) refresh_particles();  // keep bursts and streams going
        plat::frame();
        us.push_back(plat::last_frame_work_us());
    }
    bench::frame_counters(state, us);
    plat::harness::stop();
}
BENCHMARK(bm_frame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
