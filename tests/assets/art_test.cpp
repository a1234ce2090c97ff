// The painted art: every sprite the game names exists with a sensible size and paints
// something; card pictures are distinct per card and repaint identically. Sheets of every
// picture are written to the screens folder to be looked at.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "assets/art_catalog.h"

namespace {

using assets::art_desc;
using assets::art_kind;
using plat::image;

uint64_t pixel_hash(const image& img) {
    // Each byte is xored in and then multiplied, so the order of pixels and channels matters;
    // unsigned overflow simply wraps. Width and height are not mixed in, so two pictures of
    // different shape with the same run of pixels would hash alike.
    uint64_t h = 1469598103934665603ULL;
    for (const auto& c : img.pixels()) {
        for (uint8_t v : {c.r, c.g, c.b, c.a}) h = (h ^ v) * 1099511628211ULL;
    }
    return h;
}

int painted_pixels(const image& img) {
    int n = 0;
    // Any alpha above zero counts, so faint shadows and soft edges are painted pixels too.
    for (const auto& c : img.pixels()) n += c.a > 0;
    return n;
}

// Class and tier of the unit rows, so sheets and tests see the combinations the game uses
// (1 combat, 2 research, 3 death, 4 supporter, 5 summon; tiers 1 common, 2 blue, 3 golden).
const std::map<int, std::pair<int, int>>& unit_rows() {
    // Keyed by card index, with class first and tier second. Indices 41 and 81 have no row and
    // take the fallback in unit_desc.
    static const std::map<int, std::pair<int, int>> rows = {
        {1,{4,2}}, {2,{1,2}}, {3,{4,2}}, {4,{4,1}}, {5,{1,2}}, {6,{4,3}}, {7,{4,3}}, {8,{5,1}}, {9,{1,1}}, {10,{1,1}},
        {11,{3,1}}, {12,{3,1}}, {13,{3,1}}, {14,{1,2}}, {15,{4,1}}, {16,{4,1}}, {17,{2,1}}, {18,{3,1}}, {19,{2,1}}, {20,{1,2}},
        {21,{4,1}}, {22,{4,1}}, {23,{1,1}}, {24,{4,1}}, {25,{4,1}}, {26,{3,1}}, {27,{1,1}}, {28,{2,2}}, {29,{4,2}}, {30,{1,2}},
        {31,{1,1}}, {32,{3,1}}, {33,{1,2}}, {34,{4,1}}, {35,{4,1}}, {36,{1,2}}, {37,{1,2}}, {38,{1,2}}, {39,{4,2}}, {40,{4,1}},
        {42,{4,1}}, {43,{3,2}}, {44,{4,1}}, {45,{3,1}}, {46,{2,3}}, {47,{1,3}}, {48,{3,3}}, {49,{4,2}}, {50,{1,2}}, {51,{2,1}},
        {52,{2,2}}, {53,{1,2}}, {54,{4,3}}, {55,{3,2}}, {56,{2,2}}, {57,{4,1}}, {58,{5,2}}, {59,{4,2}}, {60,{1,1}}, {61,{1,2}},
        {62,{2,2}}, {63,{4,2}}, {64,{1,3}}, {65,{4,2}}, {66,{4,2}}, {67,{4,2}}, {68,{4,2}}, {69,{4,2}}, {70,{4,2}}, {71,{1,2}},
        {72,{1,2}}, {73,{1,2}}, {74,{4,2}}, {75,{2,1}}, {76,{1,1}}, {77,{4,1}}, {78,{1,2}}, {79,{2,2}}, {80,{3,2}}, {82,{4,2}},
        {83,{4,3}}, {84,{4,1}}, {85,{4,3}}, {86,{3,2}}, {87,{2,2}}, {88,{4,2}}, {89,{4,3}}, {90,{3,2}}, {91,{4,2}}, {92,{2,3}},
        {93,{4,2}}, {94,{2,3}}, {95,{1,2}}, {96,{1,2}}, {97,{1,2}}, {98,{2,2}}, {99,{4,3}}, {100,{2,3}}, {101,{4,3}}, {102,{4,2}},
        {103,{4,2}}, {104,{2,2}}, {105,{1,2}}, {106,{1,2}}, {107,{4,3}}, {108,{4,2}}, {109,{3,2}}, {110,{4,2}}, {111,{1,2}}, {112,{2,1}},
        {113,{4,2}}, {114,{4,3}}, {115,{1,1}}, {116,{4,1}}, {117,{4,1}}, {118,{4,3}}, {119,{3,3}},
    };
    return rows;
}

art_desc unit_desc(int index) {
    auto it = unit_rows().find(index);
    // An index without a row gets a class from 1 to 5 and a tier from 1 to 3 derived from the
    // index itself, so it stays the same between runs. Unit 41 becomes class 2 (1 + 41 % 5) and
    // tier 3 (1 + 41 % 3).
    const int cls = it != unit_rows().end() ? it->second.first : 1 + index % 5;
    const int tier = it != unit_rows().end() ? it->second.second : 1 + index % 3;
    return art_desc{art_kind::creature, index, cls, tier, false};
}

// The spell indices have gaps, so they are listed rather than looped over as a range.
const int spell_rows[] = {6, 10, 11, 12, 21, 22, 25, 26, 27, 28, 29};

// Every picture description the catalogue hands out, with a readable name.
std::vector<std::pair<std::string, art_desc>> all_card_pictures() {
    // The list holds 265 pictures: 119 units, 32 tokens, 67 tools, 11 spells, 30 skills and 3
    // portraits with their borders. A picture added here is covered by the blank and duplicate
    // checks and also lands on a sheet.
    std::vector<std::pair<std::string, art_desc>> out;
    for (int i = 1; i <= 119; ++i) out.push_back({"unit " + std::to_string(i), unit_desc(i)});
    for (int i = 1001; i <= 1032; ++i)
        out.push_back({"token " + std::to_string(i), art_desc{art_kind::token, i, i == 1028 ? 1 : 5, 0, false}});
    // The tier is only spread over 1 to 3 by index, for variety: tool 1 gets 2, tool 2 gets 3 and
    // tool 3 gets 1.
    for (int i = 1; i <= 67; ++i) out.push_back({"tool " + std::to_string(i), art_desc{art_kind::tool, i, 0, 1 + i % 3, false}});
    for (int i : spell_rows) out.push_back({"spell " + std::to_string(i), art_desc{art_kind::spell, i, 0, 1 + i % 3, false}});
    for (int i = 32; i <= 61; ++i) out.push_back({"skill " + std::to_string(i), art_desc{art_kind::skill, i, 0, 0, false}});
    // Each portrait is followed by its own border, so the two stand side by side on the portrait
    // sheet, whose six columns hold all of them in one row.
    for (int i = 1; i <= 3; ++i) {
        out.push_back({"portrait " + std::to_string(i), art_desc{art_kind::portrait, i, 0, 0, false}});
        out.push_back({"border " + std::to_string(i), art_desc{art_kind::portrait_border, i, 0, 0, false}});
    }
    return out;
}

image paint(const art_desc& d) { return assets::art_paint(assets::card_art_def(d)); }

std::string screens_dir() {
    // An empty variable counts as unset, and the folder is then "screens" under the working
    // directory.
    const char* dir = std::getenv("SEVENLINE_SCREENS_DIR");
    return dir && *dir ? dir : "screens";
}

// A grid of pictures on a mid-grey board, `cell` pixels apart.
void save_sheet(const std::string& name, const std::vector<image>& pics, int cols, int cell, plat::rgba board) {
    // The given cell is a minimum. It grows to the largest side plus 4, which leaves at least 2
    // pixels around each picture: one 350 pixels high turns a cell of 210 into 354.
    for (const auto& p : pics) cell = std::max({cell, p.width() + 4, p.height() + 4});
    // Rounds up, so a part-filled last row still gets its space: 24 pictures in 8 columns make 3
    // rows, and 25 make 4.
    const int rows = int((pics.size() + cols - 1) / cols);
    image sheet(cols * cell, rows * cell, board);
    for (size_t i = 0; i < pics.size(); ++i) {
        // Pictures fill the grid row by row, each centred in its cell.
        const int x = int(i % cols) * cell + (cell - pics[i].width()) / 2;
        const int y = int(i / cols) * cell + (cell - pics[i].height()) / 2;
        sheet.draw_image(pics[i], x, y);
    }
    // A failed ASSERT returns from this helper only, so the caller goes on and still writes its
    // later sheets.
    ASSERT_TRUE(sheet.save_png(screens_dir() + "/" + name + ".png"));
}

const plat::sprite_def& fixed(const std::string& name) {
    for (const auto& s : assets::art_fixed_sprites())
        if (s.name == name) return s.def;
    static const plat::sprite_def none;
    // ASSERT macros need a function that returns void, so the failure is recorded this way and an
    // empty definition is returned for the caller to carry on with.
    ADD_FAILURE() << name << " missing";
    return none;
}

// Nine-slice stretch of `src` to w x h at (x, y) of `dst`, nearest sampling, tinted.
void draw_nine(image& dst, const image& src, plat::nine_slice sl, int x, int y, int w, int h, plat::rgba tint) {
    // Maps an output pixel to a source pixel along one axis. The first a and last b pixels are
    // copied one to one and the middle is scaled. With borders of 20, a source of 64 and an output
    // of 282, pixel 5 stays 5, pixel 141 reads 20 + 121 * 24 / 242 = 32, and pixel 281 reads 63.
    auto map = [](int v, int out, int a, int b, int size) {
        if (v < a) return v;
        if (v >= out - b) return size - (out - v);
        return a + (v - a) * (size - a - b) / std::max(1, out - a - b);
    };
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            auto c = src.at(map(px, w, sl.left, sl.right, src.width()), map(py, h, sl.top, sl.bottom, src.height()));
            // The tint scales each colour channel, and 255 leaves it as it is: a channel of 128
            // under a tint of 43 becomes 21. Alpha comes from the source alone; the tint's own
            // alpha is not used.
            c = plat::rgba{uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255), c.a};
            // Blended rather than set, so what is already drawn shows through the transparent
            // parts of the frame.
            dst.blend(x + px, y + py, c);
        }
}

// Halves an image by averaging 2 x 2 blocks: about the size a card face shows at in play.
image half(const image& img) {
    // The division drops an odd last column or row, which keeps the 2 x 2 reads below inside the
    // source.
    image out(img.width() / 2, img.height() / 2);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                // The low bit of k picks the column and the high bit the row, so k from 0 to 3
                // visits the four pixels of the block.
                const auto c = img.at(x * 2 + (k & 1), y * 2 + (k >> 1));
                // Colours are weighted by alpha, so the hidden colour of transparent pixels does
                // not bleed into the edges. One opaque pixel with red 200 beside three clear ones
                // gives red 200 at alpha 63.
                r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
            }
            // A fully transparent block is skipped, which also avoids dividing by zero.
            if (a) out.set(x, y, plat::rgba{uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / 4)});
        }
    return out;
}

// A unit card face as the game lays it out: background, art, tinted frame, stat boxes.
image mock_face(const art_desc& d) {
    // The margin around the 250 x 350 card holds what sticks out of it: the frame by 16 pixels and
    // the stat boxes by up to 24.
    const int o = 30;
    image face(250 + o * 2, 350 + o * 2);
    const char* bgs[] = {"spr_card_bg03", "spr_card_bg01", "spr_card_bg02", "spr_card_bg06", "spr_card_bg04", "spr_card_bg05"};
    const bool unit = d.kind == art_kind::creature || d.kind == art_kind::token;
    // The class indexes the backgrounds, clamped to the array. Skills have a background of their
    // own, while tools and spells share the one for class 0.
    const char* bg = d.kind == art_kind::skill ? "spr_card_bg07" : (unit ? bgs[std::clamp(d.class_type, 0, 5)] : "spr_card_bg03");
    face.draw_image(assets::art_paint(fixed(bg)), o, o);
    const image art = paint(d);
    // Centres the picture on the middle of the card, whatever its size.
    face.draw_image(art, o + 125 - art.width() / 2, o + 175 - art.height() / 2);
    // Skill cards end here, without a frame or stat boxes.
    if (d.kind == art_kind::skill) return face;
    // Indexed by tier. Tiers 0 and 1 are both white, which leaves the frame's own colours
    // unchanged.
    const plat::rgba tints[] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {43, 159, 255, 255}, {255, 222, 71, 255}};
    const auto& frame = fixed("spr_ui_nine23");
    // The frame reaches 16 pixels past the card on each side: 250 + 32 = 282 and 350 + 32 = 382.
    draw_nine(face, assets::art_paint(frame), frame.slice, o - 16, o - 16, 282, 382, tints[std::clamp(d.tier, 0, 3)]);
    if (unit) {
        // Each box is drawn after its dark shadow, which has the same size and lies 2 pixels
        // further right and down; the other order would cover the box.
        face.fill_rect(o + 24 - 46, o + 34 - 46, o + 24 + 49, o + 34 + 49, {0, 0, 0, 204});
        face.fill_rect(o + 24 - 48, o + 34 - 48, o + 24 + 47, o + 34 + 47, {234, 89, 102, 255});
        face.fill_rect(o + 226 - 46, o + 316 - 46, o + 226 + 49, o + 316 + 49, {0, 0, 0, 204});
        face.fill_rect(o + 226 - 48, o + 316 - 48, o + 226 + 47, o + 316 + 47, {255, 222, 71, 255});
    }
    return face;
}

// ---- fixed sprites ---------------------------------------------------------------------------

TEST(fixed_sprites, every_name_the_game_draws_is_registered_once) {
    const char* names[] = {
        "spr_card_bg01", "spr_card_bg02", "spr_card_bg04", "spr_card_bg05", "spr_card_bg06", "spr_card_bg08",
        "spr_ui_nine23", "spr_card_delete", "spr_test2", "spr_card_chara_0000",
        "spr_icon_protect", "spr_icon_taunt", "spr_icon_revive", "spr_icon_fast", "spr_icon_poison",
        "spr_icon_recycle", "spr_icon_ice", "spr_icon_trash", "spr_icon_alert_back", "spr_icon_next",
        "spr_resource_gold", "spr_resource_book", "spr_resource_faith", "spr_resource_skull", "spr_resource_power",
        "spr_resource_heart", "spr_resource_score", "spr_resource_soul", "spr_resource_tarvish",
        "spr_resource_gold24", "spr_resource_book24", "spr_resource_faith24", "spr_resource_skull24",
        "spr_resource_power24", "spr_resource_heart24", "spr_resource_score24", "spr_resource_soul24",
        "spr_resource_tarvish24", "spr_mana",
        "spr_ui_nine00", "spr_ui_nine01", "spr_ui_nine03", "spr_ui_nine10", "spr_ui_nine11", "spr_ui_nine20",
        "spr_ui_dot", "spr_ui_dot_border", "spr_ui_arrow", "spr_ui_back00",
        "spr_but_option", "spr_but_rank", "spr_but_hint", "spr_but_play", "spr_but_play2", "spr_but_play3",
        "spr_bg00", "spr_bg01", "spr_title_logo_kr", "spr_title_logo_en", "spr_title_npc",
        "spr_orlip_say_normal", "spr_orlip_say_smile", "spr_orlip_say_smile_high", "spr_orlip_say_doya",
        "spr_orlip_say_confuse", "spr_orlip_say_sad", "spr_orlip_say_angry",
        "spr_card_orlip_0002", "spr_card_orlip_0004", "spr_morlip_freeze", "spr_success", "spr_unlock",
    };
    std::map<std::string, int> count;
    for (const auto& s : assets::art_fixed_sprites()) ++count[s.name];
    // Indexing adds a missing name with a count of 0, so such a name fails here and in the next
    // loop as well.
    for (const char* n : names) EXPECT_EQ(count[n], 1) << n;
    // Covers the whole catalogue, including sprites that are not in the list above.
    for (const auto& [n, c] : count) EXPECT_EQ(c, 1) << n << " registered twice";
}

TEST(fixed_sprites, every_frame_paints_something_within_its_size) {
    for (const auto& s : assets::art_fixed_sprites()) {
        SCOPED_TRACE(s.name);
        const auto& d = s.def;
        // The size and frame count are asserted because the painting below relies on them; a
        // failure ends the test at that sprite.
        ASSERT_GT(d.width, 0);
        ASSERT_GT(d.height, 0);
        ASSERT_GE(d.frames, 1);
        EXPECT_TRUE(d.xorigin >= 0 && d.xorigin <= d.width && d.yorigin >= 0 && d.yorigin <= d.height);
        if (d.slice.enabled()) {
            // Strictly less, so at least one pixel is left between the borders to be stretched.
            EXPECT_LT(d.slice.left + d.slice.right, d.width);
            EXPECT_LT(d.slice.top + d.slice.bottom, d.height);
        }
        for (int f = 0; f < d.frames; ++f) {
            image img(d.width, d.height);
            // The painter is called directly, on a fresh image for each frame, so one frame cannot
            // pass on pixels left by another.
            d.paint(img, f);
            // The painter gets the image by name and could replace it, so its size is checked
            // again afterwards.
            ASSERT_EQ(img.width(), d.width);
            ASSERT_EQ(img.height(), d.height);
            // More than a twentieth of the area must be painted: a 100 x 100 sprite needs over 500
            // pixels.
            EXPECT_GT(painted_pixels(img), d.width * d.height / 20) << "frame " << f << " nearly blank";
        }
    }
}

TEST(fixed_sprites, tinted_pieces_are_white_based) {
    // Code tints these; a coloured base would shift every tint.
    for (const char* name : {"spr_ui_nine23", "spr_ui_nine00", "spr_ui_nine20", "spr_ui_dot", "spr_mana"}) {
        SCOPED_TRACE(name);
        for (const auto& s : assets::art_fixed_sprites()) {
            // A name that is not in the catalogue would check nothing here;
            // every_name_the_game_draws_is_registered_once is what catches that.
            if (s.name != name) continue;
            const image img = assets::art_paint(s.def);
            for (const auto& c : img.pixels())
                if (c.a > 200) {
                    // Measures how far the channels lie apart, not how bright the pixel is: (250,
                    // 245, 240) gives 10 and passes, (255, 235, 225) gives 30 and fails. Pixels
                    // with alpha of 200 or less are left out.
                    EXPECT_LE(std::abs(int(c.r) - int(c.g)) + std::abs(int(c.g) - int(c.b)), 24);
                }
        }
    }
}

// Pictures drawn whole on screen: their ink (letters, rim, shadow) stops short of every edge,
// or the rim would be cut off where the picture ends.
TEST(fixed_sprites, the_logos_are_whole_within_their_picture) {
    for (const char* name : {"spr_title_logo_kr", "spr_title_logo_en"}) {
        SCOPED_TRACE(name);
        for (const auto& s : assets::art_fixed_sprites()) {
            if (s.name != name) continue;
            const image img = assets::art_paint(s.def);
            // Counts ink in a band two pixels wide along all four sides. Corner pixels are counted
            // twice, which does not matter because the expected sum is 0.
            int inked_edge = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x : {0, 1, img.width() - 2, img.width() - 1}) inked_edge += img.at(x, y).a > 0;
            for (int x = 0; x < img.width(); ++x)
                for (int y : {0, 1, img.height() - 2, img.height() - 1}) inked_edge += img.at(x, y).a > 0;
            EXPECT_EQ(inked_edge, 0);
        }
    }
}

TEST(fixed_sprites, shimmer_wraps_vertically) {
    for (const auto& s : assets::art_fixed_sprites()) {
        if (s.name != "spr_test2") continue;
        const image img = assets::art_paint(s.def);
        // The rows below are read by fixed number, so the height has to be certain first.
        ASSERT_EQ(img.height(), 350);
        // Every seventh column is sampled, and only alpha is compared across the seam.
        for (int x = 0; x < img.width(); x += 7) {
            // Rows continue across the seam: the last row and the first differ as any two neighbours.
            const auto a = img.at(x, 349), b = img.at(x, 0);
            EXPECT_LE(std::abs(int(a.a) - int(b.a)), 40) << x;
        }
    }
}

// ---- card pictures -------------------------------------------------------------------------

TEST(card_pictures, every_card_has_its_own_non_blank_picture) {
    // Maps a picture's hash to the first card that had it, so a failure can name both cards.
    std::map<uint64_t, std::string> seen;
    for (const auto& [name, d] : all_card_pictures()) {
        const image img = paint(d);
        // An outline covers far less than a filled picture.
        const int least = img.width() * img.height() / (d.kind == art_kind::portrait_border ? 40 : 12);
        EXPECT_GT(painted_pixels(img), least) << name << " nearly blank";
        // emplace keeps an existing entry and returns it with fresh set to false, so the message
        // below names the earlier card.
        const auto [it, fresh] = seen.emplace(pixel_hash(img), name);
        EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
    }
}

TEST(card_pictures, same_description_paints_same_pixels) {
    const art_desc cases[] = {
        {art_kind::creature, 7, 4, 3, false}, {art_kind::token, 1020, 5, 0, false}, {art_kind::tool, 54, 0, 3, false},
        {art_kind::spell, 6, 0, 2, false},    {art_kind::skill, 59, 0, 0, false},   {art_kind::portrait_border, 2, 0, 0, false},
    };
    for (const auto& d : cases) {
        // Each call builds the definition and paints anew, so randomness or state left over from
        // the first painting would show as a different hash.
        const image a = paint(d), b = paint(d);
        EXPECT_EQ(pixel_hash(a), pixel_hash(b)) << int(d.kind) << " " << d.card_index;
    }
}

TEST(card_pictures, class_and_tier_change_the_picture) {
    const art_desc base{art_kind::creature, 20, 1, 1, false};
    std::set<uint64_t> hashes;
    for (int cls = 1; cls <= 5; ++cls)
        for (int tier = 0; tier <= 3; ++tier) hashes.insert(pixel_hash(paint({art_kind::creature, 20, cls, tier, false})));
    // Five classes times four tiers, tier 0 included; a smaller set means that two combinations
    // look alike.
    EXPECT_EQ(hashes.size(), 20u);
    const image enemy = paint({art_kind::creature, 20, 1, 1, true});
    // Index, class and tier equal those of base, so the last field alone must account for the
    // difference.
    EXPECT_NE(pixel_hash(enemy), pixel_hash(paint(base)));
}

TEST(card_pictures, sizes_fit_the_card_face) {
    const auto unit = assets::card_art_def({art_kind::creature, 1, 4, 2, false});
    EXPECT_LE(unit.width, 250);
    EXPECT_LE(unit.height, 350);
    // Divided as a double, so an odd width expects an origin on the half pixel.
    EXPECT_DOUBLE_EQ(unit.xorigin, unit.width / 2.0);
    EXPECT_DOUBLE_EQ(unit.yorigin, unit.height / 2.0);
    const auto portrait = assets::card_art_def({art_kind::portrait, 1, 0, 0, false});
    const auto border = assets::card_art_def({art_kind::portrait_border, 1, 0, 0, false});
    EXPECT_GT(portrait.width, unit.width);
    // The border is laid over the portrait, and the outline test below walks both pixel lists with
    // one index, so the two sizes must agree.
    EXPECT_EQ(portrait.width, border.width);
    EXPECT_EQ(portrait.height, border.height);
}

TEST(card_pictures, portrait_border_is_only_an_outline) {
    const image full = paint({art_kind::portrait, 3, 0, 0, false});
    const image ring = paint({art_kind::portrait_border, 3, 0, 0, false});
    int overlap = 0, ring_px = 0;
    for (size_t i = 0; i < full.pixels().size(); ++i) {
        // Only clearly visible ring pixels count, and among them those that lie on a nearly opaque
        // part of the portrait count as overlap.
        if (ring.pixels()[i].a > 128) {
            ++ring_px;
            overlap += full.pixels()[i].a > 250;
        }
    }
    // Sets a floor, so the share below is not judged on a handful of pixels.
    EXPECT_GT(ring_px, 1000);
    // Less than a tenth of the ring may cover the portrait: with 2000 ring pixels, at most 199.
    EXPECT_LT(overlap, ring_px / 10);
}

// ---- sheets to look at -----------------------------------------------------------------------

TEST(art_sheets, save_sheets_of_every_picture) {
    std::vector<image> units, tokens, things, portraits;
    for (const auto& [name, d] : all_card_pictures()) {
        // Not const, so that the switch can move the picture into its group instead of copying it.
        image img = paint(d);
        switch (d.kind) {
            case art_kind::creature: units.push_back(std::move(img)); break;
            case art_kind::token: tokens.push_back(std::move(img)); break;
            case art_kind::portrait:
            case art_kind::portrait_border: portraits.push_back(std::move(img)); break;
            // Tools, spells and skills share one sheet; a new kind would land here too unless it
            // gets its own case.
            default: things.push_back(std::move(img)); break;
        }
    }
    const plat::rgba board{200, 196, 210, 255};
    std::vector<image> faces;
    // Takes every sixth unit from 7 to 109. The product stays below 119, so the remainder does not
    // wrap, and all 18 units have a row in unit_rows.
    for (int i = 1; i <= 18; ++i) faces.push_back(half(mock_face(unit_desc(i * 6 % 119 + 1))));
    for (const auto& d : {art_desc{art_kind::token, 1020, 5, 0, false}, art_desc{art_kind::token, 1001, 5, 0, false},
                          art_desc{art_kind::tool, 7, 0, 1, false}, art_desc{art_kind::tool, 30, 0, 3, false},
                          art_desc{art_kind::spell, 6, 0, 2, false}, art_desc{art_kind::skill, 32, 0, 0, false}})
        faces.push_back(half(mock_face(d)));
    // The 18 units and 6 other cards fill three rows of eight.
    save_sheet("art_faces", faces, 8, 220, {240, 236, 226, 255});
    save_sheet("art_units", units, 12, 210, board);
    save_sheet("art_tokens", tokens, 8, 210, board);
    save_sheet("art_tools_spells_skills", things, 12, 210, board);
    save_sheet("art_portraits", portraits, 6, 540, board);
    // Sprites over 400 pixels on either side are kept apart, because one of them would enlarge all
    // the cells of a shared sheet.
    std::vector<image> small, big;
    for (const auto& s : assets::art_fixed_sprites()) {
        image img = assets::art_paint(s.def);
        (img.width() > 400 || img.height() > 400 ? big : small).push_back(std::move(img));
    }
    save_sheet("art_fixed", small, 10, 260, board);
    // Each large sprite gets a sheet with a single square cell, numbered in catalogue order. A 640
    // x 960 picture ends up on a 964 x 964 board, since save_sheet adds its margin of 4.
    for (size_t i = 0; i < big.size(); ++i) save_sheet("art_fixed_big" + std::to_string(i), {big[i]}, 1, std::max(big[i].width(), big[i].height()), board);
}

}  // namespace
