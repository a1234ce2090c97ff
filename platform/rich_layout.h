#pragma once
// Inside the engine layer only: the rich-text markup parser and the line layout, kept apart
// from fonts and drawing so they run (and are tested) without a renderer. Everything here is
// measured in the font's own pixels at scale 1; text.cpp scales, caches and draws the result.
//
// Parsing never fails: anything that is not a well-formed tag is shown as written.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw.h"

namespace plat::detail {

// One parsed piece of a rich text. Tags that only change the colour leave no item behind, so
// a line break can never fall inside a tag.
struct rich_item {
    enum kind_t { glyph, sprite, newline } kind = glyph;
    char32_t cp = 0;                 // glyph
    bool base_color = true;          // false: `col` overrides the colour the text is drawn in
    color col = c_white;
    std::string sprite_name;         // sprite
    int frame = 0;
    double xoff = 0, yoff = 0;
    double sprite_w = 0, sprite_h = 0;  // the sprite frame's size in its own pixels
};

struct sprite_size { double w = 0, h = 0; };
using color_lookup = std::function<std::optional<color>(std::string_view name)>;
using sprite_lookup = std::function<std::optional<sprite_size>(std::string_view name)>;

// Built-in colour tags: c_red, c_teal, c_green, c_gray.
std::optional<color> rich_builtin_color(std::string_view name);

// Splits text into items. `colors` answers registered colour names (after the built-ins);
// `sprites` answers the size of a sprite name, nullopt when there is no such sprite (the tag
// then shows as written). Invalid UTF-8 bytes become U+FFFD.
std::vector<rich_item> rich_parse(std::string_view text, const color_lookup& colors,
                                  const sprite_lookup& sprites);

// What layout needs to know of a font, in its pixels at scale 1.
struct font_metrics {
    double line_height = 0;          // distance between baselines
    double height = 0;               // ascent + descent
    double ascent = 0;
    std::function<double(char32_t)> advance;
};

// A placed item: `x` from the line's left edge, `line` counts from 0.
struct placed_item {
    int item = 0;                    // index into rich_layout::items
    int line = 0;
    double x = 0, w = 0;
};

struct rich_line {
    double width = 0;
    double top = 0;                  // from the block's top
};

struct rich_layout {
    std::vector<rich_item> items;
    std::vector<placed_item> placed; // glyphs and sprites; spaces that end a line are dropped
    std::vector<rich_line> lines;
    double width = 0, height = 0;    // of the block, unscaled
    double line_height = 0, font_height = 0, ascent = 0;
};

// Characters between which Korean, Japanese and Chinese text may break.
bool rich_is_cjk(char32_t cp);

// Lays items out in lines, wrapping at max_width (<= 0: only at line breaks). CJK text breaks
// between characters, other text at spaces; a word longer than a line breaks where it must.
// Inline sprites are as high as a line and as wide as their aspect gives.
rich_layout rich_layout_items(std::vector<rich_item> items, const font_metrics& fm,
                              double max_width, double line_spacing);

// Horizontal offset of a line inside its block, and of the block from the anchor point, for
// left / center / right (0, 1, 2) alignment.
double rich_align_offset(int align, double outer, double inner);

}  // namespace plat::detail
