// The rich-text markup and its layout: any bytes as a text (server replies, translations and
// player names reach the renderer), parsed, laid out at a width the input picks, and then
// measured and drawn by the real renderer with the game font.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_support.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "platform/rich_layout.h"
#include "platform/text.h"

using namespace plat::detail;

namespace {
// Stays NO_FONT when the harness does not start; each input then exercises only the parser and the
// layout, and returns before the renderer.
plat::font_id font = plat::NO_FONT;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    if (!plat::harness::start(320, 180)) return 0;
    font = plat::font_add("font/NotoSansCJKkr-Medium.ttf", 24);
    const plat::font_id latin = plat::font_add("font/NotoSans-Regular.ttf", 24);
    plat::font_set_fallback(font, latin);
    plat::font_set_default(font);
    // The renderer resolves the colour name from here, while the direct parse below uses its own
    // lookup.
    plat::rich_color_add("text_color_rare_blue", plat::c_white);
    plat::room_add({"rm_fuzz", 0, {}});
    plat::start_room("rm_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Byte 0 gives -64, 16 gives 0 and 255 gives 956.
    const double width = data[0] * 4.0 - 64;          // negative and 0: no wrapping
    const double spacing = 0.5 + data[1] / 64.0;
    const std::string_view text = fuzz::text_of(data + 2, size - 2);

    const color_lookup colors = [](std::string_view n) -> std::optional<plat::color> {
        if (n == "text_color_rare_blue") return plat::c_white;
        return std::nullopt;
    };
    const sprite_lookup sprites = [](std::string_view n) -> std::optional<sprite_size> {
        if (n == "spr_x") return sprite_size{32, 16};
        // A sprite with no width but more height than a line lets an item raise its line without
        // taking room across.
        if (n == "spr_thin") return sprite_size{0, 40};
        return std::nullopt;
    };
    font_metrics fm;
    fm.line_height = 20;
    fm.height = 18;
    fm.ascent = 14;
    // Widths come from the code point alone, so this layout does not depend on a font file: 'a'
    // (97) is 16 wide, 'c' (99) is 0 and a space is 5.
    fm.advance = [](char32_t cp) { return cp == ' ' ? 5.0 : cp % 3 == 0 ? 0.0 : 10.0 + cp % 7; };
    rich_layout lay = rich_layout_items(rich_parse(text, colors, sprites), fm, width, spacing);
    // Each placed item must point at an existing item and line, since a consumer would index both
    // lists with these numbers.
    for (const placed_item& p : lay.placed)
        if (p.item < 0 || size_t(p.item) >= lay.items.size() || p.line < 0 ||
            size_t(p.line) >= lay.lines.size())
            __builtin_trap();
    rich_align_offset(data[0] % 3, width, lay.width);

    if (font == plat::NO_FONT) return 0;
    plat::rich_text t{std::string(text)};
    t.scale(0.5 + data[1] / 128.0).wrap(width);
    // The low two bits switch box fitting and the outline independently, so a byte of 3 uses both,
    // with a box height of 4.
    if (data[1] & 1) t.fit_box(width, data[1] + 1.0);
    if (data[1] & 2) t.outline(plat::c_black, 2);
    t.width();
    t.height();
    t.draw(10, 10);
    plat::font_missing_glyphs(text, font);
    plat::text_width(plat::text_escape(text));
    return 0;
}
