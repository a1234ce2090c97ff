#pragma once
// Text: fonts and the rich-text renderer.
//
// Fonts come from a TrueType/OpenType file (a collection opens its face by index). Glyphs are
// rasterised at the size they are drawn (text scale times the world matrix's scale, in size
// buckets), so text stays sharp at any scale; an outline of a colour and thickness can be
// drawn around any text. Glyph atlases and laid-out elements are cached, each cache bounded.
// Fonts live until shutdown; a rich_text may be kept and drawn every frame (its layout is
// computed once).
//
// Rich-text markup, understood by every element:
//   [c_red] [c_teal] [c_green] [c_gray] [/c]   colour tags ([/c] back to the base colour)
//   [name]          a colour registered with rich_color_add, e.g. [text_color_rare_blue]
//   [[              a literal "["
//   [spr_x,0,0,2]   an inline sprite: name, frame, x and y offset (scaled with the text)
//   \n              a line break (the character, not backslash-n)
// An unknown tag shows as written; a "[" without a closing "]" shows as text.
// Korean, Japanese and Chinese text wraps between any two characters, other text between
// words; a tag is never split.
//
// A missing font logs one line and draws nothing; sizes then measure 0.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "draw.h"

namespace plat {

using font_id = int;
constexpr font_id NO_FONT = -1;

// Loads a font at a pixel size; face picks the face of a collection (-1: the file's first
// face; for a collection of CJK faces, the face whose family names the language the file name
// carries, e.g. "NotoSansCJKkr" opens "Noto Sans CJK KR", else face 0). A relative path is
// looked for in the shipped dir first. NO_FONT when it cannot be opened. The first font added
// is the default until font_set_default names another.
font_id font_add(const std::string& path, int size, int face = -1);
void font_set_default(font_id f);
font_id font_get_default();

// Characters the font's face lacks are drawn from the fallback font (loaded at the same
// size), on the same baseline; NO_FONT removes it.
void font_set_fallback(font_id f, font_id fallback);

// Whether the font draws the character with a real glyph (its face's or its fallback's, not
// the missing-glyph box). False for NO_FONT when there is no default font.
bool font_has_glyph(font_id f, char32_t cp);
// The characters of a rich text (markup read as the renderer reads it, line breaks skipped)
// that the font cannot draw, each once, in the order they first appear.
std::u32string font_missing_glyphs(std::string_view text, font_id f = NO_FONT);

// A named colour for the markup, as "[name]".
void rich_color_add(const std::string& name, color c);

// Escapes text that comes from a player or the server: every "[" becomes "[[".
std::string text_escape(std::string_view raw);

enum class halign { left, center, right };
enum class valign { top, middle, bottom };

// One laid-out rich text. Build it, set how it is shaped, then measure or draw it:
//   rich_text t("[c_red]공격[/c] 3");
//   t.scale(2).align(halign::center, valign::middle).wrap(400).draw(x, y, c_white, 1.0);
// Shaping calls return *this. Layout is computed lazily and cached by content and shape.
class rich_text {
public:
    explicit rich_text(std::string text, font_id font = NO_FONT);  // NO_FONT: the default
    ~rich_text();
    rich_text(const rich_text&);
    rich_text& operator=(const rich_text&);

    rich_text& scale(double s);                       // 1 = the font's size
    rich_text& align(halign h, valign v = valign::top);
    rich_text& wrap(double width);                    // wrap at an on-screen width (after scale)
    rich_text& fit_width(double max_width);           // single line, shrunk to fit the width
    rich_text& fit_box(double width, double height);  // wrapped and shrunk until it fits
    rich_text& outline(color c, double thickness = 2);  // in the font's pixels, scaled with the text
    rich_text& line_spacing(double factor);           // 1 = the font's line height
    // Outlined text drawn as one layer even when opaque: each glyph's fill already laid over
    // its outline in one picture, blended once instead of twice (translucent outlined text is
    // always drawn so). For text shown many times at once, such as damage numbers.
    rich_text& one_layer(bool on = true);

    double width() const;                             // after scale and shrink
    double height() const;
    double applied_scale() const;                     // scale after any shrink
    // (x, y) is the anchor: the block's left, centre or right and top, middle or bottom by the
    // alignment. Lines inside the block align the same way.
    void draw(double x, double y, color base = c_white, double alpha = 1.0) const;
    // As draw, with the four corners' colours blended across the block in place of the base
    // colour (markup colours still show).
    void draw_gradient(double x, double y, color top_left, color top_right, color bottom_right,
                       color bottom_left, double alpha = 1.0) const;

private:
    struct impl;
    std::unique_ptr<impl> p_;
};

// Text that animates through many sizes at once (numbers shrinking from a large size) would
// rasterise each size on the frame it first shows. This rasterises the glyphs of `chars` ahead
// for every scale from `min_scale` to `max_scale` as the text lands in the window now (the
// room's scale to the window), plain and with the outline given (thickness 0: none), a slice
// of each frame's time until done. `fading_fill`, when given, also prepares the translucent
// form at min_scale: the fill of that colour laid over the outline. `one_layer` prepares every
// size in that form only (white when no fill is given), for text drawn with one_layer().
struct text_sizes_ahead {
    std::string chars;
    font_id font = NO_FONT;
    double min_scale = 1, max_scale = 1;
    color outline = c_black;
    double outline_thickness = 0;
    std::optional<color> fading_fill;
    bool one_layer = false;
};
void text_prepare_sizes(const text_sizes_ahead& want);
// Glyphs still waiting to be rasterised ahead.
size_t text_prepare_pending();

// Plain helpers: single line at a scale, left/top aligned unless given.
double text_width(std::string_view text, double scale = 1, font_id font = NO_FONT);
double text_height(std::string_view text, double scale = 1, font_id font = NO_FONT);

}  // namespace plat
