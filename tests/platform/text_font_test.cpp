// Fonts and the measuring side of rich_text, with the game's own font (no renderer needed).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/text_internal.h"

namespace {

// Checks how fonts are opened and how rich_text measures, scales, wraps and shrinks markup,
// without drawing anything. The TextFont suite opens one font, makes it the default and shares it
// among its tests, so a test that changes the default or the fallback has to put it back. Most
// checks compare one measurement with another, such as a scaled width with the plain one, which
// leaves few numbers tied to the font's exact metrics.
const std::string game_font = "font/NotoSansCJKkr-Medium.ttf";

class TextFont : public ::testing::Test {
protected:
    // Runs once before the suite's first test. Measurements that name no font depend on the
    // default set here.
    static void SetUpTestSuite() {
        font = plat::font_add(game_font, 17);
        ASSERT_NE(font, plat::NO_FONT) << "the game font ships beside the test program";
        plat::font_set_default(font);
    }
    static inline plat::font_id font = plat::NO_FONT;
};

const std::string korean_200 =
    "[c_red]전투 시작 시[/c] 모든 아군에게 [c_teal]보호막[/c]을 부여합니다. 적 유닛이 쓰러질 때마다 카드를 "
    "한 장 뽑고 [spr_icon_gold,0,0,2] 골드를 얻습니다. 이 효과는 한 턴에 [c_gray](2회)[/c]까지만 발동하며, "
    "라인에 남은 아군의 수만큼 공격력이 오릅니다. 보스를 상대로는 피해가 두 배가 되고 [c_green][[마법사][/c] "
    "계열 카드는 비용이 하나 줄어듭니다. 턴이 끝나면 모든 효과가 사라집니다.";

TEST_F(TextFont, OpensTheKoreanFaceOfTheCollection) {
    EXPECT_EQ(plat::detail::font_face_index(font), 1);
    const plat::font_id first = plat::font_add(game_font, 17, 0);
    EXPECT_EQ(plat::detail::font_face_index(first), 0);
    const plat::font_id beyond = plat::font_add(game_font, 17, 99);  // logs, falls back
    EXPECT_EQ(plat::detail::font_face_index(beyond), 0);
    // Restores the default that the following tests measure with.
    plat::font_set_default(font);
}

TEST(FontFamilies, ReadFromTheFileAsTheFontLibraryNamesThem) {
    const auto bytes = plat::file_read(plat::shipped_path(game_font));
    ASSERT_TRUE(bytes);
    const auto names = plat::detail::font_file_families(*bytes);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[1], "Noto Sans CJK KR");
    // Finding the prefix at position 0 means the name starts with it.
    for (const auto& n : names) EXPECT_EQ(n.rfind("Noto Sans CJK ", 0), 0u) << n;

    // Cut short anywhere or torn up, a file answers no names (and does not read outside).
    std::string torn = *bytes;
    // A font collection starts with a 12-byte header, followed by one 4-byte offset per face. With
    // five faces the offsets fill bytes 12 to 31, so this ruins them all while the header still
    // announces five. The 11-byte cut below ends one byte short of that header.
    for (size_t i = 12; i < 32; ++i) torn[i] = char(0xff);
    const std::vector<std::string> broken[] = {plat::detail::font_file_families(bytes->substr(0, 11)),
                                               plat::detail::font_file_families(bytes->substr(0, 4000)),
                                               plat::detail::font_file_families(torn),
                                               plat::detail::font_file_families("this is no font"),
                                               plat::detail::font_file_families("")};
    for (const auto& b : broken) EXPECT_TRUE(b.empty());
}

TEST_F(TextFont, BadFontsOpenNothingAndMeasureZero) {
    const std::string not_a_font = (std::filesystem::temp_directory_path() / "sevenline_not_a_font.ttf").string();
    ASSERT_TRUE(plat::file_write(not_a_font, "this is no font"));
    for (const auto& [path, size] : std::vector<std::pair<std::string, int>>{
             {"font/missing.ttf", 17}, {not_a_font, 17}, {game_font, 0}, {game_font, -3}}) {
        const plat::font_id f = plat::font_add(path, size);
        EXPECT_EQ(f, plat::NO_FONT) << path << " " << size;
        // After a failed open the text is given id 1000, which stands for a font that was not
        // loaded, so the zero sizes below come from an unknown id and not from an empty text.
        plat::rich_text t("글자", f == plat::NO_FONT ? 1000 : f);
        EXPECT_EQ(t.width(), 0);
        EXPECT_EQ(t.height(), 0);
    }
}

TEST_F(TextFont, MeasuresLinesAndScales) {
    const double w1 = plat::text_width("공격 3");
    const double h1 = plat::text_height("공격 3");
    EXPECT_GT(w1, 30);
    EXPECT_GT(h1, 17);
    EXPECT_LT(h1, 40);
    EXPECT_NEAR(plat::text_width("공격 3", 2.5), 2.5 * w1, 1e-9);
    EXPECT_NEAR(plat::text_height("a\nb\nc"), 2 * h1 + h1, 1e-6);  // line height equals the font's height here
    // Tags take no room; a literal bracket does.
    EXPECT_NEAR(plat::text_width("[c_red]공격[/c] 3"), w1, 1e-9);
    EXPECT_GT(plat::text_width("[[공격 3"), w1);
    EXPECT_EQ(plat::text_width(""), 0);
}

TEST_F(TextFont, EscapedTextShowsExactlyAsTyped) {
    struct row { const char* raw; const char* escaped; };
    // Escaping doubles each opening bracket and leaves closing ones alone, so the two in "[[x]]"
    // become four.
    const row rows[] = {{"plain", "plain"}, {"[c_red]", "[[c_red]"}, {"[[x]]", "[[[[x]]"}, {"a[b", "a[[b"}, {"", ""}};
    for (const row& r : rows) {
        EXPECT_EQ(plat::text_escape(r.raw), r.escaped);
        const auto items = plat::detail::rich_parse(plat::text_escape(r.raw), nullptr, nullptr);
        std::string back;
        // Narrowing a code point to char loses nothing here because every row is ASCII; a Korean
        // row would need UTF-8 encoding first.
        for (const auto& it : items) back += char(it.cp);
        EXPECT_EQ(back, r.raw);
    }
}

TEST_F(TextFont, FitWidthShrinksButNeverEnlarges) {
    struct row { double scale, max_width; bool shrinks; };
    // The shrinks column depends on the text's natural width, which has to lie between 100 and 668
    // at scale 1. Changing the text or the font size can make these rows wrong.
    const row rows[] = {{1, 668, false}, {1, 100, true}, {2, 150, true}, {0.9, 10000, false}, {3, 1, true}};
    for (const row& r : rows) {
        plat::rich_text t("{0}[c_green][[궁수][/c] Archer of the line", font);
        t.scale(r.scale).fit_width(r.max_width);
        EXPECT_LE(t.width(), r.max_width + 1e-9) << r.max_width;
        if (r.shrinks) {
            EXPECT_LT(t.applied_scale(), r.scale);
            // A shrunk text lands on the limit, not merely below it: the row with scale 2 and
            // limit 150 must measure 150.
            EXPECT_NEAR(t.width(), r.max_width, 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(t.applied_scale(), r.scale);
        }
        // The height is that of a single line at the reduced scale, so fit_width shrinks the text
        // and does not wrap it.
        EXPECT_NEAR(t.height(), plat::text_height("x", t.applied_scale()), 1e-9);
    }
}

TEST_F(TextFont, FitBoxStaysInsideItsBox) {
    struct row { const char* text; double scale, w, h; };
    const row rows[] = {
        {korean_200.c_str(), 0.9, 668, 144},
        {korean_200.c_str(), 0.9, 300, 80},
        {korean_200.c_str(), 2, 668, 600},
        {"짧은 글", 0.9, 668, 144},
        {"Supercalifragilisticexpialidocious", 1, 60, 200},   // one word wider than the box
        {"가\n나\n다\n라\n마\n바", 1, 400, 30},              // more lines than fit at any wrap
    };
    for (const row& r : rows) {
        plat::rich_text t(r.text, font);
        t.scale(r.scale).fit_box(r.w, r.h);
        EXPECT_LE(t.width(), r.w + 1e-6) << r.text;
        EXPECT_LE(t.height(), r.h + 1e-6) << r.text;
        EXPECT_LE(t.applied_scale(), r.scale);
        EXPECT_GT(t.applied_scale(), 0);
        // Not shrunk further than needed: a little larger no longer fits.
        if (t.applied_scale() < r.scale) {
            // Lays the text out again 2% larger, wrapped to the same width; a result of 0.50 is
            // tried at 0.51. If that still fitted both ways, fit_box would have stopped too small.
            plat::rich_text bigger(r.text, font);
            bigger.scale(t.applied_scale() * 1.02).wrap(r.w);
            EXPECT_TRUE(bigger.width() > r.w || bigger.height() > r.h) << r.text << " " << t.applied_scale();
        }
    }
    // A text that fits keeps its scale; a long one fills most of the box height.
    plat::rich_text fits("짧은 글", font);
    EXPECT_DOUBLE_EQ(fits.scale(0.9).fit_box(668, 144).applied_scale(), 0.9);
    plat::rich_text tight(korean_200, font);
    tight.scale(0.9).fit_box(300, 80);
    // The loop above already holds this box to at most 80 high; this lower bound of 60 catches a
    // fit that shrinks too far.
    EXPECT_GT(tight.height(), 80 * 0.75);
}

TEST_F(TextFont, WrapIsAnOnScreenWidth) {
    for (double scale : {0.6, 1.0, 1.4, 2.0}) {
        plat::rich_text t(korean_200, font);
        // The limit applies after scaling: at scale 2 a line has room for 200 unscaled units, at
        // 0.5 it would have 800.
        t.scale(scale).wrap(400);
        EXPECT_LE(t.width(), 400 + 1e-6) << scale;
        // Lines that break much too early would fail here, since the widest must pass three
        // quarters of the limit.
        EXPECT_GT(t.width(), 300) << scale;
        EXPECT_DOUBLE_EQ(t.applied_scale(), scale);
        EXPECT_GT(t.height(), 2 * plat::text_height("x", scale));
    }
}

TEST_F(TextFont, CachesLayoutsUntilTheMarkupChanges) {
    plat::detail::text_shape shape;
    shape.mode = plat::detail::fit_mode::wrap;
    shape.a = 300;
    const auto a = plat::detail::shape_text("[text_test_violet]파랑", font, shape);
    const auto b = plat::detail::shape_text("[text_test_violet]파랑", font, shape);
    // The same pointer means the second call reused the first layout. Text, font and shape all
    // match; changing the width by one below has to give a different layout.
    EXPECT_EQ(a.get(), b.get());
    shape.a = 301;
    EXPECT_NE(plat::detail::shape_text("[text_test_violet]파랑", font, shape).get(), a.get());

    // Registering the colour turns the unknown tag (shown as written) into a colour.
    const double before = plat::text_width("[text_test_violet]파랑");
    plat::rich_color_add("text_test_violet", plat::make_color_rgb(140, 60, 200));
    const double after = plat::text_width("[text_test_violet]파랑");
    EXPECT_LT(after, before);
    EXPECT_NEAR(after, plat::text_width("파랑"), 1e-9);

    // The cache stays bounded however many texts pass through it.
    for (int i = 0; i < 3000; ++i) plat::text_width("줄 " + std::to_string(i));
    EXPECT_LE(plat::detail::text_layout_cache_size(), 512u);
}

TEST_F(TextFont, TextsMeasuredBeforeTheirFontArrivesMeasureAgain) {
    plat::font_set_default(plat::NO_FONT);
    plat::rich_text by_default("글자");
    // This zero must not stick: the same object is measured again once the default font is back.
    EXPECT_EQ(by_default.width(), 0);
    plat::font_set_default(font);
    EXPECT_GT(by_default.width(), 0);

    // Font ids are handed out in order: a text can name the next one before it is loaded.
    const plat::font_id last = plat::font_add(game_font, 17);
    plat::rich_text early("글자", last + 1);
    EXPECT_EQ(early.width(), 0);
    // No other font may be added between taking last and this call, or the id named by early would
    // belong to that font.
    ASSERT_EQ(plat::font_add(game_font, 20), last + 1);
    // Width follows font size, so a text 34 wide at size 17 should come out near 40 at size 20.
    // The tolerance leaves room for small differences between the sizes.
    EXPECT_NEAR(early.width(), plat::text_width("글자") * 20 / 17, 0.5);
}

TEST_F(TextFont, CopiesShapeIndependently) {
    plat::rich_text a("가나다라마바사아자차카타파하", font);
    a.scale(1).wrap(100);
    // The copy takes over the wrap width of 100 along with the text. Rescaling it afterwards must
    // leave the first text's scale alone, and both must still wrap within 100.
    plat::rich_text b = a;
    b.scale(2);
    EXPECT_DOUBLE_EQ(a.applied_scale(), 1);
    EXPECT_DOUBLE_EQ(b.applied_scale(), 2);
    EXPECT_LE(a.width(), 100 + 1e-6);
    EXPECT_LE(b.width(), 100 + 1e-6);
}

}  // namespace

TEST_F(TextFont, AnswersWhichCharactersItCannotDraw) {
    EXPECT_TRUE(plat::font_has_glyph(font, U'가'));
    EXPECT_TRUE(plat::font_has_glyph(font, U'A'));
    EXPECT_FALSE(plat::font_has_glyph(font, U'\U0001F9FF'));  // an emoji the CJK face lacks
    // An id with no font behind it answers false, even for a plain letter.
    EXPECT_FALSE(plat::font_has_glyph(plat::NO_FONT + 1000, U'A'));
    // markup and line breaks are not characters; each missing one is named once
    EXPECT_EQ(plat::font_missing_glyphs("[c_teal]\U0001F9FF[/c] 가\n\U0001F9FF [[x]"), U"\U0001F9FF");
    EXPECT_EQ(plat::font_missing_glyphs("[c_red]공격[/c] +3\n"), U"");
}

TEST_F(TextFont, LettersTheFaceLacksComeFromItsFallback) {
    const std::string turkish = "Işık ğüş İ";
    // Taken before a fallback is set, so it lists what the face lacks by itself; the last check
    // compares against it.
    const std::u32string lacking = plat::font_missing_glyphs(turkish, font);
    ASSERT_FALSE(lacking.empty()) << "the CJK face was expected to lack some Turkish letters";
    const double boxed = plat::text_width(turkish, 1, font);
    const plat::font_id latin = plat::font_add("font/NotoSans-Regular.ttf", 17);
    ASSERT_NE(latin, plat::NO_FONT);
    plat::font_set_fallback(font, latin);
    EXPECT_EQ(plat::font_missing_glyphs(turkish, font), U"");
    // The same text, font and scale were measured before the fallback was set, so a layout kept
    // from then would give the old width and fail here.
    EXPECT_NE(plat::text_width(turkish, 1, font), boxed);   // real letters, not boxes
    // The font is shared by the suite, so the fallback is removed again; the next line checks that
    // the missing letters are reported as before.
    plat::font_set_fallback(font, plat::NO_FONT);
    EXPECT_EQ(plat::font_missing_glyphs(turkish, font), lacking);
}
