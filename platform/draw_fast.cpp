// The software renderer's own copies and fills (see draw_fast.h). SDL's software renderer
// blends every pixel of a copy or a translucent fill one at a time; the row loops of
// blend.cpp do the same integer arithmetic several pixels at a time.

#include "platform/draw_fast.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/blend.h"
#include "platform/internal.h"

namespace plat::detail {

namespace {

// The window surface, locked, when draws may go straight into it: onto the window rather
// than a render target, at the renderer's own scale and viewport origin. `clip` is the
// renderer's clip within the surface (empty: nothing to draw). Everything queued before
// lands first, so the order of draws stays as written.
struct surface_target {
    SDL_Surface* surf = nullptr;
    SDL_Rect clip{0, 0, 0, 0};
    bool locked = false;
    bool ok = false;      // false: leave the draw to SDL
    bool empty = false;   // ok, and clipped away entirely

    surface_target() {
        frame_clear_settle();
        SDL_Renderer* r = renderer();
        SDL_Window* win = window();
        if (!r || !win || SDL_GetRenderTarget(r)) return;
        int lw = 0, lh = 0;
        float kx = 1, ky = 1;
        SDL_RenderGetLogicalSize(r, &lw, &lh);
        SDL_RenderGetScale(r, &kx, &ky);
        SDL_RenderGetViewport(r, &clip);
        if (lw || lh || kx != 1 || ky != 1 || clip.x || clip.y) return;
        if (SDL_RenderIsClipEnabled(r)) {
            SDL_Rect c;
            SDL_RenderGetClipRect(r, &c);
            if (!SDL_IntersectRect(&c, &clip, &clip)) {
                ok = empty = true;
                return;
            }
        }
        SDL_RenderFlush(r);
        surf = SDL_GetWindowSurface(win);
        if (!surf || !surf->pixels || surf->format->format != SDL_PIXELFORMAT_RGB888) return;
        const SDL_Rect bounds{0, 0, surf->w, surf->h};
        ok = true;
        if (!SDL_IntersectRect(&clip, &bounds, &clip)) {
            empty = true;
            return;
        }
        if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) {
            ok = false;
            return;
        }
        locked = SDL_MUSTLOCK(surf);
    }
    ~surface_target() {
        if (locked) SDL_UnlockSurface(surf);
    }
    uint32_t* row(int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + size_t(y) * size_t(surf->pitch));
    }
};

}  // namespace

bool own_copies(const texture& t, const SDL_Rect* src, const SDL_Rect* dst, size_t n, SDL_BlendMode mode,
                uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca) {
    if (!t.tex) return false;
    bool scaled = false;
    for (size_t i = 0; i < n; ++i) {
        if (src[i].w <= 0 || src[i].h <= 0 || dst[i].w <= 0 || dst[i].h <= 0 || src[i].x < 0 || src[i].y < 0 ||
            src[i].x + src[i].w > t.w || src[i].y + src[i].h > t.h || src[i].w > 0xFFFF || src[i].h > 0xFFFF)
            return false;
        scaled = scaled || src[i].w != dst[i].w || src[i].h != dst[i].h;
    }
    const bool modulated = (cr & cg & cb & ca) != 255;
    const bool add = mode == SDL_BLENDMODE_ADD;
    if (!(mode == SDL_BLENDMODE_BLEND || (add && !scaled) || (mode == SDL_BLENDMODE_NONE && !modulated && !scaled)))
        return false;
    Uint32 format = 0;
    if (SDL_QueryTexture(t.tex, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const surface_target target;
    if (!target.ok) return false;
    // A scaled copy that the clip cuts is left to SDL: it clips the source in proportion,
    // through floating point, and that is not worth copying here.
    if (scaled && !target.empty)
        for (size_t i = 0; i < n; ++i)
            if (src[i].w != dst[i].w || src[i].h != dst[i].h) {
                SDL_Rect in;
                if (SDL_IntersectRect(&dst[i], &target.clip, &in) &&
                    (in.w != dst[i].w || in.h != dst[i].h))
                    return false;
            }
    if (target.empty || ((mode == SDL_BLENDMODE_BLEND || add) && ca == 0)) return true;
    void* tex_pixels = nullptr;
    int tex_pitch = 0;
    if (SDL_LockTexture(t.tex, nullptr, &tex_pixels, &tex_pitch) != 0) return false;
    const bool copy = mode == SDL_BLENDMODE_NONE || (t.opaque && !modulated);
    static std::vector<uint32_t> gathered;
    static std::vector<int> columns;
    for (size_t i = 0; i < n; ++i) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&dst[i], &target.clip, &out)) continue;
        if (src[i].w != dst[i].w || src[i].h != dst[i].h) {
            // SDL's nearest-texel stretch: 16.16 steps of source size over destination size,
            // starting half a step in, then its general blend (the same arithmetic as the
            // modulated row blender, modulated or not).
            const int incx = (src[i].w << 16) / dst[i].w, incy = (src[i].h << 16) / dst[i].h;
            columns.resize(size_t(out.w));
            gathered.resize(size_t(out.w));
            uint32_t posx = uint32_t(incx / 2);
            for (int x = 0; x < out.w; ++x, posx += uint32_t(incx)) columns[size_t(x)] = src[i].x + int(posx >> 16);
            uint32_t posy = uint32_t(incy / 2);
            for (int y = 0; y < out.h; ++y, posy += uint32_t(incy)) {
                const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(tex_pixels) + size_t(src[i].y + int(posy >> 16)) * size_t(tex_pitch));
                for (int x = 0; x < out.w; ++x) gathered[size_t(x)] = s[columns[size_t(x)]];
                blend_row_modulated(target.row(out.y + y) + out.x, gathered.data(), out.w, cr, cg, cb, ca);
            }
            continue;
        }
        const int sx = src[i].x + out.x - dst[i].x, sy = src[i].y + out.y - dst[i].y;
        if (modulated && !add && !copy) {
            blend_rows_modulated(target.row(out.y) + out.x, target.surf->pitch,
                                 reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(tex_pixels) + size_t(sy) * size_t(tex_pitch)) + sx,
                                 tex_pitch, out.w, out.h, cr, cg, cb, ca);
            continue;
        }
        for (int y = 0; y < out.h; ++y) {
            uint32_t* d = target.row(out.y + y) + out.x;
            const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(tex_pixels) + size_t(sy + y) * size_t(tex_pitch)) + sx;
            if (add)
                add_row_modulated(d, s, out.w, cr, cg, cb, ca);
            else if (copy)
                std::memcpy(d, s, size_t(out.w) * 4);
            else if (modulated)
                blend_row_modulated(d, s, out.w, cr, cg, cb, ca);
            else
                blend_row(d, s, out.w);
        }
    }
    SDL_UnlockTexture(t.tex);
    return true;
}

bool own_clear(uint8_t r, uint8_t g, uint8_t b) {
    const surface_target target;
    if (!target.ok || target.empty || target.clip.x || target.clip.y || target.clip.w != target.surf->w ||
        target.clip.h != target.surf->h)
        return false;
    // The value SDL's clear writes, top byte included.
    const uint32_t value = SDL_MapRGBA(target.surf->format, r, g, b, 255);
    for (int y = 0; y < target.surf->h; ++y) std::fill_n(target.row(y), target.surf->w, value);
    return true;
}

bool own_fill_rect(const SDL_FRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // SDL's blended fill premultiplies the colour and mixes d * (255 - a) / 255 into it, each
    // division truncating: the same as an opaque texel of that colour copied with the alpha
    // as its alpha mod.
    const surface_target target;
    if (!target.ok) return false;
    if (target.empty || a == 0) return true;
    const SDL_Rect want{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
    SDL_Rect out;
    if (!SDL_IntersectRect(&want, &target.clip, &out)) return true;
    const uint32_t texel = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    if (a == 255) {
        for (int y = 0; y < out.h; ++y) std::fill_n(target.row(out.y + y) + out.x, out.w, texel);
        return true;
    }
    static std::vector<uint32_t> colour_row;
    if (colour_row.size() < size_t(out.w)) colour_row.resize(size_t(out.w));
    std::fill(colour_row.begin(), colour_row.begin() + out.w, texel);
    blend_rows_modulated(target.row(out.y) + out.x, target.surf->pitch, colour_row.data(), 0, out.w, out.h, 255, 255, 255, a);
    return true;
}

}  // namespace plat::detail
