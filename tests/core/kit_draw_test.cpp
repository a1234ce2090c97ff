// Draw primitives, the count badge, the portrait, and a whole test screen of the kit saved as
// PNG: buttons, labels, panels, badges, three portraits, a toast, a system message and a popup.
#include <gtest/gtest.h>

#include "core/draw_kit.h"
#include "core/msg.h"
#include "core/widgets.h"
#include "kit_support.h"
#include "platform/draw.h"

using namespace kit_test;

namespace {

using draw = kit_fixture;

TEST_F(draw, badge_texts) {
    struct row { int count; const char* text; };
    for (const row& r : {row{0, "0"}, row{7, "7"}, row{99, "99"}, row{100, "99+"}, row{12345, "99+"}})
        EXPECT_EQ(alert_cnt_text(r.count), r.text);
}

TEST_F(draw, portrait_silhouette_by_iq) {
    struct row { double hp, max_hp, alpha; };
    const row rows[] = {
        {100, 100, -1}, {50, 100, -1},      // at half IQ and above: neither silhouette nor frame
        {25, 100, 0.5}, {10, 100, 0.8},
        {0, 100, 1},                          // fully white
        {0, 0, 1},                            // no maximum: treated as empty
    };
    for (const row& r : rows) EXPECT_NEAR(ui_chara_silhouette_alpha(r.hp, r.max_hp), r.alpha, 1e-12);
}

// A label shows a bounded head of its text, cut before a letter that would not fit whole: a
// name of millions of letters must cost a label no more than a long sentence does.
TEST_F(draw, label_texts_are_capped_at_a_letter) {
    const std::string k = "펠";   // three bytes
    const std::string korean_over = [&] {
        std::string t;
        while (t.size() <= LABEL_TEXT_MAX) t += k;
        return t;
    }();
    const struct { const char* what; std::string text; size_t shown; } cases[] = {
        {"short", "Nickname : Pelk12345", 20},
        {"exactly the cap", std::string(LABEL_TEXT_MAX, 'a'), LABEL_TEXT_MAX},
        {"one past the cap", std::string(LABEL_TEXT_MAX + 1, 'a'), LABEL_TEXT_MAX},
        {"fifty million letters", std::string(50'000'000, 'a'), LABEL_TEXT_MAX},
        {"a letter across the cap", korean_over, LABEL_TEXT_MAX / 3 * 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string_view shown = label_text_capped(c.text);
        EXPECT_EQ(shown.size(), c.shown);
        EXPECT_EQ(shown, std::string_view(c.text).substr(0, c.shown));
    }
    // A label and a plain text given the huge one draw only its head (the whole text would
    // take gigabytes to lay out).
    auto* l = plat::create<obj_ui_label>(960, 540, -10);
    l->text = std::string(20'000'000, 'W');
    struct huge_plain : plat::instance {
        void on_draw() override { draw_text_plain(0, 100, std::string(20'000'000, 'W')); }
    };
    plat::create<huge_plain>(0, 0, -11);
    plat::harness::run_frames(1);
}

// Pixels of the last frame at a room point (the window is 1600 x 900).
plat::rgba px(const plat::image& img, double rx, double ry) {
    return img.at(int(rx * 1600 / 1920), int(ry * 900 / 1080));
}

class rect_probe : public plat::instance {
public:
    void on_draw() override {
        plat::draw_set_color(plat::make_color_rgb(255, 0, 0));
        plat::draw_set_alpha(1);
        draw_rect(100, 100, 100, 400, false);    // zero width: nothing
        draw_rect(300, 100, 500, 300, false);
        draw_rect(600, 100, 800, 300, true);
        // A coloured outline first, then a badge: its number is still white.
        draw_text_outline(1000, 200, "색", plat::make_color_rgb(0, 0, 255), plat::c_black, 2, 3);
        draw_alert_cnt(1300, 200, 5);
        plat::draw_set_color(plat::c_white);
    }
};

TEST_F(draw, rectangles_and_text_state) {
    plat::create<rect_probe>(0, 0, 0);
    frames(1);
    const plat::image shot = plat::harness::screenshot();
    EXPECT_EQ(px(shot, 100, 250).r, 0x30);          // the room's grey
    EXPECT_GT(px(shot, 400, 200).r, 240);           // filled
    EXPECT_LT(px(shot, 400, 200).g, 20);
    EXPECT_EQ(px(shot, 700, 200).r, 0x30);          // the border leaves the inside alone
    // The badge's number: some pure white pixels inside its disc.
    int white = 0;
    for (int y = 150 * 900 / 1080; y < 250 * 900 / 1080; ++y)
        for (int x = 1270 * 1600 / 1920; x < 1330 * 1600 / 1920; ++x) {
            const auto p = shot.at(x, y);
            white += p.r > 220 && p.g > 220 && p.b > 220;
        }
    EXPECT_GT(white, 5);
}

class badge_probe : public plat::instance {
public:
    void on_draw() override {
        draw_alert_cnt(x, y, count);
    }
    int count = 0;
};

// The character's portrait and frame, or a painted stand-in of the same build while the
// character art is not there.
std::pair<std::string, std::string> portrait_sprites() {
    if (plat::sprite_exists("spr_main_char_0001"))
        return {"spr_main_char_0001", "spr_main_char_0001_border"};
    if (!plat::sprite_exists("spr_test_portrait")) {
        plat::sprite_def body;
        body.width = 260;
        body.height = 360;
        body.xorigin = 130;
        body.yorigin = 180;
        body.paint = [](plat::image& img, int) {
            img.fill_round_rect(10, 10, 250, 350, 24, {90, 140, 200, 255});
            img.fill_circle(130, 120, 70, {250, 215, 180, 255});
            img.fill_ellipse(130, 300, 100, 70, {200, 70, 80, 255});
            img.fill_circle(105, 115, 9, {40, 30, 30, 255});
            img.fill_circle(155, 115, 9, {40, 30, 30, 255});
        };
        plat::sprite_add("spr_test_portrait", body);
        plat::sprite_def frame = body;
        frame.paint = [](plat::image& img, int) {
            for (int i = 0; i < 8; ++i)
                img.fill_rect(i, i, 260 - i, i + 1, {255, 222, 71, 255}),
                    img.fill_rect(i, 359 - i, 260 - i, 360 - i, {255, 222, 71, 255}),
                    img.fill_rect(i, i, i + 1, 360 - i, {255, 222, 71, 255}),
                    img.fill_rect(259 - i, i, 260 - i, 360 - i, {255, 222, 71, 255});
        };
        plat::sprite_add("spr_test_portrait_border", frame);
    }
    return {"spr_test_portrait", "spr_test_portrait_border"};
}

// A portrait that answers for its own IQ: the stand-in manager is set while it draws.
class portrait_probe : public obj_ui_chara {
public:
    void on_draw() override {
        gm->hp = hp;
        obj_ui_chara::on_draw();
    }
    game_manager_view* gm = nullptr;
    double hp = 0;
};

TEST_F(draw, the_kit_screen) {
    game_manager_view gm{100, 100};
    room.on_game_manager = [&gm] { return std::optional<game_manager_view>(gm); };

    ui_panel_create(520, 420, 900, 640, "spr_ui_nine00", -140)->image_blend = plat::make_color_rgb(241, 201, 131);
    ui_panel_create(520, 420, 860, 600, "spr_ui_nine00", -141)->image_blend = plat::make_color_rgb(255, 250, 240);
    auto* title = plat::create<obj_ui_label>(520, 170, -150);
    inst_set_sprite_nine(*title, title->sprite_index, 800, 60);
    title->text = "인터페이스 키트";
    title->text_scale = 2;
    title->text_color = plat::c_white;
    title->line_size = 3;
    title->line_color = plat::make_color_rgb(102, 82, 88);
    auto* body = plat::create<obj_ui_label>(520, 300, -150);
    inst_set_sprite_nine(*body, body->sprite_index, 780, 120);
    body->text = "버튼은 손을 뗄 때, 누른 곳이 아니라 뗀 곳의 버튼이 반응합니다. [c_red]빨강[/c], [c_teal]청록[/c], [c_green]초록[/c] 글씨와 긴 문장은 상자 너비에 맞춰 줄을 바꾸며, 왼쪽 정렬은 상자의 왼쪽 끝에서 시작합니다.";
    body->text_color = global.text_color_brown;
    body->text_halign = 0;
    const char* captions[] = {"Back", "BGM", "SFX"};
    for (int i = 0; i < 3; ++i) {
        auto* b = plat::create<obj_ui_but>(250 + 270 * i, 470, -150);
        b->text = captions[i];
        b->text_scale = 1.4;
    }
    auto* outlined = plat::create<obj_ui_but>(385, 600, -150);
    outlined->text = "다음 스테이지";
    outlined->text_scale = 1.4;
    outlined->line_size = 2;
    outlined->text_color = plat::c_white;
    outlined->line_color = plat::make_color_rgb(102, 82, 88);
    outlined->image_blend = plat::make_color_rgb(255, 222, 71);
    auto* pile = plat::create<obj_ui_but>(655, 600, -150);
    pile->text = "덱";
    pile->text_scale = 1.4;
    for (auto [n, xx] : {std::pair{7, 780.0}, {100, 540.0}}) {
        auto* badge = plat::create<badge_probe>(xx, 568, -160);
        badge->count = n;
    }

    // Three portraits at full, quarter and no IQ, each with its IQ counter.
    struct shot_row { double hp; double x; };
    const shot_row portraits[] = {{100, 1200}, {25, 1450}, {0, 1700}};
    const auto [spr, border] = portrait_sprites();
    for (const auto& r : portraits) {
        auto* c = plat::create<portrait_probe>(r.x, 400, -150);
        c->sprite_index = spr;
        c->sprite_border = border;
        c->image_xscale = c->image_yscale = 0.7;
        c->gm = &gm;
        c->hp = r.hp;
    }
    for (const auto& r : portraits) {
        auto* l = plat::create<obj_ui_label_iq>(r.x, 640, -150);
        l->value = r.hp;
        l->text = "{iq} {value}%";
        l->text_color = plat::c_white;
        l->text_scale = 1.6;
        l->line_size = 2;
    }

    msg_create("다이아가 부족합니다");
    msg_create("Server Error");
    msg_sys_create("Server Connect Failed..");
    frames(30);
    plat::harness::save_screen("kit_screen");
    const plat::image shot = plat::harness::screenshot();
    // The newest toast's box darkens what lies beneath its padding beside the text (60%
    // black, here over a white button); the system message's box bottom left too.
    const auto* toast = plat::all<obj_msg>().back();
    const double half = plat::text_width(toast->text) * 0.55;
    EXPECT_LT(px(shot, toast->x - half, toast->y).r, 0x70);
    EXPECT_LT(px(shot, 22, 1080 - 40).r, 0x30);

    popup_alert_create("팝업은 아무 곳이나 누르면 닫힙니다.\n닫히면 이전 입력 레이어로 돌아갑니다.");
    frames(30);
    plat::harness::save_screen("kit_popup");
    const plat::image pop = plat::harness::screenshot();
    const auto inner = px(pop, 960, 300);
    EXPECT_GT(inner.g, inner.r);   // the green inner panel
    plat::harness::click(960, 540);
    frames(30);
    EXPECT_EQ(plat::count<obj_ui_panel>(), 2);   // only the screen's own panels remain
}

}  // namespace
