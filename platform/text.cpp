// Fonts, glyph atlases, the layout cache and drawing of rich texts.
//
// Glyphs are rasterised at the size they appear on screen (text scale times world-matrix
// scale, rounded to a size bucket) rather than scaled from one bitmap, so a damage number at
// scale 10 is as crisp as a caption at scale 1. Each bucket (and each outline width) keeps its
// own atlas pages; the least recently drawn buckets are dropped when the pages outgrow their
// memory budget. Layout is measured once per font with fine-grained advances (the metrics
// face is opened at 16 times the size, unhinted) so that lines measure the same at any scale.

#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <list>
#include <map>
#include <unordered_map>

#include "platform/core_internal.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/internal.h"
#include "platform/rich_layout.h"
#include "platform/system.h"
#include "platform/text_internal.h"

namespace plat {

namespace {

constexpr int metrics_oversample = 16;
constexpr int min_px = 4;
constexpr int max_px = 256;
constexpr size_t atlas_budget_bytes = size_t(48) << 20;
constexpr size_t layout_cache_entries = 512;

struct ttf_closer {
    void operator()(TTF_Font* f) const {
        if (f && TTF_WasInit()) TTF_CloseFont(f);
    }
};
using ttf_ptr = std::unique_ptr<TTF_Font, ttf_closer>;

struct glyph_entry {
    int page = -1;                   // -1: nothing to draw (a space)
    int x = 0, y = 0, w = 0, h = 0;  // texels
    int bx = 0, by = 0;              // from the pen at the line's top, in bucket pixels
};

struct atlas_page {
    detail::texture_ref tex;
    int size = 0;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
};

// What a glyph set holds: white coverage of one size bucket (plain or outlined), or, for
// outlined text drawn translucent, the fill already laid over its outline in their colours,
// so that fading text fades as one layer instead of showing its outline through its fill.
struct set_key {
    int px = 0;
    int outline = 0;
    bool layered = false;
    color fill = 0, line = 0;
    auto operator<=>(const set_key&) const = default;
};

struct font_rec;

// One face of a font file, opened once and drawn from at every size and outline. Opening a
// large face costs milliseconds (its tables are parsed each time, and each opening holds them
// again); changing the size of an open one costs microseconds. SDL_ttf's state is a function
// of the size, outline and hinting last set, so a glyph drawn after `at` is the glyph a face
// opened at that size would draw.
struct draw_face {
    std::shared_ptr<const file_view> data;  // the face reads from it while open
    ttf_ptr ttf;
    int px = 0, outline = 0;

    // The face at that size and outline, or null when the size cannot be set.
    TTF_Font* at(int want_px, int want_outline) {
        if (!ttf) return nullptr;
        if (want_px != px) {
            if (TTF_SetFontSize(ttf.get(), want_px) != 0) {
                px = 0;
                return nullptr;
            }
            px = want_px;
        }
        if (want_outline != outline) {
            TTF_SetFontOutline(ttf.get(), want_outline);
            outline = want_outline;
        }
        return ttf.get();
    }
};

struct glyph_set {
    // The font the set belongs to; its fallback's ascent at the set's size, read for the first
    // glyph the font lacks.
    font_rec* font = nullptr;
    bool fb_ready = false;
    int fb_ascent = 0;
    int px = 0;
    int outline = 0;
    bool layered = false;
    color fill = 0, line = 0;
    double ascent = 0;               // of the plain face at this size, pixels
    std::unordered_map<char32_t, glyph_entry> glyphs;
    std::vector<atlas_page> pages;
    uint64_t last_used = 0;
};

struct font_rec {
    std::string path;
    int size = 0;
    int face = 0;
    std::shared_ptr<const file_view> data;  // the file, mapped; every TTF_Font reads from it
    ttf_ptr metrics;
    std::shared_ptr<draw_face> drawer;        // shared by the fonts of one file and face
    font_rec* fallback = nullptr;             // draws the characters this face lacks
    std::unordered_map<char32_t, double> advances;
    detail::font_metrics fm;
    std::map<set_key, glyph_set> sets;

    bool provides(char32_t cp) const { return metrics && TTF_GlyphIsProvided32(metrics.get(), Uint32(cp)) != 0; }
    // The fallback when this face lacks the character and the fallback has it.
    font_rec* drawer_of(char32_t cp) {
        return fallback && !provides(cp) && fallback->provides(cp) ? fallback : nullptr;
    }

    double advance(char32_t cp) {
        const auto it = advances.find(cp);
        if (it != advances.end()) return it->second;
        if (font_rec* fb = drawer_of(cp)) {
            const double a = fb->advance(cp) * double(size) / double(fb->size);
            advances.emplace(cp, a);
            return a;
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        double a = 0;
        if (TTF_GlyphMetrics32(metrics.get(), Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
            a = double(adv) / metrics_oversample;
        advances.emplace(cp, a);
        return a;
    }
};

struct shape_key {
    std::string text;
    font_id font = NO_FONT;
    int mode = 0;
    double scale = 1, a = 0, b = 0, spacing = 1;
    bool operator==(const shape_key&) const = default;
};

struct shape_key_hash {
    size_t operator()(const shape_key& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<int>{}(k.font));
        mix(std::hash<int>{}(k.mode));
        mix(std::hash<double>{}(k.scale));
        mix(std::hash<double>{}(k.a));
        mix(std::hash<double>{}(k.b));
        mix(std::hash<double>{}(k.spacing));
        return h;
    }
};

// One glyph to rasterise ahead, into the glyph set of that key.
struct ahead_job {
    font_id font = NO_FONT;
    set_key key;
    char32_t cp = 0;
};

struct text_state {
    bool ttf_started = false;
    std::deque<ahead_job> ahead;
    std::vector<std::unique_ptr<font_rec>> fonts;
    std::map<std::string, std::weak_ptr<const file_view>> files;
    std::map<std::pair<std::string, int>, std::weak_ptr<draw_face>> draw_faces;
    font_id default_font = NO_FONT;
    std::unordered_map<std::string, color> colors;
    uint64_t generation = 1;
    uint64_t draw_clock = 0;
    size_t atlas_bytes = 0;

    using lru_list = std::list<std::pair<shape_key, std::shared_ptr<const detail::shaped_text>>>;
    lru_list lru;
    std::unordered_map<shape_key, lru_list::iterator, shape_key_hash> lru_index;

    void invalidate_layouts() {
        ++generation;
        lru.clear();
        lru_index.clear();
    }
};

text_state& state() {
    static text_state s;
    return s;
}

font_rec* font_of(font_id f) {
    text_state& st = state();
    if (f == NO_FONT) f = st.default_font;
    if (f < 0 || size_t(f) >= st.fonts.size()) return nullptr;
    return st.fonts[size_t(f)].get();
}

font_id resolve(font_id f) { return f == NO_FONT ? state().default_font : f; }

ttf_ptr open_face(const std::shared_ptr<const file_view>& data, int px, int face) {
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), int(data->size()));
    if (!rw) return nullptr;
    return ttf_ptr(TTF_OpenFontIndexRW(rw, 1, px, face));
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A collection of CJK faces names its language in the file ("...CJKkr...") and in each face's
// family ("Noto Sans CJK KR"): pick the face whose family ends in the file's language.
// `names`: the families as read from the file, when it could be read (opening every face to
// ask it is the slow way round).
int pick_face(const std::vector<std::string>& names, const std::shared_ptr<const file_view>& data,
              const std::string& path, int faces) {
    const std::string stem = lower(path.substr(path.find_last_of("/\\") + 1));
    const bool listed = int(names.size()) == faces;
    for (int i = 0; i < faces; ++i) {
        std::string fam;
        if (listed) {
            fam = lower(names[size_t(i)]);
        } else {
            ttf_ptr f = open_face(data, 12, i);
            if (!f) continue;
            const char* family = TTF_FontFaceFamilyName(f.get());
            if (!family) continue;
            fam = lower(family);
        }
        const std::string tag = fam.substr(fam.find_last_of(' ') + 1);
        if (tag.size() >= 2 && tag != fam && stem.find("cjk" + tag) != std::string::npos) return i;
    }
    return 0;
}

std::optional<detail::sprite_size> sprite_size_of(std::string_view name) {
    if (!sprite_exists(name)) return std::nullopt;
    return detail::sprite_size{double(sprite_get_width(name)), double(sprite_get_height(name))};
}

std::optional<color> named_color(std::string_view name) {
    const auto& colors = state().colors;
    const auto it = colors.find(std::string(name));
    if (it == colors.end()) return std::nullopt;
    return it->second;
}

detail::rich_layout layout_with(font_rec& f, const std::string& text, double wrap_units, double spacing) {
    auto items = detail::rich_parse(text, named_color, sprite_size_of);
    return detail::rich_layout_items(std::move(items), f.fm, wrap_units, spacing);
}

// Size buckets: every pixel size up to 32, then steps of about 6 %, so an animated scale
// rasterises a new bucket only every few frames.
int bucket_px(double exact) {
    if (!(exact > min_px)) return min_px;
    if (exact <= 32) return int(std::lround(exact));
    const double step = std::log(1.06);
    const int b = int(std::lround(std::exp(std::round(std::log(exact) / step) * step)));
    return std::clamp(b, 33, max_px);
}

void evict_atlases() {
    text_state& st = state();
    while (st.atlas_bytes > atlas_budget_bytes) {
        font_rec* oldest_font = nullptr;
        set_key oldest_key;
        uint64_t oldest = UINT64_MAX;
        for (auto& f : st.fonts)
            for (auto& [key, set] : f->sets)
                if (!set.pages.empty() && set.last_used < oldest) {
                    oldest = set.last_used;
                    oldest_font = f.get();
                    oldest_key = key;
                }
        if (!oldest_font) break;
        for (const atlas_page& p : oldest_font->sets[oldest_key].pages)
            st.atlas_bytes -= size_t(p.size) * size_t(p.size) * 4;
        oldest_font->sets.erase(oldest_key);
    }
}

glyph_set* glyph_set_for(font_rec& f, const set_key& key) {
    auto it = f.sets.find(key);
    if (it == f.sets.end()) {
        glyph_set set;
        set.px = key.px;
        set.outline = key.outline;
        set.layered = key.layered;
        set.fill = key.fill;
        set.line = key.line;
        set.font = &f;
        TTF_Font* plain = f.drawer ? f.drawer->at(key.px, 0) : nullptr;
        if (!plain) return nullptr;
        set.ascent = TTF_FontAscent(plain);
        it = f.sets.emplace(key, std::move(set)).first;
    }
    it->second.last_used = state().draw_clock;
    return &it->second;
}

// Finds room for a w x h glyph (plus a clear texel around it, so linear filtering never
// picks up a neighbour) on the set's pages, adding a page when none has room.
bool atlas_place(glyph_set& set, int w, int h, int& page, int& x, int& y) {
    const int pw = w + 2, ph = h + 2;
    for (size_t i = 0; i < set.pages.size(); ++i) {
        atlas_page& p = set.pages[i];
        if (p.shelf_x + pw > p.size) {
            p.shelf_y += p.shelf_h;
            p.shelf_x = 0;
            p.shelf_h = 0;
        }
        if (pw <= p.size && p.shelf_y + ph <= p.size) {
            page = int(i);
            x = p.shelf_x + 1;
            y = p.shelf_y + 1;
            p.shelf_x += pw;
            p.shelf_h = std::max(p.shelf_h, ph);
            return true;
        }
    }
    // Pages start small and double, so a size bucket that is drawn once (a number growing
    // through its animation) costs a page the size of its few glyphs, not a megabyte.
    const int want = std::max(pw, ph);
    int size = set.pages.empty() ? 128 : std::min(1024, set.pages.back().size * 2);
    while (size < 2 * want && size < 1024) size *= 2;
    while (size < want) size *= 2;
    atlas_page p;
    p.size = size;
    p.tex = detail::texture_from_image(image(size, size), true);
    if (!p.tex) return false;
    state().atlas_bytes += size_t(size) * size_t(size) * 4;
    p.shelf_x = pw;
    p.shelf_h = ph;
    set.pages.push_back(std::move(p));
    page = int(set.pages.size() - 1);
    x = 1;
    y = 1;
    return true;
}

// One glyph as SDL_ttf renders it: the surface spans the line's height and starts at the
// pen, or earlier by as much as the glyph reaches left of it.
std::optional<image> rasterise(TTF_Font* font, char32_t cp, rgba colour) {
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, Uint32(cp), SDL_Color{colour.r, colour.g, colour.b, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    image img(s->w, s->h);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = px + y * s->pitch + x * 4;
            img.set(x, y, rgba{colour.r, colour.g, colour.b, p[3]});
        }
    SDL_FreeSurface(s);
    return img;
}

// The fallback font's ascent at the set's size, read once per set.
bool fallback_open(glyph_set& set, const font_rec& fb) {
    if (set.fb_ready) return true;
    TTF_Font* plain = fb.drawer ? fb.drawer->at(set.px, 0) : nullptr;
    if (!plain) return false;
    set.fb_ascent = TTF_FontAscent(plain);
    set.fb_ready = true;
    return true;
}

const glyph_entry& glyph_get(glyph_set& set, char32_t cp) {
    const auto found = set.glyphs.find(cp);
    if (found != set.glyphs.end()) return found->second;
    glyph_entry e;
    // A character the face lacks comes from the fallback font, its baseline on ours.
    draw_face* drawer = set.font->drawer.get();
    int baseline_shift = 0;
    if (const font_rec* fb = set.font->drawer_of(cp); fb && fallback_open(set, *fb)) {
        drawer = fb->drawer.get();
        baseline_shift = int(set.ascent) - set.fb_ascent;
    }
    TTF_Font* face = drawer ? drawer->at(set.px, set.outline) : nullptr;
    std::optional<image> full;
    if (face) full = rasterise(face, cp, set.layered ? rgba_from(set.line) : rgba{255, 255, 255, 255});
    if (full && set.layered) {
        // The outlined glyph sits `outline` pixels right and down of the plain one.
        TTF_Font* fill_face = drawer->at(set.px, 0);
        if (std::optional<image> fill = fill_face ? rasterise(fill_face, cp, rgba_from(set.fill)) : std::nullopt)
            for (int y = 0; y < fill->height(); ++y)
                for (int x = 0; x < fill->width(); ++x) {
                    const rgba c = fill->at(x, y);
                    if (c.a) full->blend(x + set.outline, y + set.outline, rgba{c.r, c.g, c.b, 255}, c.a / 255.0);
                }
    }
    if (full) {
        int x0 = full->width(), y0 = full->height(), x1 = -1, y1 = -1;
        for (int y = 0; y < full->height(); ++y)
            for (int x = 0; x < full->width(); ++x)
                if (full->at(x, y).a) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            image img(x1 - x0 + 1, y1 - y0 + 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) img.set(x - x0, y - y0, full->at(x, y));
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            if (TTF_Font* outlined = drawer->at(set.px, set.outline))
                TTF_GlyphMetrics32(outlined, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv);
            const int lead = std::max(0, -minx);
            int page = -1, ax = 0, ay = 0;
            if (atlas_place(set, img.width(), img.height(), page, ax, ay)) {
                detail::texture_update(set.pages[size_t(page)].tex, ax, ay, img);
                e.page = page;
                e.x = ax;
                e.y = ay;
                e.w = img.width();
                e.h = img.height();
                e.bx = x0 - lead - set.outline;
                e.by = y0 - set.outline + baseline_shift;
            }
        }
    }
    return set.glyphs.emplace(cp, e).first->second;
}

struct quad_batch {
    detail::texture_ref tex;
    color tint;
    std::vector<detail::quad> quads;
};

void batch_add(std::vector<quad_batch>& batches, const detail::texture_ref& tex, color tint, const detail::quad& q) {
    for (quad_batch& b : batches)
        if (b.tex == tex && b.tint == tint) {
            b.quads.push_back(q);
            return;
        }
    batches.push_back(quad_batch{tex, tint, {q}});
}

}  // namespace

// ---- fonts and colours ---------------------------------------------------------------------

font_id font_add(const std::string& path, int size, int face) {
    text_state& st = state();
    if (size <= 0) {
        log_line("text: font " + path + " asked at size " + std::to_string(size) + "; not loaded");
        return NO_FONT;
    }
    if (!st.ttf_started && !TTF_WasInit()) {
        if (TTF_Init() != 0) {
            log_line(std::string("text: the font library did not start: ") + TTF_GetError());
            return NO_FONT;
        }
        st.ttf_started = true;
    }
    // The game names its font relative to the folder it ships in.
    std::string full = path;
    if (!path.empty() && path.front() != '/' && file_exists(shipped_path(path))) full = shipped_path(path);
    // Mapped, not read: the face touches a few of the file's pages for the glyphs it draws,
    // and a copy of the whole file would cost its read and its size in memory.
    std::shared_ptr<const file_view> data = st.files[full].lock();
    if (!data) {
        data = file_map(full);
        if (!data) {
            log_line("text: cannot read font " + full);
            return NO_FONT;
        }
        st.files[full] = data;
    }
    // Each opening of a large face costs milliseconds: the faces are counted and named from
    // the file itself, and only the one wanted is opened. A file that does not read that way
    // has its first face opened to ask (kept when it is the one wanted).
    const std::vector<std::string> names = detail::font_file_families(data->bytes());
    ttf_ptr probe;
    int faces = int(names.size());
    if (faces == 0) {
        probe = open_face(data, size * metrics_oversample, 0);
        if (!probe) {
            log_line("text: " + full + " is not a font: " + TTF_GetError());
            return NO_FONT;
        }
        faces = int(std::max<long>(1, TTF_FontFaces(probe.get())));
    }
    if (face >= faces) {
        log_line("text: " + full + " has no face " + std::to_string(face) + "; using face 0");
        face = 0;
    }
    if (face < 0) face = faces > 1 ? pick_face(names, data, full, faces) : 0;

    auto f = std::make_unique<font_rec>();
    f->path = full;
    f->size = size;
    f->face = face;
    f->data = data;
    f->metrics = probe && face == 0 ? std::move(probe) : open_face(data, size * metrics_oversample, face);
    if (!f->metrics) {
        log_line("text: cannot open face " + std::to_string(face) + " of " + full + ": " + TTF_GetError());
        return NO_FONT;
    }
    TTF_SetFontHinting(f->metrics.get(), TTF_HINTING_NONE);
    // The face glyphs are drawn from, opened once per file and face for every size.
    std::shared_ptr<draw_face> drawer = st.draw_faces[{full, face}].lock();
    if (!drawer) {
        drawer = std::make_shared<draw_face>();
        drawer->data = data;
        drawer->px = size;
        drawer->ttf = open_face(data, size, face);
        if (!drawer->ttf) {
            log_line("text: cannot open face " + std::to_string(face) + " of " + full + ": " + TTF_GetError());
            return NO_FONT;
        }
        TTF_SetFontHinting(drawer->ttf.get(), TTF_HINTING_LIGHT);
        st.draw_faces[{full, face}] = drawer;
    }
    f->drawer = std::move(drawer);
    f->fm.line_height = double(TTF_FontLineSkip(f->metrics.get())) / metrics_oversample;
    f->fm.height = double(TTF_FontHeight(f->metrics.get())) / metrics_oversample;
    f->fm.ascent = double(TTF_FontAscent(f->metrics.get())) / metrics_oversample;
    font_rec* raw = f.get();
    f->fm.advance = [raw](char32_t cp) { return raw->advance(cp); };
    st.fonts.push_back(std::move(f));
    const font_id id = font_id(st.fonts.size() - 1);
    if (st.default_font == NO_FONT) st.default_font = id;
    st.invalidate_layouts();  // texts measured before with no font (or this id) measured 0
    return id;
}

void font_set_default(font_id f) {
    text_state& st = state();
    if (f != NO_FONT && (f < 0 || size_t(f) >= st.fonts.size())) {
        log_line("text: no font " + std::to_string(f) + " to make the default");
        return;
    }
    st.default_font = f;
    st.invalidate_layouts();
}

font_id font_get_default() { return state().default_font; }

void font_set_fallback(font_id f, font_id fallback) {
    font_rec* rec = font_of(f);
    font_rec* fb = fallback == NO_FONT ? nullptr : font_of(fallback);
    if (!rec || rec == fb) return;
    rec->fallback = fb;
    rec->advances.clear();
    for (const auto& [key, set] : rec->sets)
        for (const atlas_page& p : set.pages) state().atlas_bytes -= size_t(p.size) * size_t(p.size) * 4;
    rec->sets.clear();
    state().invalidate_layouts();
}

bool font_has_glyph(font_id f, char32_t cp) {
    font_rec* rec = font_of(f);
    return rec && (rec->provides(cp) || rec->drawer_of(cp));
}

std::u32string font_missing_glyphs(std::string_view text, font_id f) {
    std::u32string missing;
    for (const auto& item : detail::rich_parse(text, named_color, sprite_size_of)) {
        if (item.kind != detail::rich_item::glyph) continue;
        if (missing.find(item.cp) != std::u32string::npos || font_has_glyph(f, item.cp)) continue;
        missing.push_back(item.cp);
    }
    return missing;
}

void rich_color_add(const std::string& name, color c) {
    state().colors[name] = c;
    state().invalidate_layouts();
}

std::string text_escape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        out += c;
        if (c == '[') out += '[';
    }
    return out;
}

// ---- layout ----------------------------------------------------------------------------------

namespace detail {

std::shared_ptr<const shaped_text> shape_text(const std::string& text, font_id font, const text_shape& sh) {
    text_state& st = state();
    shape_key key{text, resolve(font), int(sh.mode), sh.scale, sh.a, sh.b, sh.spacing};
    if (const auto it = st.lru_index.find(key); it != st.lru_index.end()) {
        st.lru.splice(st.lru.begin(), st.lru, it->second);
        return it->second->second;
    }
    auto out = std::make_shared<shaped_text>();
    const double s = sh.scale > 0 ? sh.scale : 0;
    out->scale = s;
    font_rec* f = font_of(key.font);
    if (!f) return out;  // nothing to measure with: everything measures 0
    switch (sh.mode) {
    case fit_mode::none:
        out->layout = layout_with(*f, text, 0, sh.spacing);
        break;
    case fit_mode::wrap:
        out->layout = layout_with(*f, text, s > 0 ? sh.a / s : 0, sh.spacing);
        break;
    case fit_mode::fit_width:
        out->layout = layout_with(*f, text, 0, sh.spacing);
        if (out->layout.width * s > sh.a && out->layout.width > 0) out->scale = std::max(0.0, sh.a) / out->layout.width;
        break;
    case fit_mode::fit_box: {
        // Re-wrap at each smaller scale: a smaller text fits more on a line. Shrink until it
        // fits, then search between the last scale that did not fit and the one that does for
        // the largest that does, so the box is filled as well as it can be.
        auto fits = [&](double cur, detail::rich_layout& lay) {
            lay = layout_with(*f, text, sh.a / cur, sh.spacing);
            return lay.width * cur <= sh.a + 1e-9 && lay.height * cur <= sh.b + 1e-9;
        };
        double cur = s, too_big = 0;
        detail::rich_layout lay;
        bool found = false;
        for (int round = 0; round < 40 && cur > 1e-4; ++round) {
            if (fits(cur, lay)) {
                found = true;
                break;
            }
            too_big = cur;
            const double h = lay.height * cur;
            cur *= h > sh.b && h > 0 ? std::clamp(std::sqrt(sh.b / h), 0.5, 0.97) : 0.97;
        }
        if (found && too_big > 0) {
            double lo = cur, hi = too_big;
            detail::rich_layout probe;
            for (int round = 0; round < 8 && hi - lo > lo * 0.005; ++round) {
                const double mid = (lo + hi) / 2;
                if (fits(mid, probe)) {
                    lo = mid;
                    lay = std::move(probe);
                } else {
                    hi = mid;
                }
            }
            cur = lo;
        }
        // A glyph wider than the box, or a box too low for one line: the scale that makes the
        // current lines fit.
        if (lay.width * cur > sh.a && lay.width > 0) cur = sh.a / lay.width;
        if (lay.height * cur > sh.b && lay.height > 0) cur = sh.b / lay.height;
        out->layout = std::move(lay);
        out->scale = std::max(0.0, cur);
        break;
    }
    }
    st.lru.emplace_front(key, out);
    st.lru_index.emplace(std::move(key), st.lru.begin());
    while (st.lru.size() > layout_cache_entries) {
        st.lru_index.erase(st.lru.back().first);
        st.lru.pop_back();
    }
    return out;
}

uint64_t text_generation() { return state().generation; }

void text_layout_cache_clear() { state().invalidate_layouts(); }

size_t text_layout_cache_size() { return state().lru.size(); }

size_t text_atlas_bytes() { return state().atlas_bytes; }

size_t text_atlas_budget() { return atlas_budget_bytes; }

int font_face_index(font_id f) {
    const font_rec* rec = font_of(f);
    return rec ? rec->face : -1;
}

void text_prepare_step(double budget_us) {
    text_state& st = state();
    if (st.ahead.empty()) return;
    const auto t0 = std::chrono::steady_clock::now();
    while (!st.ahead.empty()) {
        const ahead_job job = st.ahead.front();
        st.ahead.pop_front();
        if (font_rec* f = font_of(job.font))
            if (glyph_set* set = glyph_set_for(*f, job.key)) glyph_get(*set, job.cp);
        if (std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() >= budget_us) break;
    }
    evict_atlases();
}

void text_shutdown() {
    text_state& st = state();
    st.invalidate_layouts();
    st.fonts.clear();
    st.files.clear();
    st.draw_faces.clear();
    st.colors.clear();
    st.default_font = NO_FONT;
    st.atlas_bytes = 0;
    st.ahead.clear();
    if (st.ttf_started) {
        TTF_Quit();
        st.ttf_started = false;
    }
}

}  // namespace detail

// ---- rich_text -----------------------------------------------------------------------------

struct rich_text::impl {
    std::string text;
    font_id font = NO_FONT;
    detail::text_shape shape;
    halign h = halign::left;
    valign v = valign::top;
    bool outlined = false;
    bool one_layer = false;
    color outline_color = c_black;
    double outline_width = 2;
    mutable std::shared_ptr<const detail::shaped_text> shaped;
    mutable uint64_t generation = 0;

    const detail::shaped_text& get() const {
        if (!shaped || generation != detail::text_generation()) {
            shaped = detail::shape_text(text, font, shape);
            generation = detail::text_generation();
        }
        return *shaped;
    }
    void reshape() { shaped.reset(); }
    void draw(double x, double y, color base, double alpha, const color* corners) const;
};

rich_text::rich_text(std::string text, font_id font) : p_(std::make_unique<impl>()) {
    p_->text = std::move(text);
    p_->font = font;
}
rich_text::~rich_text() = default;
rich_text::rich_text(const rich_text& o) : p_(std::make_unique<impl>(*o.p_)) {}
rich_text& rich_text::operator=(const rich_text& o) {
    if (this != &o) *p_ = *o.p_;
    return *this;
}

rich_text& rich_text::scale(double s) {
    p_->shape.scale = std::isfinite(s) ? s : 1;
    p_->reshape();
    return *this;
}
rich_text& rich_text::align(halign h, valign v) {
    p_->h = h;
    p_->v = v;
    return *this;
}
rich_text& rich_text::wrap(double width) {
    p_->shape.mode = detail::fit_mode::wrap;
    p_->shape.a = width;
    p_->reshape();
    return *this;
}
rich_text& rich_text::fit_width(double max_width) {
    p_->shape.mode = detail::fit_mode::fit_width;
    p_->shape.a = max_width;
    p_->reshape();
    return *this;
}
rich_text& rich_text::fit_box(double width, double height) {
    p_->shape.mode = detail::fit_mode::fit_box;
    p_->shape.a = width;
    p_->shape.b = height;
    p_->reshape();
    return *this;
}
rich_text& rich_text::outline(color c, double thickness) {
    p_->outlined = thickness > 0;
    p_->outline_color = c;
    p_->outline_width = thickness;
    return *this;
}
rich_text& rich_text::one_layer(bool on) {
    p_->one_layer = on;
    return *this;
}
rich_text& rich_text::line_spacing(double factor) {
    p_->shape.spacing = factor > 0 && std::isfinite(factor) ? factor : 1;
    p_->reshape();
    return *this;
}

double rich_text::width() const {
    const auto& s = p_->get();
    return s.layout.width * s.scale;
}
double rich_text::height() const {
    const auto& s = p_->get();
    return s.layout.height * s.scale;
}
double rich_text::applied_scale() const { return p_->get().scale; }

namespace {

color lerp_color(color a, color b, double t) {
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return make_color_rgb(ch(color_get_red(a), color_get_red(b)), ch(color_get_green(a), color_get_green(b)),
                          ch(color_get_blue(a), color_get_blue(b)));
}

}  // namespace

// The one drawing routine: `corners` (top-left, top-right, bottom-right, bottom-left) blends a
// gradient over the block in place of the base colour; colours from the markup still win.
void rich_text::impl::draw(double x, double y, color base, double alpha, const color* corners) const {
    const detail::shaped_text& sh = get();
    const detail::rich_layout& lay = sh.layout;
    if (lay.lines.empty() || alpha <= 0 || sh.scale <= 0 || !detail::renderer()) return;
    font_rec* f = font_of(resolve(font));
    if (!f) return;
    text_state& st = state();
    ++st.draw_clock;
    evict_atlases();

    const double s = sh.scale;
    const double bw = lay.width * s, bh = lay.height * s;
    const double left = x - detail::rich_align_offset(int(h), bw, 0);
    const double top = y - detail::rich_align_offset(int(v), bh, 0);

    // How big one room pixel is in the window (world matrix, camera and the room's scale to
    // the window), and whether the matrix turns the text.
    const detail::screen_map& map = detail::screen_mapping();
    const double k = map.scale > 0 ? map.scale : 1;
    const double cam_x = view_x(), cam_y = view_y();
    auto to_window = [&](double rx, double ry, double& wx, double& wy) {
        matrix_apply(rx, ry, wx, wy);
        wx = (wx - cam_x) * k + map.off_x;
        wy = (wy - cam_y) * k + map.off_y;
    };
    double ox, oy, ux, uy, vx, vy;
    to_window(left, top, ox, oy);
    to_window(left + 1, top, ux, uy);
    to_window(left, top + 1, vx, vy);
    ux -= ox; uy -= oy; vx -= ox; vy -= oy;
    const double mscale = std::max(std::hypot(ux, uy), std::hypot(vx, vy));
    if (!(mscale > 0)) return;
    // Unturned text lands each glyph on whole screen pixels, which keeps small text crisp.
    const bool axis_aligned = std::abs(uy) < 1e-9 && std::abs(vx) < 1e-9 && ux > 0 && vy > 0;
    // Places a glyph edge and its size along one axis. Unturned text sits on whole window
    // pixels and is a whole number of pixels big, which keeps it crisp. SDL's software renderer
    // copies an upright quad as a rectangle whose corner and size it truncates to whole pixels:
    // a corner that lands a hair below its pixel would lose a column of the glyph, so corners
    // sit a little past their pixel and sizes a little over theirs.
    auto place = [&](double room, double size, double origin, double screen_origin, double k, double& at,
                     double& extent) {
        if (!axis_aligned) {
            at = room;
            extent = size;
            return;
        }
        constexpr double past = 1.0 / 64;
        at = origin + (std::round(screen_origin + (room - origin) * k) + past - screen_origin) / k;
        extent = (std::max(1.0, std::round(size * k)) + 2 * past) / k;
    };

    const int px = bucket_px(double(f->size) * s * mscale);
    const double texel = double(f->size) / px * s;  // room units per bucket pixel
    const int outline_px = outlined ? std::max(1, int(std::lround(outline_width * px / f->size))) : 0;
    auto gradient_at = [&](double gx, double gy) {
        const double u = bw > 0 ? std::clamp((gx - left) / bw, 0.0, 1.0) : 0;
        const double w = bh > 0 ? std::clamp((gy - top) / bh, 0.0, 1.0) : 0;
        return lerp_color(lerp_color(corners[0], corners[1], u), lerp_color(corners[3], corners[2], u), w);
    };

    // Translucent outlined text draws each glyph with its fill already laid over its outline,
    // so the outline does not show through the fill as it fades.
    const bool layered = outline_px > 0 && (alpha < 1 || one_layer) && !corners;
    auto pass = [&](int outline, bool fill) {
        glyph_set* plain_set = glyph_set_for(*f, set_key{px, outline});
        if (!plain_set) return;
        std::vector<quad_batch> batches;
        const double yshift = (lay.ascent - plain_set->ascent * double(f->size) / px) * s;
        for (const detail::placed_item& p : lay.placed) {
            const detail::rich_item& it = lay.items[size_t(p.item)];
            if (it.kind != detail::rich_item::glyph) continue;
            glyph_set* set = plain_set;
            if (layered) {
                set = glyph_set_for(*f, set_key{px, outline, true, it.base_color ? base : it.col, outline_color});
                if (!set) continue;
            }
            const glyph_entry& g = glyph_get(*set, it.cp);
            if (g.page < 0) continue;
            const detail::rich_line& line = lay.lines[size_t(p.line)];
            const double lx = left + (detail::rich_align_offset(int(h), lay.width, line.width) + p.x) * s;
            double gx, gy, w, gh;
            place(lx + g.bx * texel, g.w * texel, left, ox, ux, gx, w);
            place(top + line.top * s + yshift + g.by * texel, g.h * texel, top, oy, vy, gy, gh);
            const detail::texture_ref& tex = set->pages[size_t(g.page)].tex;
            // A gradient fill is drawn in bands of whole pixels, each in the colour at its middle.
            const bool banded = fill && corners && it.base_color;
            const int rows = std::max(1, int(std::lround(gh * mscale)));
            const int bands = banded ? std::clamp(rows / 4, 1, 16) : 1;
            for (int b = 0; b < bands; ++b) {
                const double t0 = double(rows * b / bands) / rows, t1 = double(rows * (b + 1) / bands) / rows;
                const auto x0 = float(gx), x1 = float(gx + w);
                const auto y0 = float(gy + gh * t0), y1 = float(gy + gh * t1);
                detail::quad q{float(g.x), float(g.y + g.h * t0), float(g.w), float(g.h * (t1 - t0)),
                               {detail::vec2{x0, y0}, detail::vec2{x1, y0}, detail::vec2{x1, y1}, detail::vec2{x0, y1}}};
                color tint = outline_color;
                if (layered) tint = c_white;
                else if (fill) tint = !it.base_color ? it.col : banded ? gradient_at(gx + w / 2, (y0 + y1) / 2.0) : base;
                batch_add(batches, tex, tint, q);
            }
        }
        for (const quad_batch& b : batches) detail::draw_quads(b.tex, b.quads, b.tint, alpha);
    };
    if (layered) {
        pass(outline_px, true);
    } else {
        if (outline_px > 0) pass(outline_px, false);
        pass(0, true);
    }

    // Inline sprites: as high as a line, centred on it, offsets in the text's pixels.
    for (const detail::placed_item& p : lay.placed) {
        const detail::rich_item& it = lay.items[size_t(p.item)];
        if (it.kind != detail::rich_item::sprite) continue;
        const detail::rich_line& line = lay.lines[size_t(p.line)];
        const double ks = lay.font_height / it.sprite_h * s;
        const double cx = left + (detail::rich_align_offset(int(h), lay.width, line.width) + p.x + p.w / 2 + it.xoff) * s;
        const double cy = top + (line.top + lay.font_height / 2 + it.yoff) * s;
        const double sx = cx - (it.sprite_w / 2 - sprite_get_xoffset(it.sprite_name)) * ks;
        const double sy = cy - (it.sprite_h / 2 - sprite_get_yoffset(it.sprite_name)) * ks;
        draw_sprite_ext(it.sprite_name, it.frame, sx, sy, ks, ks, 0, c_white, alpha);
    }
}

void rich_text::draw(double x, double y, color base, double alpha) const { p_->draw(x, y, base, alpha, nullptr); }

void rich_text::draw_gradient(double x, double y, color top_left, color top_right, color bottom_right,
                              color bottom_left, double alpha) const {
    const color corners[4] = {top_left, top_right, bottom_right, bottom_left};
    p_->draw(x, y, c_white, alpha, corners);
}

void text_prepare_sizes(const text_sizes_ahead& want) {
    const font_id id = resolve(want.font);
    font_rec* f = font_of(id);
    if (!f || !(want.min_scale > 0) || !(want.max_scale >= want.min_scale)) return;
    std::u32string chars;
    for (const auto& item : detail::rich_parse(want.chars, named_color, sprite_size_of))
        if (item.kind == detail::rich_item::glyph && chars.find(item.cp) == std::u32string::npos) chars.push_back(item.cp);
    // The sizes as rich_text::draw picks them for an unturned text at the window's scale.
    const double k = detail::screen_mapping().scale > 0 ? detail::screen_mapping().scale : 1;
    const auto outline_of = [&](int px) {
        return want.outline_thickness > 0 ? std::max(1, int(std::lround(want.outline_thickness * px / f->size))) : 0;
    };
    std::vector<int> sizes;
    for (double s = want.min_scale;; s = std::min(want.max_scale, s * 1.01)) {
        const int px = bucket_px(double(f->size) * s * k);
        if (std::find(sizes.begin(), sizes.end(), px) == sizes.end()) sizes.push_back(px);
        if (s >= want.max_scale) break;
    }
    text_state& st = state();
    const auto add = [&](const set_key& key) {
        for (char32_t cp : chars) st.ahead.push_back({id, key, cp});
    };
    if (want.one_layer) {
        for (int px : sizes) {
            if (const int o = outline_of(px)) add(set_key{px, o, true, want.fading_fill.value_or(c_white), want.outline});
            else add(set_key{px, 0});
        }
        return;
    }
    if (want.fading_fill) {
        const int px = sizes.front();
        add(set_key{px, outline_of(px), true, *want.fading_fill, want.outline});
    }
    for (int px : sizes) {
        if (const int o = outline_of(px)) add(set_key{px, o});
        add(set_key{px, 0});
    }
}

size_t text_prepare_pending() { return state().ahead.size(); }

double text_width(std::string_view text, double scale, font_id font) {
    return rich_text(std::string(text), font).scale(scale).width();
}
double text_height(std::string_view text, double scale, font_id font) {
    return rich_text(std::string(text), font).scale(scale).height();
}

}  // namespace plat
