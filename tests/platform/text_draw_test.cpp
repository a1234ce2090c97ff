// Rich text drawn through the software renderer and read back from the window: one scene of
// the ways the game draws text (saved to screens/text_scene.png to be looked at), and pixel
// checks where a fault would show as ink in the wrong colour or the wrong place.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/core_internal.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "platform/image.h"
#include "platform/internal.h"
#include "platform/text.h"
#include "platform/text_internal.h"
#include "blend_compare.h"

namespace {

using plat::rgba;

constexpr int window_w = 1600, window_h = 900;
constexpr double room_to_window = double(window_w) / plat::ROOM_WIDTH;

const std::string korean_200 =
    "[c_red]전투 시작 시[/c] 모든 아군에게 [c_teal]보호막[/c]을 부여합니다. 적 유닛이 쓰러질 때마다 카드를 "
    "한 장 뽑고 [spr_icon_gold,0,0,2] 골드를 얻습니다. 이 효과는 한 턴에 [c_gray](2회)[/c]까지만 발동하며, "
    "라인에 남은 아군의 수만큼 공격력이 오릅니다. 보스를 상대로는 피해가 두 배가 되고 [c_green][[마법사][/c] "
    "계열 카드는 비용이 하나 줄어듭니다. 턴이 끝나면 모든 효과가 사라집니다.";

struct obj_painter : plat::instance {
    std::function<void()> paint;
    void on_draw() override {
        if (paint) paint();
    }
};

void register_icon() {
    plat::sprite_def coin;
    coin.width = coin.height = 24;
    coin.paint = [](plat::image& c, int) {
        c.fill_circle(12, 12, 11, {176, 112, 20, 255});
        c.fill_circle(12, 12, 9, {255, 206, 64, 255});
        c.fill_rect(10, 6, 14, 18, {176, 112, 20, 255});
    };
    plat::sprite_add("spr_icon_gold", coin);
}

// The bounding box, in room coordinates, of the window pixels inside a room rectangle that
// match `ink`; empty (x2 < x1) when none do.
plat::rect ink_box(const plat::image& shot, plat::rect area, const std::function<bool(rgba)>& ink) {
    plat::rect box{1e9, 1e9, -1e9, -1e9};
    const int x1 = int(area.x1 * room_to_window), x2 = int(area.x2 * room_to_window);
    const int y1 = int(area.y1 * room_to_window), y2 = int(area.y2 * room_to_window);
    for (int y = std::max(0, y1); y < std::min(shot.height(), y2); ++y)
        for (int x = std::max(0, x1); x < std::min(shot.width(), x2); ++x)
            if (ink(shot.at(x, y))) {
                box.x1 = std::min(box.x1, x / room_to_window);
                box.x2 = std::max(box.x2, (x + 1) / room_to_window);
                box.y1 = std::min(box.y1, y / room_to_window);
                box.y2 = std::max(box.y2, (y + 1) / room_to_window);
            }
    return box;
}

bool dark(rgba c) { return c.r < 110 && c.g < 110 && c.b < 110; }
bool reddish(rgba c) { return c.r > 180 && c.g < 90 && c.b < 90; }
bool bluish(rgba c) { return c.b > 180 && c.r < 90 && c.g < 90; }
bool coloured(rgba c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80; }
bool not_white(rgba c) { return c.r < 230 || c.g < 230 || c.b < 230; }

class text_draw : public ::testing::Test {
protected:
    void SetUp() override {
        register_icon();
        ASSERT_TRUE(plat::harness::start(window_w, window_h));
        font = plat::font_add("font/NotoSansCJKkr-Medium.ttf", 17);
        ASSERT_NE(font, plat::NO_FONT);
        plat::font_set_default(font);
        plat::font_set_fallback(font, plat::font_add("font/NotoSans-Regular.ttf", 17));
        plat::rich_color_add("text_color_rare_blue", plat::make_color_rgb(43, 159, 255));
        plat::room_add({"rm_text", plat::make_color_rgb(255, 255, 255), {}});
        plat::start_room("rm_text");
    }
    void TearDown() override { plat::harness::stop(); }

    plat::image shoot(std::function<void()> paint) {
        auto* p = plat::create<obj_painter>(0, 0, 0);
        p->paint = std::move(paint);
        plat::harness::run_frames(1);
        return plat::harness::screenshot();
    }
    plat::font_id font = plat::NO_FONT;
};

TEST_F(text_draw, scene_of_every_way_text_is_drawn) {
    using namespace plat;
    const color brown = make_color_rgb(102, 82, 88);
    const color paper = make_color_rgb(244, 236, 220);
    shoot([&] {
        draw_set_alpha(1);
        draw_set_color(make_color_rgb(54, 58, 78));
        draw_rectangle(0, 0, 1920, 1080, false);

        // Plain lines at the scales the screens use, colour tags and an inline icon.
        draw_set_color(paper);
        draw_roundrect_ext(40, 40, 940, 430, 16, false);
        double y = 60;
        for (double s : {0.5, 0.6, 0.9, 1.0, 1.4, 2.0}) {
            rich_text("[c_red]공격력[/c] +3, [c_teal]보호막[/c] [spr_icon_gold,0,0,2] 12 골드 Attack [c_green][[궁수][/c]")
                .scale(s).draw(60, y, brown, 1);
            y += 30 * s + 14;
        }
        rich_text("[text_color_rare_blue]희귀 카드[/c]와 [c_gray]사용한 효과 (0/2)[/c]").scale(1.4).draw(60, y + 6, brown, 1);
        // Letters the CJK face lacks, from the fallback font on the same baseline.
        rich_text("[c_red]Işık Savaşçısı[/c] [c_green][[Destek][/c] ğüş İ 공격력").scale(1.4).draw(500, y + 6, brown, 1);

        // Outlined texts: a button caption, card numbers, a damage number and the banner.
        draw_set_color(make_color_rgb(235, 215, 170));
        draw_roundrect_ext(1000, 60, 1256, 140, 14, false);
        rich_text("게임 시작").scale(1.2).align(halign::center, valign::middle).outline(c_white, 2)
            .draw(1128, 98, brown, 1);
        draw_set_color(make_color_rgb(234, 89, 102));
        draw_roundrect_ext(1300, 60, 1380, 140, 12, false);
        rich_text("7").scale(2).align(halign::center, valign::middle).outline(make_color_rgb(127, 14, 36), 3)
            .draw(1340, 96, c_white, 1);
        draw_set_color(make_color_rgb(255, 222, 71));
        draw_roundrect_ext(1400, 60, 1480, 140, 12, false);
        rich_text("12").scale(2).align(halign::center, valign::middle).outline(make_color_rgb(138, 74, 15), 3)
            .draw(1440, 96, c_white, 1);
        rich_text("-7").scale(10).align(halign::center, valign::middle).outline(c_black, 3).draw(1720, 140, c_white, 1);
        rich_text("+3").scale(3).align(halign::center, valign::middle).outline(c_black, 3).draw(1560, 300, c_white, 0.6);
        rich_text("Turn Start 턴 시작").scale(4).align(halign::center, valign::middle).outline(c_black, 2)
            .draw_gradient(1420, 390, c_white, c_white, make_color_rgb(192, 192, 192), make_color_rgb(192, 192, 192), 1);

        // Tooltip: a title shrunk to 668, a body fitted into 668 x 144 and a wrapped hint.
        draw_set_color(c_white);
        draw_roundrect_ext(40, 470, 740, 760, 12, false);
        rich_text("아주 긴 이름을 가진 전설의 카드 이름입니다 정말로 깁니다[c_green][[마법사][/c]")
            .fit_width(668).align(halign::center, valign::middle).draw(390, 494, c_black, 1);
        draw_set_color(make_color_rgb(200, 200, 200));
        draw_rectangle(56, 520, 724, 522, false);
        draw_rectangle(56, 548, 724, 692, true);
        rich_text(korean_200).scale(0.9).fit_box(668, 144).align(halign::center, valign::middle).draw(390, 620, c_black, 1);
        rich_text hint("[spr_icon_gold,0,0,2] 골드: 카드를 사거나 다시 뽑을 때 씁니다.\n보호막: 다음 피해를 한 번 막습니다.");
        hint.scale(0.9).wrap(668).align(halign::center, valign::middle);
        draw_set_color(c_white);
        draw_roundrect_ext(40, 772, 740, 772 + hint.height() + 24, 12, false);
        hint.draw(390, 772 + (hint.height() + 24) / 2 - 2, c_black, 1);

        // The mascot's bubble: left-aligned, wrapped at 1200 at scale 1.4 (here narrower).
        rich_text bubble("안녕! 나는 오늘의 안내자야. [c_red]카드를 끌어서[/c] 라인에 놓으면 전투가 시작돼. Drag a card onto the line to start.");
        bubble.scale(1.4).wrap(600).align(halign::left, valign::middle);
        draw_set_color(c_white);
        draw_roundrect_ext(800, 480, 800 + bubble.width() + 32, 480 + bubble.height() + 64, 20, false);
        bubble.draw(816, 480 + (bubble.height() + 64) / 2 - 4, brown, 1);

        // A card face under the world matrix at card scale 0.6, and a turned label.
        matrix_push();
        matrix_translate(1560, 780);
        matrix_scale(0.6, 0.6);
        matrix_translate(-125, -175);
        draw_set_color(make_color_rgb(40, 40, 48));
        draw_roundrect_ext(0, 0, 250, 350, 18, false);
        rich_text("NOT\nFOUND").scale(1.5).align(halign::center, valign::middle).outline(c_black, 3).draw(125, 171, c_white, 1);
        rich_text("▼ BOSS").scale(2).align(halign::center, valign::middle).draw(125, -65, make_color_rgb(189, 117, 198), 1);
        matrix_pop();
        matrix_push();
        matrix_translate(1100, 960);
        matrix_rotate(12);
        rich_text("기울어진 글씨 turned").scale(1.6).align(halign::center, valign::middle).outline(c_black, 2)
            .draw(0, 0, make_color_rgb(255, 222, 71), 1);
        matrix_pop();
    });
    const std::string path = plat::harness::save_screen("text_scene");
    EXPECT_FALSE(path.empty());
}

TEST_F(text_draw, colours_each_glyph_from_its_tag) {
    const plat::image shot = shoot([] {
        plat::rich_text("[c_red]가나다[/c]라마바").scale(3).draw(100, 100, plat::c_black, 1);
    });
    const plat::rect all = ink_box(shot, {90, 90, 1000, 250}, not_white);
    ASSERT_LT(all.x1, all.x2);
    const double mid = (all.x1 + all.x2) / 2;
    const plat::rect red = ink_box(shot, {90, 90, 1000, 250}, reddish);
    const plat::rect black = ink_box(shot, {90, 90, 1000, 250}, dark);
    ASSERT_LT(red.x1, red.x2);
    ASSERT_LT(black.x1, black.x2);
    EXPECT_LT(red.x2, mid + 2);      // the tagged half is red
    EXPECT_GT(black.x1, mid - 2);    // the rest in the base colour
}

TEST_F(text_draw, anchors_by_alignment) {
    struct row { plat::halign h; plat::valign v; };
    const row rows[] = {{plat::halign::left, plat::valign::top}, {plat::halign::center, plat::valign::middle},
                        {plat::halign::right, plat::valign::bottom}};
    for (const row& r : rows) {
        const double ax = 960, ay = 540;
        plat::rich_text t("가나다 ABC");
        t.scale(2).align(r.h, r.v);
        const plat::image shot = shoot([&] { t.draw(ax, ay, plat::c_black, 1); });
        for (auto* p : plat::all<obj_painter>()) p->destroy();
        const plat::rect ink = ink_box(shot, {0, 0, 1920, 1080}, dark);
        ASSERT_LT(ink.x1, ink.x2);
        const double left = ax - (r.h == plat::halign::left ? 0 : r.h == plat::halign::center ? t.width() / 2 : t.width());
        const double top = ay - (r.v == plat::valign::top ? 0 : r.v == plat::valign::middle ? t.height() / 2 : t.height());
        // Ink sits inside the measured block, touching its left and right ends.
        EXPECT_GE(ink.x1, left - 2) << int(r.h);
        EXPECT_LE(ink.x1, left + 8) << int(r.h);
        EXPECT_LE(ink.x2, left + t.width() + 2) << int(r.h);
        EXPECT_GE(ink.x2, left + t.width() - 8) << int(r.h);
        EXPECT_GE(ink.y1, top - 2) << int(r.v);
        EXPECT_LE(ink.y2, top + t.height() + 2) << int(r.v);
    }
}

TEST_F(text_draw, fitted_texts_stay_inside_their_boxes) {
    struct row { double scale, w, h; bool wrapped; };
    const row rows[] = {{0.9, 668, 144, true}, {1.5, 300, 90, true}, {2, 500, 0, false}, {0.9, 668, 0, false}};
    for (const row& r : rows) {
        plat::rich_text t(korean_200);
        t.scale(r.scale).align(plat::halign::center, plat::valign::middle);
        if (r.wrapped) t.fit_box(r.w, r.h);
        else t.fit_width(r.w);
        const double cx = 960, cy = 540;
        const double h = r.wrapped ? r.h : t.height();
        const plat::image shot = shoot([&] { t.draw(cx, cy, plat::c_black, 1); });
        for (auto* p : plat::all<obj_painter>()) p->destroy();
        const plat::rect ink = ink_box(shot, {0, 0, 1920, 1080}, not_white);
        ASSERT_LT(ink.x1, ink.x2) << r.w;
        EXPECT_GE(ink.x1, cx - r.w / 2 - 2) << r.w;
        EXPECT_LE(ink.x2, cx + r.w / 2 + 2) << r.w;
        EXPECT_GE(ink.y1, cy - h / 2 - 3) << r.w;
        EXPECT_LE(ink.y2, cy + h / 2 + 3) << r.w;
    }
}

TEST_F(text_draw, outlines_and_icons_show_where_asked) {
    const plat::image shot = shoot([] {
        plat::rich_text("외곽선").scale(3).outline(plat::make_color_rgb(0, 0, 255), 2).draw(100, 100, plat::c_white, 1);
        plat::rich_text("외곽선").scale(3).draw(100, 300, plat::c_black, 1);
        plat::rich_text("가 [spr_icon_gold,0,0,2] 나").scale(3).draw(100, 500, plat::c_black, 1);
    });
    EXPECT_LT(ink_box(shot, {90, 90, 800, 250}, bluish).x1, 800);
    EXPECT_GT(ink_box(shot, {90, 290, 800, 450}, bluish).x1, 800);  // none without the outline
    const plat::rect coin = ink_box(shot, {90, 490, 800, 650}, coloured);
    const plat::rect text = ink_box(shot, {90, 490, 800, 650}, dark);
    ASSERT_LT(coin.x1, coin.x2);
    // The icon sits between the two syllables, about as high as a line and centred on it.
    const double line_h = plat::text_height("가", 3);
    EXPECT_GT(coin.x1, 100 + plat::text_width("가", 3));
    EXPECT_LT(coin.x2, text.x2 - plat::text_width("나", 3) + 4);
    EXPECT_NEAR(coin.y2 - coin.y1, line_h, 8);
    EXPECT_NEAR((coin.y1 + coin.y2) / 2, 500 + line_h / 2 + 2 * 3, 6);
}

TEST_F(text_draw, fading_outlined_text_fades_as_one_layer) {
    // Half-transparent red on a blue outline over black: inside the glyph only the fill shows.
    const plat::image shot = shoot([] {
        plat::draw_set_color(plat::c_black);
        plat::draw_rectangle(100, 100, 700, 700, false);
        plat::rich_text("■").scale(8).outline(plat::make_color_rgb(0, 0, 255), 3).draw(200, 200, plat::make_color_rgb(255, 0, 0), 0.5);
    });
    const plat::rect box = ink_box(shot, {100, 100, 600, 600}, [](rgba p) { return p.r > 60 && p.g < 60; });
    ASSERT_LT(box.x1 + 10, box.x2);
    const rgba mid = shot.at(int((box.x1 + box.x2) / 2 * room_to_window), int((box.y1 + box.y2) / 2 * room_to_window));
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_LT(mid.b, 12);
}

// Opaque outlined text drawn as one layer (the fill laid over the outline in each glyph) looks
// as the outline and then the fill drawn over it do: the same ink in the same place and as
// much of the fill showing. (Each fill keeps its place in its outline instead of being
// rounded to the window apart from it, and a glyph's outline may cover a close neighbour's
// fill, as fading text always did.)
TEST_F(text_draw, one_layer_text_looks_as_outline_then_fill) {
    struct row {
        double scale, x, y;
        plat::color fill, line, ground;
    };
    const row rows[] = {{3, 200.3, 300.6, plat::c_white, plat::c_black, plat::make_color_rgb(200, 40, 40)},
                        {7.4, 300.7, 500.2, plat::c_white, plat::c_black, plat::make_color_rgb(30, 160, 220)},
                        {1.6, 120, 200, plat::make_color_rgb(250, 220, 90), plat::make_color_rgb(0, 0, 255), plat::c_black}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.scale);
        auto draw = [&](bool one) {
            for (auto* p : plat::all<obj_painter>()) p->destroy();
            return shoot([&] {
                plat::draw_set_color(r.ground);
                plat::draw_rectangle(0, 0, 1920, 1080, false);
                plat::rich_text("-147 +9").scale(r.scale).outline(r.line, 3).one_layer(one).draw(r.x, r.y, r.fill, 1);
            });
        };
        const plat::image two = draw(false), one = draw(true);
        const rgba ground = two.at(0, 0), fill = plat::rgba_from(r.fill);
        const auto near = [](rgba a, rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30; };
        const auto is_ink = [&](rgba p) { return !(p == ground); };
        const auto is_fill = [&](rgba p) { return near(p, fill); };
        const plat::rect a = ink_box(two, {0, 0, 1920, 1080}, is_ink), b = ink_box(one, {0, 0, 1920, 1080}, is_ink);
        EXPECT_NEAR(a.x1, b.x1, 1.3);
        EXPECT_NEAR(a.x2, b.x2, 1.3);
        EXPECT_NEAR(a.y1, b.y1, 1.3);
        EXPECT_NEAR(a.y2, b.y2, 1.3);
        long ink = 0, fills_two = 0, fills_one = 0;
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x) {
                ink += is_ink(two.at(x, y));
                fills_two += is_fill(two.at(x, y));
                fills_one += is_fill(one.at(x, y));
            }
        EXPECT_GT(fills_two, ink / 10);
        EXPECT_NEAR(double(fills_one), double(fills_two), 0.05 * double(fills_two));
    }
}

// Glyphs copied by our own blend look as SDL's blitter draws them: coloured, faded and
// outlined text over coloured ground, drawn both ways, within one step per channel.
TEST_F(text_draw, own_glyph_blend_matches_sdl_blend) {
    auto* p = plat::create<obj_painter>(0, 0, 0);
    p->paint = [] {
        using namespace plat;
        const color ground[] = {make_color_rgb(200, 40, 40), make_color_rgb(30, 160, 220), c_black};
        for (int k = 0; k < 3; ++k) {
            draw_set_color(ground[k]);
            draw_rectangle(0, 360 * k, 1920, 360 * (k + 1), false);
            const double y = 360 * k + 20;
            rich_text(korean_200).wrap(900).draw(20, y, c_white, 1);
            rich_text(korean_200).wrap(900).draw(960, y, make_color_rgb(250, 220, 90), 0.6);
            rich_text("공격 3 / 체력 5").scale(2.5).outline(c_black, 2).draw(20.3, y + 230.6, c_white, 1);
            rich_text("공격 3 / 체력 5").scale(1.7).outline(make_color_rgb(0, 0, 255), 3).draw(960.7, y + 230.2, make_color_rgb(255, 0, 0), 0.5);
        }
    };
    const auto diff = test_support::both_blends_compared("own_glyph_blend");
    EXPECT_LE(diff.worst, 1) << diff.differing << " pixels differ";
}

// Large text between two glyph sizes is stretched from the nearer size; our blend stretches
// it texel for texel as SDL's blitter does: numbers shrinking from ten times their size,
// plain, outlined and fading, over coloured ground.
TEST_F(text_draw, own_stretched_glyphs_match_sdl) {
    auto* p = plat::create<obj_painter>(0, 0, 0);
    p->paint = [] {
        using namespace plat;
        const color ground[] = {make_color_rgb(200, 40, 40), make_color_rgb(30, 160, 220)};
        for (int k = 0; k < 2; ++k) {
            draw_set_color(ground[k]);
            draw_rectangle(0, 540 * k, 1920, 540 * (k + 1), false);
        }
        const double scales[] = {9.7, 8.15, 6.9, 5.3, 4.45, 3.6};
        for (int i = 0; i < 6; ++i) {
            const double x = 40 + 310 * i;
            rich_text("-" + std::to_string(17 * i + 3)).scale(scales[i]).outline(c_black, 3).draw(x + 0.3, 60.6, c_white, 1);
            rich_text("+" + std::to_string(9 * i + 1)).scale(scales[i]).outline(c_black, 3).draw(x, 330.2, make_color_rgb(255, 230, 80), 0.55);
            rich_text(std::to_string(40 + i)).scale(scales[i]).draw(x + 0.7, 640, make_color_rgb(20, 255, 120), 1);
        }
    };
    const auto diff = test_support::both_blends_compared("own_stretched_glyphs");
    EXPECT_LE(diff.worst, 1) << diff.differing << " pixels differ";
}

TEST_F(text_draw, follows_the_world_matrix_and_stays_sharp) {
    plat::image plain, scaled;
    plain = shoot([] { plat::rich_text("가나다").scale(1).draw(100, 100, plat::c_black, 1); });
    for (auto* p : plat::all<obj_painter>()) p->destroy();
    scaled = shoot([] {
        plat::matrix_push();
        plat::matrix_translate(100, 100);
        plat::matrix_scale(4, 4);
        plat::rich_text("가나다").draw(0, 0, plat::c_black, 1);
        plat::matrix_pop();
    });
    const plat::rect a = ink_box(plain, {0, 0, 1920, 1080}, not_white);
    const plat::rect b = ink_box(scaled, {0, 0, 1920, 1080}, not_white);
    ASSERT_LT(a.x1, a.x2);
    EXPECT_NEAR(b.x2 - b.x1, 4 * (a.x2 - a.x1), 10);
    EXPECT_NEAR(b.x1, 100 + 4 * (a.x1 - 100), 6);
    // Drawn at its size, not blown up: most ink pixels are fully dark or fully clear.
    int solid = 0, partial = 0;
    for (int y = int(b.y1 * room_to_window); y < int(b.y2 * room_to_window); ++y)
        for (int x = int(b.x1 * room_to_window); x < int(b.x2 * room_to_window); ++x) {
            const rgba c = scaled.at(x, y);
            if (c.r < 40) ++solid;
            else if (c.r < 215) ++partial;
        }
    EXPECT_GT(solid, partial) << solid << " " << partial;
}

TEST_F(text_draw, a_glyph_looks_the_same_wherever_it_lands) {
    // The same glyph at fractional positions: every copy must keep all its columns and rows.
    for (double scale : {0.9, 1.0, 1.4}) {
        const plat::image shot = shoot([scale] {
            for (int i = 0; i < 12; ++i)
                plat::rich_text("+H").scale(scale).draw(100 + i * 120 + i * 0.137, 100 + i * 0.173, plat::c_black, 1);
        });
        for (auto* p : plat::all<obj_painter>()) p->destroy();
        std::vector<std::pair<int, int>> sizes;
        for (int i = 0; i < 12; ++i) {
            int inked = 0, columns = 0;
            const int x0 = int((90 + i * 120) * room_to_window), x1 = int((190 + i * 120) * room_to_window);
            for (int x = x0; x < x1; ++x) {
                int in_column = 0;
                for (int y = int(90 * room_to_window); y < int(160 * room_to_window); ++y)
                    if (dark(shot.at(x, y))) ++in_column;
                inked += in_column;
                columns += in_column > 0;
            }
            sizes.emplace_back(columns, inked);
        }
        for (int i = 1; i < 12; ++i) {
            EXPECT_EQ(sizes[i].first, sizes[0].first) << scale << " copy " << i;
            EXPECT_NEAR(sizes[i].second, sizes[0].second, 2) << scale << " copy " << i;
        }
    }
}

TEST_F(text_draw, glyph_atlases_stay_within_their_budget) {
    // A damage number growing through every size bucket, with enough glyphs to need pages of
    // its own at each: old buckets must be let go.
    double scale = 0.5;
    auto* p = plat::create<obj_painter>(0, 0, 0);
    p->paint = [&scale] {
        plat::rich_text("-0123456789 가나다라마바사 +공격").scale(scale).outline(plat::c_black, 3).draw(20, 20, plat::c_white, 1);
    };
    size_t most = 0;
    for (; scale <= 12; scale *= 1.05) {
        plat::harness::run_frames(1);
        most = std::max(most, plat::detail::text_atlas_bytes());
        // One draw may add its own pages on top of the budget; the next one trims them.
        EXPECT_LE(plat::detail::text_atlas_bytes(), plat::detail::text_atlas_budget() + (size_t(16) << 20)) << scale;
    }
    EXPECT_GT(most, plat::detail::text_atlas_budget() / 2);  // the walk did fill the atlases
    // Text drawn after evictions still shows.
    scale = 3;
    plat::harness::run_frames(1);
    EXPECT_LT(ink_box(plat::harness::screenshot(), {0, 0, 1920, 1080}, not_white).x1, 1920);
}

// Every size and outline is drawn from one open face per font: a glyph must come out the same
// whatever size, outline or font was drawn before it, as it does when it is the first drawn.
TEST_F(text_draw, glyphs_do_not_depend_on_what_was_drawn_before) {
    const auto paint = [](bool reversed) {
        std::function<void()> items[] = {
            [] { plat::rich_text("가나 12").scale(1.3).draw(40, 40, plat::c_black, 1); },
            [] { plat::rich_text("-47").scale(3.1).outline(plat::c_black, 3).draw(40, 120, plat::c_white, 1); },
            [] { plat::rich_text("+9 공격").scale(2.2).outline(plat::make_color_rgb(0, 0, 255), 2).draw(40, 300, plat::make_color_rgb(255, 0, 0), 0.6); },
            [] { plat::rich_text("Işık ğüş").scale(1.7).outline(plat::c_black, 2).draw(40, 420, plat::c_white, 0.7); },
            [] { plat::rich_text("Işık 가 12").scale(0.8).draw(40, 520, plat::c_black, 1); },
        };
        if (reversed) std::reverse(std::begin(items), std::end(items));
        for (const auto& item : items) item();
    };
    const plat::image first = shoot([&] { paint(false); });
    TearDown();
    SetUp();
    // Rasterise every glyph in the other order, at other sizes in between, then draw as before.
    shoot([&] {
        plat::rich_text("가나 12 -47 +9 공격 Işık ğüş").scale(5.3).outline(plat::c_black, 4).draw(40, 40, plat::c_white, 0.5);
        paint(true);
    });
    for (auto* p : plat::all<obj_painter>()) p->destroy();
    const plat::image after = shoot([&] { paint(false); });
    ASSERT_EQ(first.width(), after.width());
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const rgba a = first.at(x, y), b = after.at(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    EXPECT_EQ(differing, 0);
}

// A number shrinking from ten times its size to three, outlined, then fading: once its sizes
// are prepared, no frame of it rasterises a glyph; and preparing gives way to each frame.
// Drawn as one layer, it needs one glyph set per size instead of two.
class text_prepared : public text_draw, public ::testing::WithParamInterface<bool> {};

TEST_P(text_prepared, sizes_prepared_ahead_draw_without_rasterising) {
    const bool one = GetParam();
    plat::text_prepare_sizes({"-0123456789", plat::NO_FONT, 3, 10, plat::c_black, 3, plat::c_white, one});
    const size_t asked = plat::text_prepare_pending();
    EXPECT_GT(asked, size_t(11 * (one ? 1 : 2) * 10));
    int frames = 0;
    for (; plat::text_prepare_pending() > 0 && frames < 2000; ++frames) plat::harness::run_frames(1);
    EXPECT_EQ(plat::text_prepare_pending(), 0u);
    EXPECT_GT(frames, 1);   // spread over frames, not done at once
    const size_t prepared = plat::detail::text_atlas_bytes();
    double scale = 10, alpha = 1;
    auto* p = plat::create<obj_painter>(0, 0, 0);
    p->paint = [&] { plat::rich_text("-9876543210").scale(scale).outline(plat::c_black, 3).one_layer(one).align(plat::halign::center, plat::valign::middle).draw(960.4, 540.7, plat::c_white, alpha); };
    for (; scale > 3; scale = std::max(3.0, scale - 0.13)) {
        plat::harness::run_frames(1);
        ASSERT_EQ(plat::detail::text_atlas_bytes(), prepared) << scale;
    }
    for (alpha = 1; alpha > 0; alpha -= 0.1) {
        plat::harness::run_frames(1);
        ASSERT_EQ(plat::detail::text_atlas_bytes(), prepared) << alpha;
    }
}

INSTANTIATE_TEST_SUITE_P(outline_then_fill_or_one_layer, text_prepared, ::testing::Bool());

TEST_F(text_draw, draws_nothing_when_there_is_nothing_to_draw) {
    const plat::image shot = shoot([] {
        plat::rich_text("보이지 않음").scale(2).draw(100, 100, plat::c_black, 0);
        plat::rich_text("").scale(2).draw(100, 300, plat::c_black, 1);
        plat::rich_text("글꼴 없음", 42).scale(2).draw(100, 500, plat::c_black, 1);
        plat::rich_text("크기 0").scale(0).draw(100, 700, plat::c_black, 1);
    });
    const plat::rect ink = ink_box(shot, {0, 0, 1920, 1080}, not_white);
    EXPECT_GT(ink.x1, ink.x2);
}

TEST_F(text_draw, huge_turned_text_draws_in_the_software_renderer) {
    // Text scaled far past the window and turned: the glyph is one quad some thousands of
    // window pixels on a side.
    const plat::font_id big_font = plat::font_add("font/NotoSansCJKkr-Medium.ttf", 32);
    struct row { double scale, angle; };
    for (const row& r : {row{40, 15}, row{40, 90}, row{12, 45}, row{200, 7}, row{3000, 33}}) {
        SCOPED_TRACE(std::to_string(r.scale) + " at " + std::to_string(r.angle));
        const plat::image shot = shoot([&r, big_font] {
            plat::matrix_push();
            plat::matrix_translate(960, 540);
            plat::matrix_rotate(r.angle);
            plat::rich_text("[c_red]■[/c]", big_font).scale(r.scale).align(plat::halign::center, plat::valign::middle).draw(0, 0, plat::c_black, 1);
            plat::matrix_pop();
        });
        EXPECT_TRUE(reddish(shot.at(window_w / 2, window_h / 2)));   // it did draw, whole
        if (r.scale == 12) plat::harness::save_screen("text_huge_turned");
        for (auto* p : plat::all<obj_painter>()) p->destroy();
    }
}

}  // namespace

// A text of tens of thousands of letters (a hand-edited name) reaches SDL in calls of bounded
// size, never as one mesh that overflows SDL's own sums; what is drawn stays the same.
TEST_F(text_draw, a_huge_text_reaches_sdl_in_bounded_pieces) {
    const int letters = plat::detail::GEOMETRY_CALL_MAX / 6 * 2 + 123;
    const std::string huge(size_t(letters), 'W');
    // Turned, so the letters go through SDL's geometry rather than the own copying loops.
    for (const double angle : {30.0, -75.0}) {
        SCOPED_TRACE(angle);
        for (auto* p : plat::all<obj_painter>()) p->destroy();
        plat::detail::geometry_largest_call_take();
        const plat::image shot = shoot([&] {
            plat::matrix_push();
            plat::matrix_translate(200, 500);
            plat::matrix_rotate(angle);
            plat::matrix_scale(1.3, 1.3);
            plat::rich_text(huge).draw(0, 0, plat::c_black, 1);
            plat::matrix_pop();
        });
        const int largest = plat::detail::geometry_largest_call_take();
        EXPECT_GT(largest, 0);
        EXPECT_LE(largest, plat::detail::GEOMETRY_CALL_MAX);
        EXPECT_LT(ink_box(shot, {150, 300, 600, 700}, dark).x1, 260);
    }
}
