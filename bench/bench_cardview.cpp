// Card presentation costs. A frame of the battle screen's cards: 30 cards painted with their
// faces (line units of both sides, hand cards, tools and skills) and one tooltip, in the
// 1920 x 1080 room drawn into a 1600 x 900 window through the software renderer (budget:
// 1.5 ms a frame). And the description and hint texts of a card, built as a pointer enter
// builds them, in the game room with live values (budget: 20 microseconds for any card).
#include "bench_support.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "cardview/card_live.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/draw_kit.h"
#include "core/lang.h"
#include "core/text.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/harness.h"

namespace {

void texts_ready() {
    static bool done = false;
    if (done) return;
    catalogues_register();
    text_st_set(lang_builtin_table());
    done = true;
}

// A pretend game room with a few resources, so texts carry their live values.
struct live_room : card_live_source {
    bool in_game_room() const override { return true; }
    int resource_cnt_get(int r) const override { return r * 2 % 7; }
    int buff_get(int) const override { return 3; }
    int line_tarvish_get(bool) const override { return 1; }
};

void live_room_enter() {
    static live_room room;
    card_live_source_set(&room);
}

void card_dress(card_inst_st& card, int card_type, int card_index, bool isEnemy) {
    meta_card_init(card, card_type, card_index, false, isEnemy);
    card.card_sprite = card_bg_sprite_get(card.card_type, card.class_type);
    card.border_color = card_border_color_get(card);
    card.total_atk = card.atk;
    card.total_hp = card.hp;
    card.isCcTaunt = card_index % 5 == 0;
    card.isCcRevive = card_index % 7 == 0;
    if (card_family_get(card_type) == card_family::tool) {
        card.card_type_name = text_get(1, "tools");
        card.use_text = passive_effect_text_get(card, card.use_effect);
    } else if (card_family_get(card_type) == card_family::skill) {
        card.card_type_name = text_get(1, "skill");
    }
    card.desc_text = card_desc_text_get(card);
    card.hint_text = card_hint_text_get(card);
}

struct placed {
    card_inst_st card;
    double x = 0, y = 0;
};

// Paints every card of the screen and the hovered card's tooltip, and times itself.
struct obj_bench_cards : plat::instance {
    std::vector<placed> cards;
    int hovered = 0;
    double last_us = 0;
    void on_draw() override {
        const auto t0 = std::chrono::steady_clock::now();
        for (placed& p : cards) {
            draw_transformed_begin(p.x, p.y, 125, 175, 0, p.card.card_scale, p.card.card_scale);
            draw_card(p.card);
            draw_transformed_end();
        }
        const placed& h = cards[hovered];
        draw_card_desc(h.x, h.y, h.card);
        last_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
};

std::vector<placed> screen_cards() {
    const std::vector<int> units = card_index_list_get(card_family::unit);
    const std::vector<int> tools = card_index_list_get(card_family::tool);
    const std::vector<int> skills = card_index_list_get(card_family::skill);
    std::vector<placed> out;
    const auto add = [&](int type, int index, bool enemy, double x, double y) {
        placed p;
        card_dress(p.card, type, index, enemy);
        p.card.rt_change_type = index % 9 == 0 ? 2 : NONE_VALUE;
        p.x = x, p.y = y;
        out.push_back(std::move(p));
    };
    for (int i = 0; i < 8; ++i) add(CARD_TYPE::ENEMY, units[(i * 13) % units.size()], true, 300 + 190 * i, 250);
    for (int i = 0; i < 8; ++i) add(CARD_TYPE::CHARA, units[(i * 7 + 3) % units.size()], false, 300 + 190 * i, 560);
    for (int i = 0; i < 7; ++i) add(CARD_TYPE::DECK_CHARA, units[(i * 11 + 5) % units.size()], false, 400 + 170 * i, 900);
    for (int i = 0; i < 5; ++i) add(CARD_TYPE::TOOL, tools[(i * 5) % tools.size()], false, 520 + 170 * i, 980);
    add(CARD_TYPE::SKILL, skills.front(), false, 1780, 900);
    add(CARD_TYPE::SKILL, skills.back(), false, 1780, 600);
    return out;
}

// 30 faces and a tooltip each frame. paint_us: the painting calls alone; frame_us: the engine's
// whole frame (step, draw, present); empty_frame_us: the same room without the cards.
void bm_cards_frame(benchmark::State& state) {
    if (!plat::harness::start(1600, 900)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    assets::assets_register_all();
    texts_ready();
    live_room_enter();
    const plat::font_id f = plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 17);
    if (f != plat::NO_FONT) plat::font_set_default(f);
    plat::room_add({"rm_bench_cards", plat::make_color_rgb(48, 48, 48), {}});
    plat::start_room("rm_bench_cards");
    plat::harness::run_frames(5);
    std::vector<double> empty_us;
    for (int i = 0; i < 120; ++i) {
        plat::frame();
        empty_us.push_back(plat::last_frame_work_us());
    }
    auto* painter = plat::create<obj_bench_cards>(0, 0, -100);
    painter->cards = screen_cards();
    painter->hovered = 11;
    plat::harness::run_frames(30);   // pictures painted, text laid out
    std::vector<double> paint_us, frame_us;
    for (auto _ : state) {
        plat::frame();
        paint_us.push_back(painter->last_us);
        frame_us.push_back(plat::last_frame_work_us());
    }
    state.counters["cards"] = double(painter->cards.size());
    bench::frame_counters(state, paint_us, "paint_");
    bench::frame_counters(state, frame_us, "frame_");
    state.counters["empty_frame_p50_us"] = bench::percentile(empty_us, 0.5);
    card_live_source_set(nullptr);
    plat::harness::stop();
}
BENCHMARK(bm_cards_frame)->Unit(benchmark::kMillisecond)->Iterations(600);

struct text_case {
    int card_type, card_index;
};

std::vector<text_case> every_card() {
    std::vector<text_case> out;
    for (int i : card_index_list_get(card_family::unit)) {
        out.push_back({CARD_TYPE::CHARA, i});
        out.push_back({CARD_TYPE::ENEMY, i});
    }
    for (int i : card_index_list_get(card_family::tool)) out.push_back({CARD_TYPE::TOOL, i});
    for (int i : card_index_list_get(card_family::skill)) out.push_back({CARD_TYPE::SKILL, i});
    return out;
}

// What a pointer enter builds: the description (tools: the use text) and the hint.
size_t texts_build(card_inst_st& card) {
    if (card_family_get(card.card_type) == card_family::tool)
        card.use_text = passive_effect_text_get(card, card.use_effect);
    card.desc_text = card_desc_text_get(card);
    card.hint_text = card_hint_text_get(card);
    return card.desc_text.size() + card.use_text.size() + card.hint_text.size();
}

std::vector<card_inst_st> dressed(const std::vector<text_case>& cases) {
    std::vector<card_inst_st> out(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        card_dress(out[i], cases[i].card_type, cases[i].card_index, cases[i].card_type == CARD_TYPE::ENEMY);
    return out;
}

// Every card in turn: the mean over all cards.
void bm_card_texts_every_card(benchmark::State& state) {
    texts_ready();
    live_room_enter();
    std::vector<card_inst_st> cards = dressed(every_card());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts_build(cards[i]));
        i = (i + 1) % cards.size();
    }
    state.counters["cards"] = double(cards.size());
    card_live_source_set(nullptr);
}
BENCHMARK(bm_card_texts_every_card)->Unit(benchmark::kMicrosecond);

// The slowest card: found by timing each card, then measured alone.
void bm_card_texts_slowest_card(benchmark::State& state) {
    texts_ready();
    live_room_enter();
    std::vector<card_inst_st> cards = dressed(every_card());
    size_t worst = 0;
    double worst_us = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < 200; ++k) benchmark::DoNotOptimize(texts_build(cards[i]));
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 200;
        if (us > worst_us) worst = i, worst_us = us;
    }
    for (auto _ : state) benchmark::DoNotOptimize(texts_build(cards[worst]));
    state.counters["card_type"] = cards[worst].card_type;
    state.counters["card_index"] = cards[worst].card_index;
    card_live_source_set(nullptr);
}
BENCHMARK(bm_card_texts_slowest_card)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
