// The markup parser: which tags it understands, what it shows as written, and which colour
// each glyph ends up with.
#include <gtest/gtest.h>

#include "platform/rich_layout.h"

namespace {

using plat::color;
using plat::make_color_rgb;
using plat::detail::rich_item;
using plat::detail::rich_parse;

// The lookup handed to the parser for colour names. It knows a single name, so tags like [c_red]
// in these tests must be resolved by the parser itself. A nullopt leaves the tag to be shown as
// written.
std::optional<color> test_colors(std::string_view name) {
    if (name == "text_color_rare_blue") return make_color_rgb(43, 159, 255);
    return std::nullopt;
}

// Tells the parser whether a sprite exists and how big it is; the 32 x 16 given here has to turn
// up again in the parsed item.
std::optional<plat::detail::sprite_size> test_sprites(std::string_view name) {
    if (name == "spr_icon_gold") return plat::detail::sprite_size{32, 16};
    return std::nullopt;
}

std::vector<rich_item> parse(std::string_view s) { return rich_parse(s, test_colors, test_sprites); }

// What the parse shows: glyphs as UTF-8, a sprite as {name}, a line break as |.
std::string shown(const std::vector<rich_item>& items) {
    std::string out;
    for (const rich_item& it : items) {
        // The kind is tested first because cp is only read for glyphs.
        if (it.kind == rich_item::newline) out += '|';
        else if (it.kind == rich_item::sprite) out += "{" + it.sprite_name + "}";
        else if (it.cp < 0x80) out += char(it.cp);
        else if (it.cp < 0x800) { out += char(0xC0 | (it.cp >> 6)); out += char(0x80 | (it.cp & 63)); }
        else if (it.cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+AC00 becomes EA B0 80.
            out += char(0xE0 | (it.cp >> 12)); out += char(0x80 | ((it.cp >> 6) & 63)); out += char(0x80 | (it.cp & 63));
        } else {
            out += char(0xF0 | (it.cp >> 18)); out += char(0x80 | ((it.cp >> 12) & 63));
            out += char(0x80 | ((it.cp >> 6) & 63)); out += char(0x80 | (it.cp & 63));
        }
    }
    return out;
}

TEST(RichMarkup, ShowsWhatEachTagLeavesBehind) {
    struct row { const char* text; const char* shown; };
    // A doubled "[" shows one bracket and is taken from the left: in "a[[[c_red]b" the first two
    // make the literal bracket and the third opens the tag. In "[abc[c_red]x]" the first bracket
    // is plain text, yet the tag after it still works and vanishes.
    const row rows[] = {
        {"plain", "plain"},
        {"[c_red]공격[/c] 3", "공격 3"},
        {"[c_teal]a[c_green]b[c_gray]c[/c]", "abc"},
        {"[text_color_rare_blue]blue", "blue"},
        {"[[literal]", "[literal]"},
        {"a[[[c_red]b", "a[b"},
        {"name[c_green][[class][/c]", "name[class]"},
        {"x[spr_icon_gold,0,0,2]y", "x{spr_icon_gold}y"},
        {"[spr_icon_gold,1]", "{spr_icon_gold}"},
        {"[ spr_icon_gold , 0 , -3 , 2.5 ]", "{spr_icon_gold}"},
        {"line\nnext", "line|next"},
        {"win\r\nline", "win|line"},
        // Shown as written: unknown names, sprites that do not exist, malformed sprite tags.
        {"[c_purple]x", "[c_purple]x"},
        {"[spr_missing,0,0,2]", "[spr_missing,0,0,2]"},
        {"[spr_icon_gold,a,0,2]", "[spr_icon_gold,a,0,2]"},
        {"[spr_icon_gold,0,0,2,9]", "[spr_icon_gold,0,0,2,9]"},
        {"[,0]", "[,0]"},
        {"[]", "[]"},
        {"[/C]", "[/C]"},
        // A "[" with no "]" after it, or another "[" or a line break before its "]".
        {"open [ bracket", "open [ bracket"},
        {"end[", "end["},
        {"[c_red", "[c_red"},
        {"[abc[c_red]x]", "[abcx]"},
        {"[c_red\n]", "[c_red|]"},
        {"a]b", "a]b"},
    };
    for (const row& r : rows) EXPECT_EQ(shown(parse(r.text)), r.shown) << r.text;
}

TEST(RichMarkup, ColoursEachGlyph) {
    const color red = make_color_rgb(255, 0, 0), teal = make_color_rgb(0, 128, 128);
    const color green = make_color_rgb(0, 128, 0), gray = make_color_rgb(128, 128, 128);
    const color blue = make_color_rgb(43, 159, 255);
    // '-' stands for the base colour the text is drawn in.
    struct expect { char32_t cp; std::optional<color> col; };
    // Colours do not nest: after red and then teal, a single [/c] returns to the base colour, so d
    // is not red. The unknown tag becomes ordinary glyphs in the base colour.
    const auto items = parse("a[c_red]b[c_teal]c[/c]d[c_green]e[c_gray]f[text_color_rare_blue]g[/c]h[unknown]");
    const std::vector<expect> want = {
        {'a', {}}, {'b', red}, {'c', teal}, {'d', {}}, {'e', green}, {'f', gray}, {'g', blue}, {'h', {}},
        {'[', {}}, {'u', {}},
    };
    // There are more items than expectations, as only the first two glyphs of "[unknown]" are
    // listed. The check has to stop the test here, or the loop could index past the end.
    ASSERT_GE(items.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(items[i].cp, want[i].cp) << i;
        EXPECT_EQ(items[i].base_color, !want[i].col.has_value()) << i;
        // For base-coloured glyphs only the flag counts; what col holds then is left open.
        if (want[i].col) EXPECT_EQ(items[i].col, *want[i].col) << i;
    }
}

TEST(RichMarkup, ColourCarriesAcrossLinesAndSprites) {
    const auto items = parse("[c_red]a\nb[spr_icon_gold,0,0,2]c[/c]d");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1].kind, rich_item::newline);
    // The items are a, line break, b, sprite, c, d, so 0, 2 and 4 are the glyphs inside the red
    // run and 5 is the one after it.
    for (size_t i : {0u, 2u, 4u}) {
        EXPECT_FALSE(items[i].base_color) << i;
        EXPECT_EQ(items[i].col, make_color_rgb(255, 0, 0)) << i;
    }
    EXPECT_TRUE(items[5].base_color);
}

TEST(RichMarkup, ReadsInlineSpriteFields) {
    struct row { const char* tag; int frame; double xoff, yoff; };
    // The fields after the name are frame, x offset and y offset. Those left out count as 0, and a
    // number may carry either sign.
    const row rows[] = {
        {"[spr_icon_gold,0,0,2]", 0, 0, 2},
        {"[spr_icon_gold,3,-4,1.5]", 3, -4, 1.5},
        {"[spr_icon_gold,2]", 2, 0, 0},
        {"[spr_icon_gold,1,+6]", 1, 6, 0},
    };
    for (const row& r : rows) {
        const auto items = parse(r.tag);
        ASSERT_EQ(items.size(), 1u) << r.tag;
        EXPECT_EQ(items[0].kind, rich_item::sprite);
        EXPECT_EQ(items[0].frame, r.frame) << r.tag;
        EXPECT_DOUBLE_EQ(items[0].xoff, r.xoff) << r.tag;
        EXPECT_DOUBLE_EQ(items[0].yoff, r.yoff) << r.tag;
        // The size comes from the lookup, not from the tag.
        EXPECT_DOUBLE_EQ(items[0].sprite_w, 32);
        EXPECT_DOUBLE_EQ(items[0].sprite_h, 16);
    }
}

TEST(RichMarkup, DecodesUtf8AndReplacesBrokenBytes) {
    struct row { std::string text; std::vector<char32_t> cps; };
    // Each broken byte gives its own U+FFFD and reading goes on at the next byte, so the b after
    // FF survives. C0 AF would decode to "/" and ED A0 80 to U+D800 if the bits were simply put
    // together. The literal with FF is split because b is a hex digit and would join the escape.
    const std::vector<row> rows = {
        {"가나", {0xAC00, 0xB098}},
        {"カ漢é", {0x30AB, 0x6F22, 0xE9}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"a\xFF" "b", {'a', 0xFFFD, 'b'}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},          // cut short at the end
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},          // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
    };
    for (const row& r : rows) {
        const auto items = parse(r.text);
        ASSERT_EQ(items.size(), r.cps.size()) << r.text;
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].cp, r.cps[i]) << r.text << " @" << i;
    }
}

}  // namespace
