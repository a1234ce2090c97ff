// Drawing onto the SDL renderer. Everything is drawn in window pixels: a room point goes
// through the world matrix, the camera and then the room-to-window scale and letterbox
// offset. Sprites take SDL_RenderCopy (or CopyEx when turned) whenever the whole transform
// is a plain move, uniform scale and turn, because the software renderer blits those far
// faster than it rasterises triangles; anything sheared or unevenly scaled goes through
// SDL_RenderGeometry. In the software renderer the 1:1 copies (and glyphs landing texel for
// pixel) skip SDL's blitter altogether: own_copies blends them into the window surface with
// the row loops of blend.cpp, which give SDL's own results several times faster.

#include "platform/draw.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/blend.h"
#include "platform/core_internal.h"
#include "platform/draw_fast.h"
#include "platform/image.h"
#include "platform/internal.h"
#include "platform/system.h"
#include "platform/workers.h"

namespace plat {

namespace {

using detail::texture;
using detail::texture_ref;
using detail::vec2;

constexpr double deg2rad = 3.14159265358979323846 / 180.0;

// x' = a x + c y + tx, y' = b x + d y + ty
struct affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    affine operator*(const affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    vec2 apply(double x, double y) const { return {float(a * x + c * y + tx), float(b * x + d * y + ty)}; }
};

affine rotation(double degrees) {
    // Counter-clockwise on a screen whose y grows downwards.
    const double r = degrees * deg2rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

struct sprite_entry {
    sprite_def def;
    std::vector<std::optional<image>> painted;
    std::vector<texture_ref> textures;
    std::vector<texture_ref> masks;  // white with the frame's alpha, for solid-colour mode
    std::vector<std::optional<image>> mask_painted;
    std::vector<signed char> opaque;   // per frame: every texel at full alpha (-1 not yet known)
    std::future<std::vector<image>> pending;   // every frame, being painted on a worker
    int64_t last_used = 0;   // frame_ms of the frame that last drew it
    size_t bytes = 0;        // pictures and textures held
    mutable bool scaled_once = false;   // a scaled copy of it has been shown
};
// Painted sprites are kept while they are drawn; when they hold more than this, the least
// recently drawn are let go (painted again when next drawn: painters are deterministic).
// Checked at the start of each frame. A full battle screen (the room's backdrop, twenty
// cards, the heads-up display) holds about half of it.
constexpr size_t sprite_budget_bytes = size_t(40) << 20;
// The share of a frame spent making textures of pictures painted ahead; the rest wait for
// the next frame.
constexpr double new_picture_budget_us = 2500;

// Software rendering only: scaled copies resampled once on the CPU, so that each frame's
// copy is a plain unscaled blit. Keyed by the pixels, the texel rectangle and the size.
struct prescaled_key {
    const image* img;
    int sx, sy, sw, sh, dw, dh;
    int turn = 0, pivot_x = 0, pivot_y = 0, flip = 0;  // turned copies: half degrees, pixels
    int tint = 0xFFFFFF;                                // baked colour (r, g, b)
    bool operator==(const prescaled_key&) const = default;
};
struct prescaled_hash {
    size_t operator()(const prescaled_key& k) const {
        size_t h = std::hash<const void*>()(k.img);
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.turn, k.pivot_x, k.pivot_y, k.flip, k.tint}) h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};
struct prescaled {
    texture_ref tex;
    int64_t last_used = 0;   // frame_ms of the frame that last drew it
    size_t bytes = 0;
};
// Copies not drawn for this long are dropped (a card popping passes through many sizes); a
// swaying card comes back to each of its sizes within one sway cycle, well under it. Time
// rather than frames, so that a slow or fast frame rate keeps the same copies.
constexpr int64_t prescaled_keep_ms = 3000;
// And however busy the screen, the copies never hold more than this; the least recently
// drawn go first.
constexpr size_t prescaled_budget_bytes = size_t(32) << 20;
// In the game the first scaled copy of a picture at least this big (pixels) is made on a
// worker, and the picture shows once it is ready; later sizes (a card swaying or popping)
// are made in the frame as before, so a picture once shown never goes missing.
constexpr size_t prescale_ahead_pixels = 192 * 192;

// Names are looked up without building a string from them.
struct name_hash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
};

// Most sprite names reach the registry from the same few places every frame (an instance's
// sprite_index, a literal at a draw call, a laid-out text's inline sprite), so a name is first
// looked for by where its characters are: a slot of this table remembers the entry last found
// for that address and length, and a hit costs a comparison of the name, not a hash of it.
struct sprite_slot {
    const char* data = nullptr;
    size_t size = 0;
    const std::string* key = nullptr;   // the registry's own copy of the name
    sprite_entry* entry = nullptr;      // entries are never removed, only replaced in place
};
constexpr size_t sprite_slots = 1024;

struct draw_state {
    std::unordered_map<std::string, sprite_entry, name_hash, std::equal_to<>> sprites;
    std::array<sprite_slot, sprite_slots> sprite_by_address;
    std::unordered_set<std::string> reported_missing;
    std::vector<std::weak_ptr<texture>> all_textures;
    color col = c_white;
    double alpha = 1;
    blend mode = blend::normal;
    bool solid = false;
    color solid_col = c_black;
    affine world;
    std::vector<affine> stack;
    double view_x = 0, view_y = 0;
    detail::screen_map map;
    affine to_window;  // camera and room-to-window, refreshed when either changes
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    bool software = false;
    bool own_blending = true;  // 1:1 copies blended by blend_row instead of SDL's blitter
    bool skip_unready = false;  // pictures painted ahead are not waited for
    double new_picture_us = 0;  // this frame's time taking over pictures painted ahead
    std::unordered_map<prescaled_key, prescaled, prescaled_hash> prescaled_cache;
    size_t prescaled_bytes = 0;
    // Big scaled copies being made on workers (the game only), with the frame_ms they were
    // last asked for.
    std::unordered_map<prescaled_key, std::pair<std::future<image>, int64_t>, prescaled_hash> prescaling;
    std::unordered_map<const image*, bool> plain_middles;   // nine-slice middles of one colour
    size_t sprite_bytes = 0;
    int64_t frame_no = 0;
    int64_t frame_ms = 0;   // a steady clock read at each frame's start
    // Software renderer, room filling the window: the frame's clear waits for the first draw,
    // and a first draw that covers the whole window with opaque texels makes it needless.
    bool clear_pending = false;
    uint8_t clear_rgb[3] = {0, 0, 0};

    // Copies still being made read the pictures held here.
    ~draw_state() {
        for (auto& [key, job] : prescaling) job.first.wait();
    }
};

draw_state& ds() {
    static draw_state s;
    return s;
}

// Clears the window now if the frame's clear is still waiting. Every draw onto the window
// comes here first.
void clear_settle() {
    auto& s = ds();
    if (!s.clear_pending) return;
    s.clear_pending = false;
    if (detail::own_clear(s.clear_rgb[0], s.clear_rgb[1], s.clear_rgb[2])) return;
    SDL_Renderer* r = detail::renderer();
    if (!r) return;
    SDL_Texture* target = SDL_GetRenderTarget(r);
    uint8_t cr, cg, cb, ca;
    SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
    if (target) SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, s.clear_rgb[0], s.clear_rgb[1], s.clear_rgb[2], 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
    if (target) SDL_SetRenderTarget(r, target);
}

// Whether an unscaled copy of this texture would write every pixel of the window: opaque
// texels, copied or alpha-blended, onto the window itself at the renderer's own scale, with
// nothing clipped away inside the window.
bool copy_covers_window(const texture& t, const SDL_Rect& src, const SDL_Rect& dst) {
    SDL_Renderer* r = detail::renderer();
    if (!r || !t.tex || !t.opaque || src.w != dst.w || src.h != dst.h || SDL_GetRenderTarget(r)) return false;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < ow || dst.y + dst.h < oh) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    uint8_t alpha = 0;
    SDL_GetTextureBlendMode(t.tex, &mode);
    SDL_GetTextureAlphaMod(t.tex, &alpha);
    if (alpha != 255 || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE)) return false;
    int lw = 0, lh = 0;
    float kx = 1, ky = 1;
    SDL_Rect view;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    SDL_RenderGetScale(r, &kx, &ky);
    SDL_RenderGetViewport(r, &view);
    if (lw || lh || kx != 1 || ky != 1 || view.x || view.y || view.w < ow || view.h < oh) return false;
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        if (c.x > 0 || c.y > 0 || c.x + c.w < ow || c.y + c.h < oh) return false;
    }
    return true;
}

void refresh_to_window() {
    auto& s = ds();
    const double k = s.map.scale;
    s.to_window = {k, 0, 0, k, s.map.off_x - s.view_x * k, s.map.off_y - s.view_y * k};
}

affine full_transform() { return ds().to_window * ds().world; }

SDL_Color sdl_color(color c, double alpha) {
    return SDL_Color{uint8_t(color_get_red(c)), uint8_t(color_get_green(c)), uint8_t(color_get_blue(c)),
                     uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
}

SDL_BlendMode sdl_blend() { return ds().mode == blend::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// The entry of a registered name; nullptr, quietly, for any other.
sprite_entry* lookup_sprite(std::string_view name) {
    auto& s = ds();
    const auto at = reinterpret_cast<uintptr_t>(name.data());
    sprite_slot& slot = s.sprite_by_address[((at >> 3) ^ (at >> 13) ^ name.size()) & (sprite_slots - 1)];
    if (slot.data == name.data() && slot.size == name.size() && slot.key && *slot.key == name) return slot.entry;
    auto it = s.sprites.find(name);
    if (it == s.sprites.end()) return nullptr;
    slot = sprite_slot{name.data(), name.size(), &it->first, &it->second};
    return &it->second;
}

sprite_entry* find_sprite(std::string_view name) {
    auto& s = ds();
    if (sprite_entry* e = lookup_sprite(name)) return e;
    if (s.reported_missing.insert(std::string(name)).second)
        log_line("draw: no sprite named \"" + std::string(name) + "\"");
    return nullptr;
}

int frame_of(const sprite_entry& e, int frame) {
    const int n = std::max(1, e.def.frames);
    return ((frame % n) + n) % n;
}

size_t image_bytes(const image& img) { return size_t(img.width()) * size_t(img.height()) * 4; }

void sprite_bytes_add(sprite_entry& e, size_t bytes) {
    e.bytes += bytes;
    ds().sprite_bytes += bytes;
}

// Frames painted ahead on a worker are taken over (waiting for them if need be).
void pending_take(sprite_entry& e) {
    if (!e.pending.valid()) return;
    std::vector<image> frames = e.pending.get();
    for (size_t f = 0; f < frames.size() && f < e.painted.size(); ++f)
        if (!e.painted[f]) {
            sprite_bytes_add(e, image_bytes(frames[f]));
            e.painted[f] = std::move(frames[f]);
        }
}

const image& painted_frame(sprite_entry& e, int f) {
    auto& slot = e.painted[f];
    if (!slot) pending_take(e);
    if (!slot) {
        slot.emplace(std::max(1, e.def.width), std::max(1, e.def.height));
        if (e.def.paint) e.def.paint(*slot, f);
        sprite_bytes_add(e, image_bytes(*slot));
    }
    return *slot;
}

const image& mask_frame(sprite_entry& e, int f) {
    auto& slot = e.mask_painted[f];
    if (!slot) {
        slot = painted_frame(e, f);
        for (rgba& p : slot->pixels()) p = rgba{255, 255, 255, p.a};
        sprite_bytes_add(e, image_bytes(*slot));
    }
    return *slot;
}

// Whether every texel of a frame is at full alpha (its mask has the same alpha).
bool frame_opaque(sprite_entry& e, int f) {
    signed char& known = e.opaque[size_t(f)];
    if (known < 0) {
        const image& img = painted_frame(e, f);
        known = std::all_of(img.pixels().begin(), img.pixels().end(), [](const rgba& p) { return p.a == 255; }) ? 1 : 0;
    }
    return known > 0;
}

const texture_ref& frame_texture(sprite_entry& e, int f, bool mask) {
    auto& slot = mask ? e.masks[f] : e.textures[f];
    if (!slot && detail::renderer()) {
        const image& img = mask ? mask_frame(e, f) : painted_frame(e, f);
        slot = detail::texture_from_image(img);
        sprite_bytes_add(e, image_bytes(img));
    }
    return slot;
}

// Copies being made on workers read the pixels they copy: whatever lets go of pixels waits for
// the copies it drops.
template <class Drop>
void prescaling_drop_if(Drop drop) {
    std::erase_if(ds().prescaling, [&](const auto& kv) {
        if (!drop(kv)) return false;
        kv.second.first.wait();
        return true;
    });
}

// Lets go of a sprite's pictures and textures, and of the scaled copies made from them.
void sprite_release(sprite_entry& e) {
    auto& s = ds();
    std::unordered_set<const image*> gone;
    for (auto& p : e.painted)
        if (p) gone.insert(&*p);
    for (auto& p : e.mask_painted)
        if (p) gone.insert(&*p);
    std::erase_if(s.prescaled_cache, [&](const auto& kv) {
        const bool drop = gone.count(kv.first.img) > 0;
        if (drop) s.prescaled_bytes -= kv.second.bytes;
        return drop;
    });
    prescaling_drop_if([&](const auto& kv) { return gone.count(kv.first.img) > 0; });
    for (auto& p : e.painted) p.reset();
    for (auto& p : e.mask_painted) p.reset();
    std::fill(e.textures.begin(), e.textures.end(), nullptr);
    std::fill(e.masks.begin(), e.masks.end(), nullptr);
    std::fill(e.opaque.begin(), e.opaque.end(), -1);
    s.sprite_bytes -= e.bytes;
    e.bytes = 0;
}

// Over the budget, the sprites least recently drawn go first; none drawn within the last
// quarter of a second goes, so that a screen showing more than the budget does not paint
// the same pictures again every frame (the budget is then exceeded until they are unused).
void sprites_trim() {
    auto& s = ds();
    if (s.sprite_bytes <= sprite_budget_bytes) return;
    std::vector<sprite_entry*> held;
    for (auto& [name, e] : s.sprites)
        if (e.bytes > 0 && e.last_used < s.frame_ms - 250) held.push_back(&e);
    std::sort(held.begin(), held.end(), [](const sprite_entry* a, const sprite_entry* b) { return a->last_used < b->last_used; });
    for (sprite_entry* e : held) {
        if (s.sprite_bytes <= sprite_budget_bytes) break;
        sprite_release(*e);
    }
}

// Paints every frame of the sprite on a worker; painters only touch their image.
void paint_ahead(sprite_entry& e) {
    e.pending = detail::worker_run([def = e.def] {
        std::vector<image> frames;
        for (int f = 0; f < def.frames; ++f) {
            frames.emplace_back(def.width, def.height);
            def.paint(frames.back(), f);
        }
        return frames;
    });
}

// One sprite frame ready to draw with the current modes. Its full-size texture is made only
// when a draw needs it: in the software renderer a picture drawn only scaled or tinted (a
// room's backdrop, a card's portrait) is copied from its resampled copies alone, and a
// texture of a whole backdrop would cost the frame that first shows it milliseconds.
struct sprite_frame {
    sprite_entry* entry = nullptr;
    int frame = 0;
    bool mask = false;
    bool black = false;   // a black silhouette drawn from the picture itself
    int w = 0, h = 0;
    const image* pixels = nullptr;
    uint8_t r = 255, g = 255, b = 255, a = 255;   // colour and alpha mods
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    explicit operator bool() const { return entry != nullptr; }
};

// The frame's full-size texture with the frame's mods, made on first need. SDL's geometry
// ignores a texture's colour mod, so a black silhouette drawn as geometry takes the mask, as
// every silhouette did.
const texture* full_texture(const sprite_frame& f, bool geometry = false) {
    if (!f.entry) return nullptr;
    auto& s = ds();
    const bool mask = f.mask || (geometry && f.black);
    const bool making = !(mask ? f.entry->masks : f.entry->textures)[size_t(f.frame)];
    const auto t0 = std::chrono::steady_clock::now();
    const texture_ref& t = frame_texture(*f.entry, f.frame, mask);
    if (making && s.skip_unready)
        s.new_picture_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (!t || !t->tex) return nullptr;
    SDL_SetTextureColorMod(t->tex, f.r, f.g, f.b);
    SDL_SetTextureAlphaMod(t->tex, f.a);
    SDL_SetTextureBlendMode(t->tex, f.mode);
    return t.get();
}

SDL_Texture* full_sdl_texture(const sprite_frame& f, bool geometry = false) {
    const texture* t = full_texture(f, geometry);
    return t ? t->tex : nullptr;
}

sprite_frame prepare(std::string_view name, int frame, color tint, double alpha) {
    auto& s = ds();
    sprite_entry* e = find_sprite(name);
    if (!e || !detail::renderer() || alpha <= 0) return {};
    const int f = frame_of(*e, frame);
    e->last_used = s.frame_ms;
    // A picture still being painted ahead is left out of this frame rather than waited for;
    // so is one ready once this frame has spent its share on taking over new pictures. One
    // never painted (or let go under the budget) is painted on a worker from its first draw:
    // a room's backgrounds and portraits take tens of milliseconds each.
    const bool unpainted = !e->painted[size_t(f)];
    if (s.skip_unready && unpainted && !e->pending.valid() && e->def.paint) paint_ahead(*e);
    const bool taking_over = s.skip_unready && unpainted && e->pending.valid();
    if (taking_over && (s.new_picture_us > new_picture_budget_us ||
                        e->pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return {};
    const auto t0 = std::chrono::steady_clock::now();
    // A black silhouette is the picture itself with its colour multiplied by zero: the same
    // pixels in every renderer's arithmetic (and in the resampled copies, whose coverage does
    // not depend on colour), with no mask painted and kept beside it. Other colours need
    // the white mask.
    const bool mask = s.solid && s.solid_col != c_black;
    const image& pixels = mask ? mask_frame(*e, f) : painted_frame(*e, f);
    if (pixels.empty()) return {};
    const bool opaque = frame_opaque(*e, f);
    if (taking_over) s.new_picture_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    sprite_frame out;
    out.entry = e;
    out.frame = f;
    out.mask = mask;
    out.black = s.solid && !mask;
    out.w = pixels.width();
    out.h = pixels.height();
    out.pixels = &pixels;
    const color c = s.solid ? s.solid_col : tint;
    out.r = uint8_t(color_get_red(c));
    out.g = uint8_t(color_get_green(c));
    out.b = uint8_t(color_get_blue(c));
    out.a = uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    const bool plain = opaque && alpha >= 1 && s.mode == blend::normal;
    out.mode = plain ? SDL_BLENDMODE_NONE : sdl_blend();
    return out;
}

// How the full transform acts: a pure uniform scale and turn lets SDL's copies do the work.
struct similarity {
    bool ok = false;
    double scale = 1, angle = 0;  // angle counter-clockwise in degrees
};
similarity classify(const affine& m) {
    constexpr double eps = 1e-6;
    similarity r;
    if (std::abs(m.a - m.d) < eps && std::abs(m.b + m.c) < eps) {
        r.scale = std::hypot(m.a, m.b);
        r.ok = r.scale > eps;
        r.angle = std::atan2(-m.b, m.a) / deg2rad;
    }
    return r;
}

// SDL's software renderer (2.26) overflows its fixed-point sums on a turned textured triangle
// some thousand window pixels across, sooner the larger its texture, and then writes far
// outside the window: it crashes. There every textured mesh goes through geometry_render,
// which halves triangles past a safe size along their longest edge (texture coordinates and
// colours split with them, so the picture stays the same) and drops the pieces that lie
// wholly outside the window, so no size or angle reaches SDL unsafe.
namespace big_triangles {

// The largest safe extent (bounding box side, window pixels) for a texture: well inside
// what was measured to crash, about extent^2 x texture size = 2^30.
float safe_extent(int texture_size) {
    const double e = std::sqrt(double(1 << 27) / std::max(1, texture_size));
    return float(std::clamp(e, 16.0, 2048.0));
}

float extent(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const float w = std::max({a.position.x, b.position.x, c.position.x}) - std::min({a.position.x, b.position.x, c.position.x});
    const float h = std::max({a.position.y, b.position.y, c.position.y}) - std::min({a.position.y, b.position.y, c.position.y});
    return std::max(w, h);
}

SDL_Vertex middle(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid8 = [](Uint8 p, Uint8 q) { return Uint8((int(p) + int(q) + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid8(a.color.r, b.color.r), mid8(a.color.g, b.color.g), mid8(a.color.b, b.color.b), mid8(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

void split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float limit, float out_w, float out_h,
           int depth, std::vector<SDL_Vertex>& out) {
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if (!(x1 >= 0 && y1 >= 0 && x0 <= out_w && y0 <= out_h)) return;   // off the window (or NaN)
    if (std::max(x1 - x0, y1 - y0) <= limit) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    if (depth >= 64) return;   // only a triangle of absurd size gets here: better unseen than a crash
    auto len2 = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        const float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
        return dx * dx + dy * dy;
    };
    const float ab = len2(a, b), bc = len2(b, c), ca = len2(c, a);
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = middle(a, b);
        split(a, m, c, limit, out_w, out_h, depth + 1, out);
        split(m, b, c, limit, out_w, out_h, depth + 1, out);
    } else if (bc >= ca) {
        const SDL_Vertex m = middle(b, c);
        split(a, b, m, limit, out_w, out_h, depth + 1, out);
        split(a, m, c, limit, out_w, out_h, depth + 1, out);
    } else {
        const SDL_Vertex m = middle(c, a);
        split(a, b, m, limit, out_w, out_h, depth + 1, out);
        split(m, b, c, limit, out_w, out_h, depth + 1, out);
    }
}

}  // namespace big_triangles

int largest_geometry_call = 0;

// SDL queues a geometry call whole, sizing it in ints: a mesh of millions of triangles (a text
// of millions of letters) overflows it and crashes inside SDL. Whole triangles go in calls of
// at most GEOMETRY_CALL_MAX vertices (indexed: indices) each; the picture is the same.
void geometry_submit(SDL_Texture* tex, const SDL_Vertex* verts, int nverts, const int* indices, int nindices) {
    SDL_Renderer* r = detail::renderer();
    const int n = indices ? nindices : nverts;
    for (int at = 0; at < n; at += detail::GEOMETRY_CALL_MAX) {
        const int count = std::min(detail::GEOMETRY_CALL_MAX, n - at);
        largest_geometry_call = std::max(largest_geometry_call, count);
        if (indices) SDL_RenderGeometry(r, tex, verts, nverts, indices + at, count);
        else SDL_RenderGeometry(r, tex, verts + at, count, nullptr, 0);
    }
}

void geometry_render(SDL_Texture* tex, const SDL_Vertex* verts, int nverts, const int* indices, int nindices) {
    using namespace big_triangles;
    SDL_Renderer* r = detail::renderer();
    const int n = indices ? nindices : nverts;
    int tw = 0, th = 0;
    bool check = ds().software && tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0;
    const float limit = safe_extent(std::max(tw, th));
    auto at = [&](int i) { return indices ? indices[i] : i; };
    bool big = false;
    for (int i = 0; check && !big && i + 2 < n; i += 3) {
        if (at(i) < 0 || at(i) >= nverts || at(i + 1) < 0 || at(i + 1) >= nverts || at(i + 2) < 0 || at(i + 2) >= nverts)
            check = false;   // SDL refuses the whole call
        else
            big = !(extent(verts[at(i)], verts[at(i + 1)], verts[at(i + 2)]) <= limit);
    }
    if (!big) {
        clear_settle();
        geometry_submit(tex, verts, nverts, indices, nindices);
        return;
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(r, &out_w, &out_h);
    static std::vector<SDL_Vertex> pieces;
    pieces.clear();
    for (int i = 0; i + 2 < n; i += 3)
        split(verts[at(i)], verts[at(i + 1)], verts[at(i + 2)], limit, float(out_w), float(out_h), 0, pieces);
    clear_settle();
    if (!pieces.empty()) geometry_submit(tex, pieces.data(), int(pieces.size()), nullptr, 0);
}

void geometry_quad(SDL_Texture* tex, int tw, int th, const affine& m, double sx, double sy, double sw,
                   double sh, const vec2 (&corners)[4], SDL_Color c) {
    auto& s = ds();
    s.verts.clear();
    const float u1 = float(sx / tw), v1 = float(sy / th), u2 = float((sx + sw) / tw), v2 = float((sy + sh) / th);
    const SDL_FPoint uv[4] = {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}};
    for (int k = 0; k < 4; ++k) {
        const vec2 p = m.apply(corners[k].x, corners[k].y);
        s.verts.push_back({{p.x, p.y}, c, uv[k]});
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    geometry_render(tex, s.verts.data(), 4, idx, 6);
}

// Keeps a new copy, first making room under the budget by dropping the least recently drawn.
template <class Map>
typename Map::iterator prescaled_keep(Map& cache, const prescaled_key& key, texture_ref tex) {
    auto& s = ds();
    const size_t bytes = size_t(std::max(0, tex ? tex->w : 0)) * size_t(std::max(0, tex ? tex->h : 0)) * 4;
    while (!cache.empty() && s.prescaled_bytes + bytes > prescaled_budget_bytes) {
        auto oldest = cache.begin();
        for (auto i = cache.begin(); i != cache.end(); ++i)
            if (i->second.last_used < oldest->second.last_used) oldest = i;
        s.prescaled_bytes -= oldest->second.bytes;
        cache.erase(oldest);
    }
    s.prescaled_bytes += bytes;
    return cache.emplace(key, prescaled{std::move(tex), s.frame_ms, bytes}).first;
}

// std::lround for a value at or above zero, without the library call (resampling rounds
// four channels of every texel it makes).
inline long round_up_half(double v) {
    const long r = long(v);
    return v - double(r) >= 0.5 ? r + 1 : r;
}

// Box-filtered resample of a texel rectangle to dw x dh, in premultiplied alpha so that
// transparent texels do not darken the edges.
image resample(const image& src, int sx, int sy, int sw, int sh, int dw, int dh) {
    // One colour throughout (a fade's or a panel's dot stretched over the screen): the filter
    // gives that colour back everywhere, so fill instead of filtering a whole screen.
    if (sx >= 0 && sy >= 0 && sx + sw <= src.width() && sy + sh <= src.height() && sw > 0 && sh > 0) {
        const rgba first = src.at(sx, sy);
        bool uniform = true;
        for (int y = sy; y < sy + sh && uniform; ++y)
            for (int x = sx; x < sx + sw && uniform; ++x) uniform = src.at(x, y) == first;
        if (uniform) return image(dw, dh, first.a > 0 ? first : rgba{});
    }
    const double kx = double(sw) / dw, ky = double(sh) / dh;
    // Which texels each output column and row covers and by how much: the same for every
    // row (column), so worked out once.
    using span = detail::resample_span;
    static_assert(sizeof(rgba) == 4, "the kernels read texels as four bytes");
    std::vector<span> cols(static_cast<size_t>(dw)), rows(static_cast<size_t>(dh));
    std::vector<double> col_w;
    std::vector<float> row_w;
    for (int x = 0; x < dw; ++x) {
        const double a = x * kx, b = (x + 1) * kx;
        span& c = cols[size_t(x)];
        c.first = int(a);
        c.at = col_w.size();
        for (int u = int(a); u < int(std::ceil(b)) && u < sw; ++u) col_w.push_back(std::min(b, u + 1.0) - std::max(a, double(u)));
        c.count = int(col_w.size() - c.at);
    }
    for (int y = 0; y < dh; ++y) {
        const double a = y * ky, b = (y + 1) * ky;
        span& r = rows[size_t(y)];
        r.first = int(a);
        r.at = row_w.size();
        for (int v = int(a); v < int(std::ceil(b)) && v < sh; ++v) row_w.push_back(float(std::min(b, v + 1.0) - std::max(a, double(v))));
        r.count = int(row_w.size() - r.at);
    }
    const bool inside = sx >= 0 && sy >= 0 && sx + sw <= src.width() && sy + sh <= src.height();
    const rgba* pixels = src.pixels().data();
    const size_t stride = size_t(src.width());
    std::vector<float> row(size_t(dw) * size_t(sh) * 4);
    for (int y = 0; y < sh; ++y) {
        const rgba* line = inside ? pixels + size_t(sy + y) * stride + size_t(sx) : nullptr;
        float* row_out = &row[size_t(y) * size_t(dw) * 4];
        if (line && detail::resample_columns(reinterpret_cast<const uint8_t*>(line), cols.data(), col_w.data(), dw, kx, row_out))
            continue;
        for (int x = 0; x < dw; ++x) {
            const span& c = cols[size_t(x)];
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < c.count; ++k) {
                const int u = c.first + k;
                const double wgt = col_w[c.at + size_t(k)];
                const rgba p = line ? line[u] : src.at(sx + u, sy + y);
                const float al = float(p.a * wgt);
                acc[0] += p.r * al;
                acc[1] += p.g * al;
                acc[2] += p.b * al;
                acc[3] += al;
            }
            float* o = row_out + size_t(x) * 4;
            for (int k = 0; k < 4; ++k) o[k] = float(acc[k] / kx);
        }
    }
    image out(dw, dh);
    rgba* dst = out.pixels().data();
    for (int y = 0; y < dh; ++y) {
        const span& r = rows[size_t(y)];
        rgba* out_row = dst + size_t(y) * size_t(dw);
        if (detail::resample_rows(row.data(), r, row_w.data(), dw, ky, reinterpret_cast<uint8_t*>(out_row))) continue;
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < r.count; ++k) {
                const float wgt = row_w[r.at + size_t(k)];
                const float* q = &row[(size_t(r.first + k) * dw + x) * 4];
                for (int j = 0; j < 4; ++j) acc[j] += q[j] * wgt;
            }
            const float al = float(acc[3] / ky);
            if (al <= 0.5f) continue;
            auto ch = [&](int k) { return uint8_t(std::min(round_up_half(std::max(0.0, acc[k] / ky / al)), 255L)); };
            out_row[x] = rgba{ch(0), ch(1), ch(2), uint8_t(std::min(round_up_half(al), 255L))};
        }
    }
    return out;
}

// The same texel rectangle of the same pixels with the same tint, upright, at any size.
bool same_piece(const prescaled_key& a, const prescaled_key& b) {
    return a.img == b.img && a.sx == b.sx && a.sy == b.sy && a.sw == b.sw && a.sh == b.sh && a.tint == b.tint &&
           a.turn == 0 && b.turn == 0 && a.flip == 0 && b.flip == 0 && a.pivot_x == 0 && b.pivot_x == 0 &&
           a.pivot_y == 0 && b.pivot_y == 0;
}

// Takes a finished copy from its worker into the cache, within the frame's share of time for
// new pictures; false when it is not ready or the share is spent.
bool prescaling_take(decltype(draw_state::prescaling)::iterator job) {
    auto& s = ds();
    if (s.new_picture_us > new_picture_budget_us ||
        job->second.first.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    const auto t0 = std::chrono::steady_clock::now();
    const prescaled_key made = job->first;
    image img = job->second.first.get();
    s.prescaling.erase(job);
    prescaled_keep(s.prescaled_cache, made, detail::texture_from_image(img, false));
    s.new_picture_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    return true;
}

// What a scaled draw in the software renderer copies: an exact copy; or, in the game while
// the exact copy is being made, a stand-in (the nearest size made so far) copied at its own
// size, centred on the target; or nothing yet. Either is copied unscaled.
struct scaled_copy {
    const texture* tex = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    bool stand_in = false;
    bool not_yet = false;
};

// Software renderer: a copy of a texel rectangle resampled to its target size with its tint
// multiplied in, made once and kept while it is drawn. SDL's software copies are several
// times slower when they scale or modulate colour, so the per-frame copy does neither.
scaled_copy prescaled_texture(const sprite_frame& f, const SDL_Rect& src, int dw, int dh) {
    if (dw <= 0 || dh <= 0 || dw > 4096 || dh > 4096) return {};
    auto& s = ds();
    const uint8_t r = f.r, g = f.g, b = f.b, a = f.a;
    const SDL_BlendMode mode = f.mode;
    const int tint = (r << 16) | (g << 8) | b;
    const prescaled_key key{f.pixels, src.x, src.y, src.w, src.h, dw, dh, 0, 0, 0, 0, tint};
    const bool big = size_t(f.pixels->width()) * size_t(f.pixels->height()) >= prescale_ahead_pixels;
    auto it = s.prescaled_cache.find(key);
    bool white_stand_in = false;
    if (it == s.prescaled_cache.end()) {
        auto make = [src, tint, r, g, b](const image& pixels, int dw, int dh) {
            image img;
            if (dw == src.w && dh == src.h) {
                img = image(dw, dh);
                for (int y = 0; y < dh; ++y)
                    for (int x = 0; x < dw; ++x) img.set(x, y, pixels.at(src.x + x, src.y + y));
            } else {
                img = resample(pixels, src.x, src.y, src.w, src.h, dw, dh);
            }
            if (tint != 0xFFFFFF)
                for (rgba& p : img.pixels())
                    p = rgba{uint8_t(p.r * r / 255), uint8_t(p.g * g / 255), uint8_t(p.b * b / 255), p.a};
            return img;
        };
        auto on_worker = [&] {
            // The pixels stay put while it reads them: letting go of a sprite or replacing it
            // first waits for its copies being made.
            s.prescaling.emplace(key, std::pair{detail::worker_run([make, dw, dh, px = f.pixels] { return make(*px, dw, dh); }), s.frame_ms});
        };
        if (s.skip_unready && f.entry && !f.entry->scaled_once && big) {
            // A room's first frame would otherwise resample every big picture on it at once.
            auto job = std::find_if(s.prescaling.begin(), s.prescaling.end(),
                                    [&](const auto& kv) { return kv.first.img == f.pixels; });
            if (job == s.prescaling.end()) {
                on_worker();
                return {.not_yet = true};
            }
            job->second.second = s.frame_ms;
            if (!prescaling_take(job)) return {.not_yet = true};
            f.entry->scaled_once = true;
            // Made for the size it had when first drawn; a picture that has changed size since
            // shows from the next frame, at its own size.
            it = s.prescaled_cache.find(key);
            if (it == s.prescaled_cache.end()) return {.not_yet = true};
        } else if (s.skip_unready) {
            // A picture changing size (a card flying in or popping) would be resampled in every
            // frame. Each new size is made on a worker, one at a time for each piece, and until
            // it is ready the nearest size made so far stands in at its own size (an untinted
            // copy taking the tint as a colour mod when there is none in the tint). A piece's
            // first size is made here while the frame's share for new pictures lasts, else on
            // a worker, and so is every size of a big picture.
            auto job = std::find_if(s.prescaling.begin(), s.prescaling.end(),
                                    [&](const auto& kv) { return same_piece(kv.first, key); });
            if (job != s.prescaling.end() && prescaling_take(job)) {
                job = s.prescaling.end();
                it = s.prescaled_cache.find(key);
            }
            if (it == s.prescaled_cache.end()) {
                prescaled_key white = key;
                white.tint = 0xFFFFFF;
                auto near = s.prescaled_cache.end();
                long best = 0;
                for (auto i = s.prescaled_cache.begin(); i != s.prescaled_cache.end(); ++i) {
                    const bool same = same_piece(i->first, key), untinted = same_piece(i->first, white);
                    if (!same && !untinted) continue;
                    // Any copy in the tint before any untinted one.
                    const long d = std::labs(long(i->first.dw) - dw) + std::labs(long(i->first.dh) - dh) + (same ? 0 : 1L << 30);
                    if (near == s.prescaled_cache.end() || d < best) {
                        near = i;
                        best = d;
                    }
                }
                const bool here = near == s.prescaled_cache.end() && job == s.prescaling.end() && !big &&
                                  s.new_picture_us <= new_picture_budget_us;
                if (here) {
                    const auto t0 = std::chrono::steady_clock::now();
                    it = prescaled_keep(s.prescaled_cache, key, detail::texture_from_image(make(*f.pixels, dw, dh), false));
                    s.new_picture_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
                } else {
                    if (job == s.prescaling.end()) on_worker();
                    else job->second.second = s.frame_ms;
                    if (near == s.prescaled_cache.end()) return {.not_yet = true};
                    it = near;
                    white_stand_in = near->first.tint != tint;
                }
            }
        } else {
            it = prescaled_keep(s.prescaled_cache, key, detail::texture_from_image(make(*f.pixels, dw, dh), false));
        }
    }
    it->second.last_used = s.frame_ms;
    const texture* pt = it->second.tex.get();
    SDL_Texture* t = pt ? pt->tex : nullptr;
    if (!t) return {};
    if (white_stand_in) SDL_SetTextureColorMod(t, r, g, b);
    else SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, a);
    // A piece cut from a translucent sprite may itself be opaque; copy_unscaled then skips
    // the blending.
    SDL_SetTextureBlendMode(t, mode == SDL_BLENDMODE_NONE && !pt->opaque ? SDL_BLENDMODE_BLEND : mode);
    const bool exact = it->first == key;
    return {pt, SDL_Rect{0, 0, pt->w, pt->h}, !exact, false};
}

bool own_copy(const texture& t, const SDL_Rect& src, const SDL_Rect& dst) {
    if (!ds().software || !ds().own_blending || !t.tex) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    uint8_t cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(t.tex, &mode);
    SDL_GetTextureColorMod(t.tex, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(t.tex, &ca);
    return detail::own_copies(t, &src, &dst, 1, mode, cr, cg, cb, ca);
}

// Software renderer: textured quads that are upright rectangles landing texel for pixel
// (glyphs) drawn by own_copies, in their order. SDL would turn each such quad into a copy
// at the truncated corner and size and blend it with the vertex colour as colour and alpha
// mod; a batch with any other quad is left to SDL whole, so that the order holds.
bool own_quads(const texture& t, const std::vector<SDL_Vertex>& verts, size_t nquads, const detail::quad* quads, SDL_Color c) {
    if (!ds().software || !ds().own_blending || ds().mode != blend::normal || !t.tex) return false;
    static std::vector<SDL_Rect> src, dst;
    src.clear();
    dst.clear();
    auto whole = [](float v) { return v >= 0 && v < 1e6f && v == std::floor(v); };
    for (size_t i = 0; i < nquads; ++i) {
        const detail::quad& q = quads[i];
        const SDL_Vertex* v = &verts[i * 4];
        const SDL_FPoint a = v[0].position, b = v[1].position, d = v[2].position, e = v[3].position;
        if (a.y != b.y || b.x != d.x || d.y != e.y || e.x != a.x || d.x <= a.x || d.y <= a.y) return false;
        if (!whole(q.sx) || !whole(q.sy) || !whole(q.sw) || !whole(q.sh) || a.x < 0 || a.y < 0) return false;
        const SDL_Rect dr{int(a.x), int(a.y), int(d.x - a.x), int(d.y - a.y)};
        const SDL_Rect sr{int(q.sx), int(q.sy), int(q.sw), int(q.sh)};
        if (dr.w <= 0 || dr.h <= 0) return false;
        src.push_back(sr);
        dst.push_back(dr);
    }
    return detail::own_copies(t, src.data(), dst.data(), nquads, SDL_BLENDMODE_BLEND, c.r, c.g, c.b, c.a);
}

// An unscaled copy. In the software renderer our own blend does it where it can; otherwise
// a texture's opaque middle is copied without blending (several times faster) and only the
// rim around it is blended.
void copy_unscaled(const texture& t, const SDL_Rect& src, const SDL_Rect& dst) {
    if (ds().clear_pending && copy_covers_window(t, src, dst)) ds().clear_pending = false;
    clear_settle();
    if (own_copy(t, src, dst)) return;
    SDL_Renderer* r = detail::renderer();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    uint8_t alpha = 0;
    SDL_GetTextureBlendMode(t.tex, &mode);
    SDL_GetTextureAlphaMod(t.tex, &alpha);
    SDL_Rect mid;
    if (ds().software && mode == SDL_BLENDMODE_BLEND && alpha == 255 && t.opaque) {
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, t.tex, &src, &dst);
        SDL_SetTextureBlendMode(t.tex, mode);
        return;
    }
    if (!ds().software || mode != SDL_BLENDMODE_BLEND || alpha != 255 || t.solid.w <= 0 ||
        !SDL_IntersectRect(&t.solid, &src, &mid) || mid.w * mid.h * 2 < src.w * src.h) {
        SDL_RenderCopy(r, t.tex, &src, &dst);
        return;
    }
    const int dx = dst.x - src.x, dy = dst.y - src.y;
    auto piece = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        const SDL_Rect a{x, y, w, h}, b{x + dx, y + dy, w, h};
        SDL_RenderCopy(r, t.tex, &a, &b);
    };
    piece(src.x, src.y, src.w, mid.y - src.y);                                   // top
    piece(src.x, mid.y + mid.h, src.w, src.y + src.h - mid.y - mid.h);           // bottom
    piece(src.x, mid.y, mid.x - src.x, mid.h);                                   // left
    piece(mid.x + mid.w, mid.y, src.x + src.w - mid.x - mid.w, mid.h);           // right
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
    piece(mid.x, mid.y, mid.w, mid.h);
    SDL_SetTextureBlendMode(t.tex, mode);
}

// Software renderer: a turned (or flipped) copy resampled once on the CPU at half-degree
// steps and then copied upright, instead of SDL turning it through temporary surfaces on
// every draw. A card swaying through a few degrees settles into a handful of pictures.
bool turned_copy(const sprite_frame& f, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint pivot,
                 double degrees, int flip) {
    const int dw = int(std::lround(dst.w)), dh = int(std::lround(dst.h));
    if (dw <= 0 || dh <= 0 || dw > 2048 || dh > 2048) return false;
    const int turn = int(std::lround(std::remainder(degrees, 360.0) * 2));
    const int px = int(std::lround(pivot.x)), py = int(std::lround(pivot.y));
    const double th = turn * 0.5 * deg2rad, cs = std::cos(th), sn = std::sin(th);
    // Where the corners land around the pivot (counter-clockwise on screen).
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    for (const auto& [qx, qy] : {std::pair{0, 0}, std::pair{dw, 0}, std::pair{dw, dh}, std::pair{0, dh}}) {
        const double lx = qx - px, ly = qy - py;
        const double rx = cs * lx + sn * ly, ry = -sn * lx + cs * ly;
        minx = std::min(minx, rx);
        maxx = std::max(maxx, rx);
        miny = std::min(miny, ry);
        maxy = std::max(maxy, ry);
    }
    const int ox = int(std::floor(minx)), oy = int(std::floor(miny));
    const int ow = int(std::ceil(maxx)) - ox, oh = int(std::ceil(maxy)) - oy;
    auto& s = ds();
    const prescaled_key key{f.pixels, src.x, src.y, src.w, src.h, dw, dh, turn, px, py, flip};
    auto it = s.prescaled_cache.find(key);
    if (it == s.prescaled_cache.end()) {
        image out(ow, oh);
        const image& in = *f.pixels;
        const double kx = double(src.w) / dw, ky = double(src.h) / dh;
        auto texel = [&](int x, int y) {
            x = std::clamp(x, src.x, src.x + src.w - 1);
            y = std::clamp(y, src.y, src.y + src.h - 1);
            return in.at(x, y);
        };
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) {
                const double dx = x + ox + 0.5, dy = y + oy + 0.5;
                const double qx = px + cs * dx - sn * dy, qy = py + sn * dx + cs * dy;
                if (qx < 0 || qy < 0 || qx >= dw || qy >= dh) continue;
                const double u = src.x + ((flip & SDL_FLIP_HORIZONTAL) ? dw - qx : qx) * kx - 0.5;
                const double v = src.y + ((flip & SDL_FLIP_VERTICAL) ? dh - qy : qy) * ky - 0.5;
                const int u0 = int(std::floor(u)), v0 = int(std::floor(v));
                const double fu = u - u0, fv = v - v0;
                double acc[4] = {0, 0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const rgba p = texel(u0 + (k & 1), v0 + (k >> 1));
                    const double wgt = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv) * p.a;
                    acc[0] += p.r * wgt;
                    acc[1] += p.g * wgt;
                    acc[2] += p.b * wgt;
                    acc[3] += wgt;
                }
                if (acc[3] < 0.5) continue;
                auto ch = [&](int k) { return uint8_t(std::min(round_up_half(std::max(0.0, acc[k] / acc[3])), 255L)); };
                out.set(x, y, rgba{ch(0), ch(1), ch(2), uint8_t(std::min(round_up_half(acc[3]), 255L))});
            }
        it = prescaled_keep(s.prescaled_cache, key, detail::texture_from_image(out, false));
    }
    it->second.last_used = s.frame_ms;
    const texture* t = it->second.tex.get();
    if (!t || !t->tex) return false;
    SDL_SetTextureColorMod(t->tex, f.r, f.g, f.b);
    SDL_SetTextureAlphaMod(t->tex, f.a);
    SDL_SetTextureBlendMode(t->tex, f.mode == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : f.mode);
    const int at_x = int(std::lround(dst.x + pivot.x)) + ox, at_y = int(std::lround(dst.y + pivot.y)) + oy;
    copy_unscaled(*t, SDL_Rect{0, 0, ow, oh}, SDL_Rect{at_x, at_y, ow, oh});
    return true;
}

// The largest fully opaque rectangle around the centre, for copy_unscaled.
SDL_Rect opaque_middle(const image& img) {
    const int w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    if (w * h < 1024 || h > 2048 || img.at(cx, cy).a != 255) return {0, 0, 0, 0};
    const size_t hn = static_cast<size_t>(h);
    std::vector<int> L(hn), R(hn);
    for (int y = 0; y < h; ++y) {
        int l = cx, r = cx;
        if (img.at(cx, y).a == 255) {
            while (l > 0 && img.at(l - 1, y).a == 255) --l;
            while (r < w && img.at(r, y).a == 255) ++r;
        }
        L[size_t(y)] = l;
        R[size_t(y)] = r;
    }
    int top = cy, bottom = cy;
    while (top > 0 && R[size_t(top - 1)] > L[size_t(top - 1)]) --top;
    while (bottom + 1 < h && R[size_t(bottom + 1)] > L[size_t(bottom + 1)]) ++bottom;
    // Running bounds from the centre row outwards, then the best pair of top and bottom.
    std::vector<int> lt(hn), rt(hn), lb(hn), rb(hn);
    for (int y = cy, l = 0, r = w; y >= top; --y) {
        l = std::max(l, L[size_t(y)]);
        r = std::min(r, R[size_t(y)]);
        lt[size_t(y)] = l;
        rt[size_t(y)] = r;
    }
    for (int y = cy, l = 0, r = w; y <= bottom; ++y) {
        l = std::max(l, L[size_t(y)]);
        r = std::min(r, R[size_t(y)]);
        lb[size_t(y)] = l;
        rb[size_t(y)] = r;
    }
    SDL_Rect best{0, 0, 0, 0};
    long best_area = 0;
    for (int t = top; t <= cy; ++t)
        for (int b = cy; b <= bottom; ++b) {
            const int l = std::max(lt[size_t(t)], lb[size_t(b)]), r = std::min(rt[size_t(t)], rb[size_t(b)]);
            const long area = long(r - l) * (b - t + 1);
            if (r > l && area > best_area) {
                best_area = area;
                best = {l, t, r - l, b - t + 1};
            }
        }
    return best;
}

// Draws a texel rectangle onto a local rectangle (before the world matrix), turned by
// `angle` about the local point (ox, oy) which lands on (x, y).
void blit(const sprite_frame& f, double sx, double sy, double sw, double sh, double x, double y,
          double ox, double oy, double w, double h, double angle) {
    const affine m = full_transform();
    const similarity sim = classify(m);
    if (sim.ok) {
        const double total = angle + sim.angle;
        const vec2 at = m.apply(x, y);
        const double k = sim.scale;
        // Negative sizes flip; SDL flips inside the destination rectangle, so measure the
        // pivot from the rectangle's left and top edges.
        const double dw = std::abs(w) * k, dh = std::abs(h) * k;
        const double ex = w >= 0 ? ox : ox - w;
        const double ey = h >= 0 ? oy : oy - h;
        const SDL_FRect dst{float(at.x - ex * k), float(at.y - ey * k), float(dw), float(dh)};
        const SDL_Rect src{int(sx), int(sy), int(sw), int(sh)};
        const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        const double wrapped = std::remainder(total, 360.0);
        if (flip == 0 && std::abs(wrapped) < 1e-4) {
            // Edges rounded rather than sizes, so pieces laid side by side (nine-slices) meet
            // without a gap or an overlap.
            const int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
            const int iw = int(std::lround(dst.x + dst.w)) - x0, ih = int(std::lround(dst.y + dst.h)) - y0;
            if (iw <= 0 || ih <= 0) return;
            const SDL_Rect at_px{x0, y0, iw, ih};
            const bool tinted = (f.r & f.g & f.b) != 255;
            scaled_copy scaled;
            if (ds().software && f.pixels && (iw != src.w || ih != src.h || tinted))
                scaled = prescaled_texture(f, src, iw, ih);
            if (scaled.not_yet) return;
            if (scaled.tex && scaled.stand_in) {
                const SDL_Rect& c = scaled.src;
                copy_unscaled(*scaled.tex, c, SDL_Rect{x0 + (iw - c.w) / 2, y0 + (ih - c.h) / 2, c.w, c.h});
            } else if (scaled.tex) {
                copy_unscaled(*scaled.tex, SDL_Rect{0, 0, iw, ih}, at_px);
            } else if (const texture* t = full_texture(f); !t || !t->tex) {
                return;
            } else if (ds().software && iw == src.w && ih == src.h) {
                copy_unscaled(*t, src, at_px);
            } else {
                clear_settle();
                SDL_RenderCopyF(detail::renderer(), t->tex, &src, &dst);
            }
        } else {
            const SDL_FPoint centre{float(ex * k), float(ey * k)};
            if (!(ds().software && f.pixels && turned_copy(f, src, dst, centre, total, flip))) {
                SDL_Texture* t = full_sdl_texture(f);
                if (!t) return;
                clear_settle();
                SDL_RenderCopyExF(detail::renderer(), t, &src, &dst, -total, &centre, SDL_RendererFlip(flip));
            }
        }
        return;
    }
    const affine local = affine{1, 0, 0, 1, x, y} * rotation(angle);
    const vec2 corners[4] = {{float(-ox), float(-oy)}, {float(w - ox), float(-oy)},
                             {float(w - ox), float(h - oy)}, {float(-ox), float(h - oy)}};
    SDL_Texture* t = full_sdl_texture(f, true);
    if (!t) return;
    geometry_quad(t, f.w, f.h, m * local, sx, sy, sw, sh, corners, SDL_Color{255, 255, 255, 255});
}

// Fills triangles (window-space points already) in one colour or per-vertex colours.
void submit_triangles(const std::vector<vec2>& pts, const std::vector<SDL_Color>& cols) {
    auto& s = ds();
    if (!detail::renderer() || pts.size() < 3) return;
    s.verts.clear();
    s.verts.reserve(pts.size());
    for (size_t i = 0; i < pts.size() - pts.size() % 3; ++i)
        s.verts.push_back({{pts[i].x, pts[i].y}, cols.size() == 1 ? cols[0] : cols[i], {0, 0}});
    SDL_SetRenderDrawBlendMode(detail::renderer(), sdl_blend());
    clear_settle();
    geometry_submit(nullptr, s.verts.data(), int(s.verts.size()), nullptr, 0);
}

// Room-space triangles through the full transform.
void fill_triangles_room(const std::vector<vec2>& room_pts, color c, double alpha) {
    const affine m = full_transform();
    std::vector<vec2> w;
    w.reserve(room_pts.size());
    for (const vec2& p : room_pts) w.push_back(m.apply(p.x, p.y));
    submit_triangles(w, {sdl_color(c, alpha)});
}

void push_quad(std::vector<vec2>& out, vec2 a, vec2 b, vec2 c, vec2 d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

// An axis-aligned rectangle: SDL_RenderFillRect when the transform keeps it one.
void fill_rect_room(double x1, double y1, double x2, double y2, color c, double alpha) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const affine m = full_transform();
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && detail::renderer()) {
        const vec2 p = m.apply(x1, y1), q = m.apply(x2, y2);
        const SDL_FRect r{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
        const SDL_Color sc = sdl_color(c, alpha);
        const bool opaque = sc.a == 255 && ds().mode == blend::normal;
        if (ds().mode == blend::normal && ds().software && ds().own_blending &&
            detail::own_fill_rect(r, sc.r, sc.g, sc.b, sc.a))
            return;
        SDL_SetRenderDrawBlendMode(detail::renderer(), opaque ? SDL_BLENDMODE_NONE : sdl_blend());
        SDL_SetRenderDrawColor(detail::renderer(), sc.r, sc.g, sc.b, sc.a);
        clear_settle();
        SDL_RenderFillRectF(detail::renderer(), &r);
        return;
    }
    std::vector<vec2> t;
    push_quad(t, {float(x1), float(y1)}, {float(x2), float(y1)}, {float(x2), float(y2)}, {float(x1), float(y2)});
    fill_triangles_room(t, c, alpha);
}

// Outlines at least one window pixel wide, or the software renderer drops pixels of them.
double hairline() {
    const double k = ds().map.scale * std::hypot(ds().world.a, ds().world.b);
    return std::max(1.0, k > 0 ? 1.25 / k : 1.0);
}

int circle_segments(double r) {
    const double px = r * ds().map.scale * std::hypot(ds().world.a, ds().world.b);
    return std::clamp(int(px * 0.8), 12, 128);
}

bool software_renderer() {
    SDL_RendererInfo info;
    return detail::renderer() && SDL_GetRendererInfo(detail::renderer(), &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// ---- textures (engine-internal) -------------------------------------------------------------

namespace detail {

int geometry_largest_call_take() { return std::exchange(largest_geometry_call, 0); }

texture_ref texture_from_image(const image& img, bool linear_filter) {
    auto t = std::make_shared<texture>();
    t->w = img.width();
    t->h = img.height();
    if (!renderer() || img.empty()) return t;
    // Streaming in the software renderer, where locking hands out the texture's own pixels
    // for own_copy to read; the GPU renderers keep theirs on the card.
    const bool software = software_renderer();
    // The software renderer's own format (its blits and own_copy read it); the GPU renderers
    // take the image's byte order as it is.
    t->tex = SDL_CreateTexture(renderer(), software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                               software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, t->w, t->h);
    if (!t->tex) {
        log_line(std::string("draw: cannot make a texture: ") + SDL_GetError());
        return t;
    }
    texture_update(t, 0, 0, img);
    t->opaque = std::all_of(img.pixels().begin(), img.pixels().end(), [](const rgba& p) { return p.a == 255; });
    if (!t->opaque && software) t->solid = opaque_middle(img);
    SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
    // The software renderer filters linearly through temporary surfaces on every scaled copy,
    // many times slower than its direct nearest-pixel path; it only runs headless.
    SDL_SetTextureScaleMode(t->tex, linear_filter && !software ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ds().all_textures.push_back(t);
    return t;
}

void texture_update(const texture_ref& tex, int x, int y, const image& pixels) {
    if (!tex || !tex->tex || pixels.empty()) return;
    // Clip the region to the texture.
    const int x1 = std::max(0, x), y1 = std::max(0, y);
    const int x2 = std::min(tex->w, x + pixels.width()), y2 = std::min(tex->h, y + pixels.height());
    if (x2 <= x1 || y2 <= y1) return;
    const SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    const rgba* from = pixels.pixels().data() + size_t(y1 - y) * size_t(pixels.width()) + size_t(x1 - x);
    Uint32 format = 0;
    int access = 0;
    SDL_QueryTexture(tex->tex, &format, &access, nullptr, nullptr);
    if (format == SDL_PIXELFORMAT_RGBA32) {
        // The image's own byte order: SDL takes the rows as they are.
        SDL_UpdateTexture(tex->tex, &r, from, pixels.width() * 4);
        return;
    }
    // The software renderer's textures are its surfaces' own pixels: written in place.
    void* out = nullptr;
    int pitch = 0;
    if (access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(tex->tex, &r, &out, &pitch) != 0) return;
    for (int row = 0; row < r.h; ++row) {
        const rgba* in = from + size_t(row) * size_t(pixels.width());
        uint32_t* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + size_t(row) * size_t(pitch));
        for (int i = 0; i < r.w; ++i)
            line[i] = (uint32_t(in[i].a) << 24) | (uint32_t(in[i].r) << 16) | (uint32_t(in[i].g) << 8) | uint32_t(in[i].b);
    }
    SDL_UnlockTexture(tex->tex);
}

bool software_rendering() { return ds().software; }

void set_own_blending(bool on) { ds().own_blending = on; }

void set_skip_unready_pictures(bool on) { ds().skip_unready = on; }

bool texture_valid(const texture_ref& tex) { return tex && tex->tex; }

int texture_width(const texture_ref& tex) { return tex ? tex->w : 0; }
int texture_height(const texture_ref& tex) { return tex ? tex->h : 0; }

namespace {
// The vertices of the quads under the current transform, each quad in its own colour.
template <class ColorOf>
void quads_vertices(const texture& tex, const std::vector<quad>& quads, ColorOf color_of) {
    auto& s = ds();
    const affine m = full_transform();
    const float iw = 1.0f / float(tex.w), ih = 1.0f / float(tex.h);
    s.verts.clear();
    s.indices.clear();
    s.verts.reserve(quads.size() * 4);
    s.indices.reserve(quads.size() * 6);
    for (size_t i = 0; i < quads.size(); ++i) {
        const quad& q = quads[i];
        const SDL_Color c = color_of(i);
        const int base = int(s.verts.size());
        const float u1 = q.sx * iw, v1 = q.sy * ih, u2 = (q.sx + q.sw) * iw, v2 = (q.sy + q.sh) * ih;
        const SDL_FPoint uv[4] = {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}};
        for (int k = 0; k < 4; ++k) {
            const vec2 p = m.apply(q.dst[k].x, q.dst[k].y);
            s.verts.push_back({{p.x, p.y}, c, uv[k]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) s.indices.push_back(base + k);
    }
}

void quads_render(const texture& tex) {
    auto& s = ds();
    SDL_SetTextureColorMod(tex.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.tex, 255);
    SDL_SetTextureBlendMode(tex.tex, sdl_blend());
    geometry_render(tex.tex, s.verts.data(), int(s.verts.size()), s.indices.data(), int(s.indices.size()));
}
}  // namespace

void draw_quads(const texture_ref& tex, const std::vector<quad>& quads, color tint, double alpha) {
    if (!tex || !tex->tex || quads.empty() || !renderer() || alpha <= 0) return;
    const SDL_Color c = sdl_color(tint, alpha);
    quads_vertices(*tex, quads, [c](size_t) { return c; });
    if (own_quads(*tex, ds().verts, quads.size(), quads.data(), c)) return;
    quads_render(*tex);
}

void draw_quads_rgba(const texture_ref& tex, const std::vector<quad>& quads, const std::vector<rgba>& colors) {
    if (!tex || !tex->tex || quads.empty() || !renderer() || colors.size() != quads.size()) return;
    quads_vertices(*tex, quads, [&colors](size_t i) {
        return SDL_Color{colors[i].r, colors[i].g, colors[i].b, colors[i].a};
    });
    quads_render(*tex);
}

void draw_triangles(const std::vector<vec2>& points, color c, double alpha) {
    if (alpha <= 0) return;
    fill_triangles_room(points, c, alpha);
}

void draw_shutdown() {
    auto& s = ds();
    // SDL frees every texture with the renderer; clear ours first so that references still
    // held elsewhere turn into harmless empty textures instead of dangling ones.
    for (auto& w : s.all_textures)
        if (auto t = w.lock()) {
            if (t->tex) SDL_DestroyTexture(t->tex);
            t->tex = nullptr;
        }
    s.all_textures.clear();
    s.prescaled_cache.clear();
    prescaling_drop_if([](const auto&) { return true; });
    s.prescaled_bytes = 0;
    s.plain_middles.clear();
    for (auto& [name, e] : s.sprites) {
        for (const auto& t : e.textures)
            if (t) e.bytes -= size_t(t->w) * size_t(t->h) * 4;
        for (const auto& t : e.masks)
            if (t) e.bytes -= size_t(t->w) * size_t(t->h) * 4;
        std::fill(e.textures.begin(), e.textures.end(), nullptr);
        std::fill(e.masks.begin(), e.masks.end(), nullptr);
    }
    s.sprite_bytes = 0;
    for (auto& [name, e] : s.sprites) s.sprite_bytes += e.bytes;
    draw_reset_state();
}

const screen_map& screen_mapping() { return ds().map; }

void update_screen_mapping() {
    auto& s = ds();
    screen_map m;
    if (renderer()) SDL_GetRendererOutputSize(renderer(), &m.out_w, &m.out_h);
    if (window()) SDL_GetWindowSize(window(), &m.win_w, &m.win_h);
    if (m.out_w <= 0 || m.out_h <= 0) {
        m.out_w = ROOM_WIDTH;
        m.out_h = ROOM_HEIGHT;
    }
    m.scale = std::min(double(m.out_w) / ROOM_WIDTH, double(m.out_h) / ROOM_HEIGHT);
    // Whole pixels for the offset keep the letterbox edges crisp.
    m.off_x = std::floor((m.out_w - ROOM_WIDTH * m.scale) / 2);
    m.off_y = std::floor((m.out_h - ROOM_HEIGHT * m.scale) / 2);
    s.map = m;
    refresh_to_window();
}

void draw_begin_frame(uint32_t background) {
    SDL_Renderer* r = renderer();
    if (!r) return;
    update_screen_mapping();
    const auto& m = ds().map;
    auto& s = ds();
    ++s.frame_no;
    SDL_RendererInfo info;
    s.software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    s.frame_ms = int64_t(SDL_GetTicks64());
    s.new_picture_us = 0;
    if (s.frame_no % 60 == 0) {
        std::erase_if(s.prescaled_cache, [&](const auto& kv) {
            const bool old = kv.second.last_used < s.frame_ms - prescaled_keep_ms;
            if (old) s.prescaled_bytes -= kv.second.bytes;
            return old;
        });
        std::erase_if(s.all_textures, [](const std::weak_ptr<texture>& w) { return w.expired(); });
        // Copies made for a size no longer drawn (a picture that kept changing size).
        std::erase_if(s.prescaling, [&](const auto& kv) {
            return kv.second.second < s.frame_ms - prescaled_keep_ms &&
                   kv.second.first.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }
    sprites_trim();
    const SDL_Rect room{int(m.off_x), int(m.off_y), int(std::lround(ROOM_WIDTH * m.scale)),
                        int(std::lround(ROOM_HEIGHT * m.scale))};
    // Clear to the background, then black bars where the window's shape leaves them; plain
    // copies without blending, the cheapest fill there is.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, uint8_t(color_get_red(background)), uint8_t(color_get_green(background)),
                           uint8_t(color_get_blue(background)), 255);
    s.clear_pending = false;
    const bool no_bars = room.x == 0 && room.y == 0 && room.w == m.out_w && room.h == m.out_h;
    if (s.software && s.own_blending && no_bars) {
        s.clear_pending = true;
        s.clear_rgb[0] = uint8_t(color_get_red(background));
        s.clear_rgb[1] = uint8_t(color_get_green(background));
        s.clear_rgb[2] = uint8_t(color_get_blue(background));
    } else {
        SDL_RenderClear(r);
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    const SDL_Rect bars[4] = {{0, 0, m.out_w, room.y},
                              {0, room.y + room.h, m.out_w, m.out_h - room.y - room.h},
                              {0, 0, room.x, m.out_h},
                              {room.x + room.w, 0, m.out_w - room.x - room.w, m.out_h}};
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(r, &b);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, &room);
    // A frame starts with a clean matrix: a draw that forgot its pop cannot spoil the next.
    s.world = affine{};
    s.stack.clear();
    s.mode = blend::normal;
    s.solid = false;
    refresh_to_window();
}

void draw_end_frame() {
    clear_settle();   // a frame that drew nothing
    if (renderer()) SDL_RenderSetClipRect(renderer(), nullptr);
}

void frame_clear_settle() { clear_settle(); }

void draw_reset_state() {
    auto& s = ds();
    s.col = c_white;
    s.alpha = 1;
    s.mode = blend::normal;
    s.solid = false;
    s.solid_col = c_black;
    s.world = affine{};
    s.stack.clear();
    s.view_x = s.view_y = 0;
    refresh_to_window();
}

image read_screen() {
    SDL_Renderer* r = renderer();
    if (!r) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    if (w <= 0 || h <= 0) return {};
    image img(w, h);
    clear_settle();
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels().data(), w * 4) != 0) {
        log_line(std::string("screenshot: cannot read the screen: ") + SDL_GetError());
        return {};
    }
    for (rgba& p : img.pixels()) p.a = 255;
    return img;
}

}  // namespace detail

// ---- colours and state ------------------------------------------------------------------------

color merge_color(color a, color b, double amount) {
    const double t = std::clamp(amount, 0.0, 1.0);
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return make_color_rgb(mix(color_get_red(a), color_get_red(b)), mix(color_get_green(a), color_get_green(b)),
                          mix(color_get_blue(a), color_get_blue(b)));
}

void draw_set_color(color c) { ds().col = c; }
color draw_get_color() { return ds().col; }
void draw_set_alpha(double a) { ds().alpha = std::clamp(a, 0.0, 1.0); }
double draw_get_alpha() { return ds().alpha; }
void gpu_set_blendmode(blend b) { ds().mode = b; }
blend gpu_get_blendmode() { return ds().mode; }
void draw_set_solid(bool on, color c) {
    ds().solid = on;
    ds().solid_col = c;
}

void matrix_push() { ds().stack.push_back(ds().world); }
void matrix_pop() {
    auto& s = ds();
    if (s.stack.empty()) {
        s.world = affine{};
        return;
    }
    s.world = s.stack.back();
    s.stack.pop_back();
}
void matrix_translate(double dx, double dy) { ds().world = ds().world * affine{1, 0, 0, 1, dx, dy}; }
void matrix_rotate(double degrees) { ds().world = ds().world * rotation(degrees); }
void matrix_scale(double sx, double sy) { ds().world = ds().world * affine{sx, 0, 0, sy, 0, 0}; }
void matrix_identity() { ds().world = affine{}; }
void matrix_apply(double x, double y, double& ox, double& oy) {
    const affine& m = ds().world;
    ox = m.a * x + m.c * y + m.tx;
    oy = m.b * x + m.d * y + m.ty;
}

void view_set_position(double x, double y) {
    ds().view_x = x;
    ds().view_y = y;
    refresh_to_window();
}
double view_x() { return ds().view_x; }
double view_y() { return ds().view_y; }

// ---- sprite registry --------------------------------------------------------------------------

void sprite_add(const std::string& name, sprite_def def) {
    sprite_entry e;
    def.frames = std::max(1, def.frames);
    def.width = std::max(1, def.width);
    def.height = std::max(1, def.height);
    e.painted.resize(size_t(def.frames));
    e.textures.resize(size_t(def.frames));
    e.masks.resize(size_t(def.frames));
    e.mask_painted.resize(size_t(def.frames));
    e.opaque.assign(size_t(def.frames), -1);
    ds().prescaled_cache.clear();  // it may point at the pixels being replaced
    prescaling_drop_if([](const auto&) { return true; });
    ds().prescaled_bytes = 0;
    ds().plain_middles.clear();
    e.def = std::move(def);
    if (auto old = ds().sprites.find(name); old != ds().sprites.end()) ds().sprite_bytes -= old->second.bytes;
    ds().sprites[name] = std::move(e);
    ds().reported_missing.erase(name);
}

bool sprite_exists(std::string_view name) { return lookup_sprite(name) != nullptr; }
int sprite_get_width(std::string_view name) {
    const sprite_entry* e = find_sprite(name);
    return e ? e->def.width : 0;
}
int sprite_get_height(std::string_view name) {
    const sprite_entry* e = find_sprite(name);
    return e ? e->def.height : 0;
}
int sprite_get_number(std::string_view name) {
    const sprite_entry* e = find_sprite(name);
    return e ? e->def.frames : 0;
}
double sprite_get_xoffset(std::string_view name) {
    const sprite_entry* e = find_sprite(name);
    return e ? e->def.xorigin : 0;
}
double sprite_get_yoffset(std::string_view name) {
    const sprite_entry* e = find_sprite(name);
    return e ? e->def.yorigin : 0;
}
const image* sprite_image(std::string_view name, int frame) {
    sprite_entry* e = find_sprite(name);
    if (!e) return nullptr;
    e->last_used = ds().frame_ms;
    return &painted_frame(*e, frame_of(*e, frame));
}

void sprite_prepare(std::string_view name) {
    sprite_entry* e = find_sprite(name);
    if (!e || e->pending.valid() || !e->def.paint) return;
    if (std::all_of(e->painted.begin(), e->painted.end(), [](const auto& p) { return p.has_value(); })) return;
    paint_ahead(*e);
}

// ---- sprites ------------------------------------------------------------------------------------

void draw_sprite(std::string_view spr, int frame, double x, double y) {
    draw_sprite_ext(spr, frame, x, y, 1, 1, 0, c_white, ds().alpha);
}

void draw_sprite_ext(std::string_view spr, int frame, double x, double y, double xscale, double yscale,
                     double angle, color tint, double alpha) {
    const sprite_frame f = prepare(spr, frame, tint, alpha);
    if (!f || xscale == 0 || yscale == 0) return;
    const auto& d = f.entry->def;
    blit(f, 0, 0, f.w, f.h, x, y, d.xorigin * xscale, d.yorigin * yscale, f.w * xscale, f.h * yscale, angle);
}

namespace {

// Software renderer: a nine-slice middle of one opaque colour (most panels) stretched upright
// is a fill of that colour, tinted and faded as the copy would be, landing on the pixels the
// copy would cover; filling skips resampling the middle and reading it back.
bool fill_plain_middle(const sprite_frame& f, double sx, double sy, double sw, double sh, const affine& m,
                       double k, double x, double y, double w, double h) {
    auto& s = ds();
    if (!s.software || !s.own_blending || s.solid || s.mode != blend::normal || !f.pixels) return false;
    const image& img = *f.pixels;
    const int x1 = int(sx), y1 = int(sy), x2 = int(sx + sw), y2 = int(sy + sh);
    if (x1 != sx || y1 != sy || x2 != sx + sw || y2 != sy + sh || x1 < 0 || y1 < 0 || x2 > img.width() || y2 > img.height())
        return false;
    const rgba c = img.at(x1, y1);
    // Whether the middle is plain is looked at once per picture (pictures are fixed).
    auto [known, added] = s.plain_middles.try_emplace(&img, false);
    if (added) {
        bool plain = c.a == 255;
        for (int v = y1; plain && v < y2; ++v)
            for (int u = x1; plain && u < x2; ++u) {
                const rgba p = img.at(u, v);
                plain = p.r == c.r && p.g == c.g && p.b == c.b && p.a == 255;
            }
        known->second = plain;
    }
    if (!known->second) return false;
    // The rectangle blit would copy to: edges rounded, as there.
    const vec2 at = m.apply(x, y);
    const SDL_FRect dst{float(at.x), float(at.y), float(w * k), float(h * k)};
    const int px0 = int(std::lround(dst.x)), py0 = int(std::lround(dst.y));
    const int iw = int(std::lround(dst.x + dst.w)) - px0, ih = int(std::lround(dst.y + dst.h)) - py0;
    if (iw <= 0 || ih <= 0) return true;
    const uint8_t r = f.r, g = f.g, b = f.b, a = f.a;
    const SDL_FRect box{float(px0), float(py0), float(iw), float(ih)};
    const uint8_t cr = uint8_t(c.r * r / 255), cg = uint8_t(c.g * g / 255), cb = uint8_t(c.b * b / 255);
    return detail::own_fill_rect(box, cr, cg, cb, a);
}

}  // namespace

void draw_sprite_stretched_ext(std::string_view spr, int frame, double x, double y, double w, double h,
                               color tint, double alpha) {
    const sprite_frame f = prepare(spr, frame, tint, alpha);
    if (!f || w == 0 || h == 0) return;
    const nine_slice& sl = f.entry->def.slice;
    if (!sl.enabled()) {
        // One plain colour stretched (a fade, a dimmed backdrop): a fill, as a plain middle
        // is, rather than a copy of the size of the screen made and blended.
        const affine m = full_transform();
        const similarity sim = classify(m);
        if (w > 0 && h > 0 && sim.ok && std::abs(std::remainder(sim.angle, 360.0)) < 1e-4 &&
            fill_plain_middle(f, 0, 0, f.w, f.h, m, sim.scale, x, y, w, h))
            return;
        blit(f, 0, 0, f.w, f.h, x, y, 0, 0, w, h, 0);
        return;
    }
    // Borders keep their size; when the target is smaller than both borders they shrink
    // together so that the middle never turns inside out.
    const double aw = std::abs(w), ah = std::abs(h);
    const double kx = std::min(1.0, aw / std::max(1, sl.left + sl.right));
    const double ky = std::min(1.0, ah / std::max(1, sl.top + sl.bottom));
    const double sx[4] = {0, double(sl.left), double(f.w - sl.right), double(f.w)};
    const double sy[4] = {0, double(sl.top), double(f.h - sl.bottom), double(f.h)};
    const double dx[4] = {0, sl.left * kx, aw - sl.right * kx, aw};
    const double dy[4] = {0, sl.top * ky, ah - sl.bottom * ky, ah};
    const double fx = w < 0 ? -1 : 1, fy = h < 0 ? -1 : 1;
    const affine m = full_transform();
    const similarity sim = classify(m);
    if (sim.ok && std::abs(std::remainder(sim.angle, 360.0)) < 1e-4) {
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
                const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
                if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
                if (i == 1 && j == 1 && w > 0 && h > 0 && fill_plain_middle(f, sx[1], sy[1], sw, sh, m, sim.scale, x + dx[1], y + dy[1], dw, dh))
                    continue;
                blit(f, sx[i], sy[j], sw, sh, x + fx * dx[i], y + fy * dy[j], 0, 0, fx * dw, fy * dh, 0);
            }
        return;
    }
    // Turned or sheared: one mesh whose pieces share their corner vertices, so no seam can
    // open between them.
    auto& s = ds();
    const SDL_Color white{255, 255, 255, 255};
    s.verts.clear();
    s.indices.clear();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const vec2 p = m.apply(x + fx * dx[i], y + fy * dy[j]);
            s.verts.push_back({{p.x, p.y}, white, {float(sx[i] / f.w), float(sy[j] / f.h)}});
        }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j] || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
            const int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
            for (int k : {a, b, c, a, c, d}) s.indices.push_back(k);
        }
    SDL_Texture* t = full_sdl_texture(f, true);
    if (!t) return;
    geometry_render(t, s.verts.data(), int(s.verts.size()), s.indices.data(), int(s.indices.size()));
}

void draw_sprite_part_ext(std::string_view spr, int frame, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, color tint, double alpha) {
    const sprite_frame f = prepare(spr, frame, tint, alpha);
    if (!f) return;
    // Only the part inside the frame; a part hanging over the edge draws what exists.
    const double l = std::clamp(left, 0.0, double(f.w)), t = std::clamp(top, 0.0, double(f.h));
    const double r = std::clamp(left + w, 0.0, double(f.w)), b = std::clamp(top + h, 0.0, double(f.h));
    if (r <= l || b <= t || xscale == 0 || yscale == 0) return;
    blit(f, l, t, r - l, b - t, x + (l - left) * xscale, y + (t - top) * yscale, 0, 0, (r - l) * xscale,
         (b - t) * yscale, 0);
}

// ---- shapes -------------------------------------------------------------------------------------

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    const auto& s = ds();
    if (!outline) return fill_rect_room(x1, y1, x2, y2, s.col, s.alpha);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    fill_rect_room(x1, y1, x2, y1 + 1, s.col, s.alpha);
    fill_rect_room(x1, y2 - 1, x2, y2, s.col, s.alpha);
    fill_rect_room(x1, y1 + 1, x1 + 1, y2 - 1, s.col, s.alpha);
    fill_rect_room(x2 - 1, y1 + 1, x2, y2 - 1, s.col, s.alpha);
}

void draw_rectangle_color(double x1, double y1, double x2, double y2, color c1, color c2, color c3,
                          color c4, bool outline) {
    if (outline) {
        // Each edge in the colour of its first corner's side: rare, and nothing needs more.
        const color keep = ds().col;
        draw_set_color(c1);
        draw_rectangle(x1, y1, x2, y2, true);
        draw_set_color(keep);
        return;
    }
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    const affine m = full_transform();
    const double a = ds().alpha;
    const std::vector<vec2> pts = {m.apply(x1, y1), m.apply(x2, y1), m.apply(x2, y2),
                                   m.apply(x1, y1), m.apply(x2, y2), m.apply(x1, y2)};
    const SDL_Color k1 = sdl_color(c1, a), k2 = sdl_color(c2, a), k3 = sdl_color(c3, a), k4 = sdl_color(c4, a);
    submit_triangles(pts, {k1, k2, k3, k1, k3, k4});
}

void draw_roundrect_ext(double x1, double y1, double x2, double y2, double radius, bool outline) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const double r = std::clamp(radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
    if (r <= 0) return draw_rectangle(x1, y1, x2, y2, outline);
    const int seg = std::max(3, circle_segments(r) / 4);
    // The outline as a closed path of corner arcs.
    std::vector<vec2> path;
    const double cx[4] = {x2 - r, x1 + r, x1 + r, x2 - r}, cy[4] = {y1 + r, y1 + r, y2 - r, y2 - r};
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k <= seg; ++k) {
            const double ang = (q * 90.0 + 90.0 * k / seg) * deg2rad;
            path.push_back({float(cx[q] + r * std::cos(ang)), float(cy[q] - r * std::sin(ang))});
        }
    std::vector<vec2> tris;
    if (!outline) {
        const vec2 c{float((x1 + x2) / 2), float((y1 + y2) / 2)};
        for (size_t i = 0; i < path.size(); ++i) tris.insert(tris.end(), {c, path[i], path[(i + 1) % path.size()]});
    } else {
        const double w = hairline();
        for (size_t i = 0; i < path.size(); ++i) {
            const vec2 p = path[i], q = path[(i + 1) % path.size()];
            const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
            if (len <= 0) continue;
            const float nx = float(-dy / len * w / 2), ny = float(dx / len * w / 2);
            push_quad(tris, {p.x - nx, p.y - ny}, {q.x - nx, q.y - ny}, {q.x + nx, q.y + ny}, {p.x + nx, p.y + ny});
        }
    }
    fill_triangles_room(tris, ds().col, ds().alpha);
}

void draw_circle(double x, double y, double r, bool outline) {
    if (r <= 0) return;
    const int seg = circle_segments(r);
    std::vector<vec2> tris;
    tris.reserve(size_t(seg) * 6);
    auto pt = [&](int k, double rr) {
        const double a = 2 * 3.14159265358979323846 * k / seg;
        return vec2{float(x + rr * std::cos(a)), float(y + rr * std::sin(a))};
    };
    for (int k = 0; k < seg; ++k) {
        if (!outline) {
            tris.insert(tris.end(), {vec2{float(x), float(y)}, pt(k, r), pt(k + 1, r)});
        } else {
            const double hw = hairline() / 2;
            push_quad(tris, pt(k, r - hw), pt(k + 1, r - hw), pt(k + 1, r + hw), pt(k, r + hw));
        }
    }
    fill_triangles_room(tris, ds().col, ds().alpha);
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    if (len <= 0 || width <= 0) return;
    const float nx = float(-dy / len * width / 2), ny = float(dx / len * width / 2);
    std::vector<vec2> tris;
    push_quad(tris, {float(x1) - nx, float(y1) - ny}, {float(x2) - nx, float(y2) - ny},
              {float(x2) + nx, float(y2) + ny}, {float(x1) + nx, float(y1) + ny});
    fill_triangles_room(tris, ds().col, ds().alpha);
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    fill_triangles_room({{float(x1), float(y1)}, {float(x2), float(y2)}, {float(x3), float(y3)}}, ds().col,
                        ds().alpha);
}

}  // namespace plat
