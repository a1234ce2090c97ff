// Line breaking and alignment with fixed, easy metrics: Latin letters 10 wide, CJK 20, a
// space 5, lines 25 high. Korean breaks between any two syllables, English only at spaces,
// and neither a colour run nor an inline sprite is ever cut.
#include <gtest/gtest.h>

#include "platform/rich_layout.h"

namespace {

using namespace plat::detail;

font_metrics test_metrics() {
    font_metrics fm;
    fm.line_height = 25;
    fm.height = 25;
    fm.ascent = 20;
    fm.advance = [](char32_t cp) { return cp == ' ' ? 5.0 : rich_is_cjk(cp) ? 20.0 : 10.0; };
    return fm;
}

std::optional<sprite_size> test_sprites(std::string_view name) {
    if (name == "spr_icon") return sprite_size{50, 25};  // 50 wide at line height
    return std::nullopt;
}

rich_layout lay(std::string_view text, double width, double spacing = 1) {
    return rich_layout_items(rich_parse(text, nullptr, test_sprites), test_metrics(), width, spacing);
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 63)); }
    else { out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 63)); out += char(0x80 | (cp & 63)); }
}

// The lines as text joined by "|", sprites as "@".
std::string lines_of(const rich_layout& l) {
    std::string out;
    int line = 0;
    for (const placed_item& p : l.placed) {
        while (line < p.line) { out += '|'; ++line; }
        const rich_item& it = l.items[size_t(p.item)];
        if (it.kind == rich_item::sprite) out += '@';
        else append_utf8(out, it.cp);
    }
    while (line + 1 < int(l.lines.size())) { out += '|'; ++line; }
    return out;
}

TEST(RichWrap, BreaksKoreanBetweenCharactersAndEnglishAtWords) {
    struct row { const char* text; double width; const char* lines; };
    const row rows[] = {
        {"no wrap at all", 0, "no wrap at all"},
        {"hello world again", 120, "hello world|again"},
        {"hello world again", 60, "hello|world|again"},
        {"hello  world", 60, "hello|world"},                 // spaces at a break take no room
        {"abcdefghijkl", 50, "abcde|fghij|kl"},              // a word longer than a line
        {"가나다라마바사", 60, "가나다|라마바|사"},
        {"공격력 증가", 70, "공격력|증가"},                   // 3 x 20 + 5 fits, then 2 more do not
        {"공격력 증가", 100, "공격력 증|가"},
        {"카드 ABC 드로우", 75, "카드 ABC|드로우"},
        {"한글abc", 50, "한글|abc"},                           // Korean may break before Latin
        {"가나다.", 60, "가나|다."},                             // never a line starting with "."
        {"(가나)", 40, "(가|나)"},                               // nor a line ending in "("
        {"one\ntwo three", 60, "one|two|three"},
        {"a\n\nb", 0, "a||b"},
        {"trailing   ", 0, "trailing"},
        {"[c_red]가나다[/c]라마", 60, "가나다|라마"},
        {"gold [spr_icon,0,0,2] now", 60, "gold|@|now"},
        {"가[spr_icon,0,0,2]나", 70, "가@|나"},
        {"가나[spr_icon,0,0,2]", 60, "가나|@"},
    };
    for (const row& r : rows) EXPECT_EQ(lines_of(lay(r.text, r.width)), r.lines) << r.text << " @" << r.width;
}

TEST(RichWrap, EveryWrappedLineFitsItsWidth) {
    const std::string texts[] = {
        "[c_red]전투 시작[/c] 시 모든 아군에게 [c_teal]보호막[/c]을 부여합니다. 적을 처치하면 카드를 한 장 뽑습니다.",
        "When this card attacks, [c_red]deal 3 damage[/c] to every enemy on the line and draw a card.",
        "[spr_icon,0,0,2] 골드를 얻습니다 gold gold gold [spr_icon,0,0,2][spr_icon,0,0,2]",
    };
    for (const std::string& t : texts)
        for (double width : {60.0, 95.0, 140.0, 333.0}) {
            const rich_layout l = lay(t, width);
            EXPECT_GT(l.lines.size(), 1u) << t;
            for (const rich_line& line : l.lines) EXPECT_LE(line.width, width + 1e-9) << t << " @" << width;
            EXPECT_LE(l.width, width + 1e-9);
        }
}

TEST(RichWrap, MeasuresLinesAndBlock) {
    const rich_layout one = lay("ab 가", 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(one.width, 45);   // 10 + 10 + 5 + 20
    EXPECT_DOUBLE_EQ(one.height, 25);

    const rich_layout three = lay("a\nbbb\ncc", 0, 1.5);
    ASSERT_EQ(three.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(three.width, 30);
    EXPECT_DOUBLE_EQ(three.lines[1].top, 37.5);
    EXPECT_DOUBLE_EQ(three.height, 2 * 37.5 + 25);  // spacing between lines, not after the last

    const rich_layout empty = lay("", 100);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_DOUBLE_EQ(empty.width, 0);
    EXPECT_DOUBLE_EQ(empty.height, 0);

    const rich_layout sprite = lay("[spr_icon,0,0,2]", 0);
    EXPECT_DOUBLE_EQ(sprite.width, 50);
}

TEST(RichWrap, AlignsLinesInsideTheBlock) {
    struct row { int align; double outer, inner, offset; };
    const row rows[] = {
        {0, 100, 40, 0}, {1, 100, 40, 30}, {2, 100, 40, 60}, {1, 40, 40, 0}, {2, 0, -20, 20},
    };
    for (const row& r : rows) EXPECT_DOUBLE_EQ(rich_align_offset(r.align, r.outer, r.inner), r.offset) << r.align;
}

}  // namespace
