// Laying out a 200-character wrapped Korean text with colour tags and an inline icon: cold
// (the layout cache emptied each time) and cached (a fresh element finding its layout). And
// the first draw of a short outlined text at a size never drawn before, in a headless window.
#include <benchmark/benchmark.h>

#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/text_internal.h"

namespace {

const std::string korean_200 =
    "[c_red]전투 시작 시[/c] 모든 아군에게 [c_teal]보호막[/c]을 부여합니다. 적 유닛이 쓰러질 때마다 카드를 "
    "한 장 뽑고 [spr_icon_gold,0,0,2] 골드를 얻습니다. 이 효과는 한 턴에 [c_gray](2회)[/c]까지만 발동하며, "
    "라인에 남은 아군의 수만큼 공격력이 오릅니다. 보스를 상대로는 피해가 두 배가 되고 [c_green][[마법사][/c] "
    "계열 카드는 비용이 하나 줄어듭니다. 턴이 끝나면 모든 효과가 사라집니다.";

bool setup() {
    static const bool ok = [] {
        plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
        plat::sprite_def icon;
        icon.width = icon.height = 24;
        icon.paint = [](plat::image& c, int) { c.fill_circle(12, 12, 10, plat::rgba{255, 200, 40, 255}); };
        plat::sprite_add("spr_icon_gold", icon);
        const plat::font_id f = plat::font_add("font/NotoSansCJKkr-Medium.ttf", 17);
        plat::font_set_default(f);
        return f != plat::NO_FONT;
    }();
    return ok;
}

void layout_cold(benchmark::State& state) {
    if (!setup()) return state.SkipWithError("no font");
    // The glyph advances are measured once per font and kept: cold means a new layout, not a
    // new font.
    benchmark::DoNotOptimize(plat::rich_text(korean_200).scale(0.9).wrap(668).height());
    for (auto _ : state) {
        plat::detail::text_layout_cache_clear();
        plat::rich_text t(korean_200);
        t.scale(0.9).wrap(668);
        benchmark::DoNotOptimize(t.height());
    }
}
BENCHMARK(layout_cold);

void layout_cached(benchmark::State& state) {
    if (!setup()) return state.SkipWithError("no font");
    benchmark::DoNotOptimize(plat::rich_text(korean_200).scale(0.9).wrap(668).height());
    for (auto _ : state) {
        plat::rich_text t(korean_200);
        t.scale(0.9).wrap(668);
        benchmark::DoNotOptimize(t.height());
    }
}
BENCHMARK(layout_cached);

void fit_box_cold(benchmark::State& state) {
    if (!setup()) return state.SkipWithError("no font");
    for (auto _ : state) {
        plat::detail::text_layout_cache_clear();
        plat::rich_text t(korean_200);
        t.scale(0.9).fit_box(300, 80);
        benchmark::DoNotOptimize(t.applied_scale());
    }
}
BENCHMARK(fit_box_cold);

// Each iteration draws "-123" outlined at the next size of 8..40 pixels, its glyph sets new:
// what a floating number or a caption costs the frame it first shows at a size. Registered
// last: stopping the engine lets go of every font.
// Budget: far under a frame (16.7 ms); opening a face per size cost 10-15 ms.
void first_draw_at_a_new_size(benchmark::State& state) {
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
    if (!plat::harness::start(1600, 900)) return state.SkipWithError("no headless renderer");
    const plat::font_id f = plat::font_add("font/NotoSansCJKkr-Medium.ttf", 17);
    const plat::font_id latin = plat::font_add("font/NotoSans-Regular.ttf", 17);
    if (f == plat::NO_FONT || latin == plat::NO_FONT) {
        plat::harness::stop();
        return state.SkipWithError("no font");
    }
    plat::room_add({"rm_bench_text", 0x303030, {}});
    plat::start_room("rm_bench_text");
    plat::frame();
    int px = 8;
    for (auto _ : state) {
        if (px > 40) {
            state.PauseTiming();
            plat::font_set_fallback(f, latin);   // lets go of every glyph set of the font
            px = 8;
            state.ResumeTiming();
        }
        plat::rich_text("-123", f).scale(double(px++) / 17).outline(plat::c_black, 2).draw(100, 100, plat::c_white, 1);
    }
    plat::harness::stop();
}
BENCHMARK(first_draw_at_a_new_size)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
