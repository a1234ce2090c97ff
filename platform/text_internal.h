#pragma once
// Inside the engine layer only: the shaping step of rich_text, exposed so that tests and
// benchmarks can reach the laid-out lines and the layout cache.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rich_layout.h"
#include "platform/text.h"

namespace plat::detail {

enum class fit_mode { none, wrap, fit_width, fit_box };

// How a rich_text is shaped: its scale and how it is wrapped or fitted (a: width, b: height,
// both on screen, after the scale).
struct text_shape {
    double scale = 1;
    fit_mode mode = fit_mode::none;
    double a = 0, b = 0;
    double spacing = 1;
};

// A laid-out text and the scale it is drawn at once shrinking is done.
struct shaped_text {
    rich_layout layout;
    double scale = 1;
};

// Answers the cached layout of a text, computing it when the cache has none.
std::shared_ptr<const shaped_text> shape_text(const std::string& text, font_id font, const text_shape& shape);
uint64_t text_generation();          // changes whenever cached layouts became stale
void text_layout_cache_clear();
size_t text_layout_cache_size();
size_t text_atlas_bytes();           // glyph atlas pages held now
size_t text_atlas_budget();          // what they are trimmed back to before each draw
int font_face_index(font_id f);     // the face of a collection that was opened; -1: no font
// The family name of each face of a font file (a collection has several), read from the
// file without opening the faces; empty when the file does not parse as a font.
std::vector<std::string> font_file_families(std::string_view bytes);

}  // namespace plat::detail
