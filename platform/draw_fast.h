#pragma once
// Inside the engine layer only: the software renderer's fast paths. Copies and fills that
// land on the window surface at the renderer's own scale are done here by our own row loops
// (blend.cpp) instead of SDL's per-pixel blitters, with the same results as SDL's. Each
// answers false when the draw is not one it can do, and the caller then leaves it to SDL.
// The caller checks that the renderer is the software one and that own blending is on.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace plat::detail {

struct texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool opaque = false;  // every texel at full alpha: copies need no blending
    SDL_Rect solid{0, 0, 0, 0};  // a large fully opaque inner rectangle (software renderer)
    ~texture() {
        if (tex) SDL_DestroyTexture(tex);
    }
};

// Copies of one texture in order (several glyphs share one texture), with the blend mode
// and the colour and alpha mods given. Only plain alpha blending (or none, unmodulated).
bool own_copies(const texture& t, const SDL_Rect* src, const SDL_Rect* dst, size_t n, SDL_BlendMode mode,
                uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca);

// Clears the window if the frame's clear still waits for its first draw (draw.cpp); every
// draw here calls it before touching the window.
void frame_clear_settle();

// The whole window in one colour, as SDL_RenderClear leaves it. SDL's clear writes past the
// caches, so every draw after it fetched the window from memory again; here it stays cached.
bool own_clear(uint8_t r, uint8_t g, uint8_t b);

// A rectangle in one colour, alpha-blended (or at full alpha, filled), placed as
// SDL_RenderFillRectF places it (corner and size truncated, at least one pixel each way).
bool own_fill_rect(const SDL_FRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace plat::detail
