#pragma once
// Inside the engine layer only: row blenders for the software renderer's 1:1 copies. Pixels
// are 32-bit words with alpha in the top byte, then red, green, blue. The arithmetic is the
// same integer arithmetic SDL's own software blitters use, so a copy drawn here and one drawn
// by SDL come out the same (the top byte of a destination pixel is left unspecified: the
// window surface has no alpha).

#include <cstddef>
#include <cstdint>

namespace plat::detail {

// Source over destination by the source's own alpha, no colour or alpha modulation.
void blend_row(uint32_t* dst, const uint32_t* src, int n);

// Source over destination with the source's colour multiplied by (r, g, b) and its alpha by
// a, each out of 255.
void blend_row_modulated(uint32_t* dst, const uint32_t* src, int n, uint8_t r, uint8_t g, uint8_t b,
                         uint8_t a);

// blend_row_modulated over `rows` rows, each `n` pixels; pitches in bytes (a source pitch of 0
// blends the same source row into every row).
void blend_rows_modulated(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src, ptrdiff_t src_pitch, int n, int rows,
                          uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Source added to destination (capped at 255) with the source's colour multiplied by
// (r, g, b) and its alpha by a, the colour then premultiplied by that alpha.
void add_row_modulated(uint32_t* dst, const uint32_t* src, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Resampling's two passes (draw.cpp's resample of scaled copies) done four channels at a time with AVX2; the
// same arithmetic in the same order, so the same values. Each answers false where the
// processor lacks AVX2, and the caller then loops itself.
struct resample_span {
    int first = 0, count = 0;   // the first source texel (row) and how many
    size_t at = 0;              // into the weights
};
// One source row of texels (r, g, b, a bytes) into dw columns of premultiplied channels and
// alpha, each column's weighted sum divided by kx.
bool resample_columns(const uint8_t* line, const resample_span* cols, const double* col_w, int dw, double kx,
                      float* out);
// One output row (r, g, b, a bytes) from the column pass's rows (`rows` holds dw x 4 floats a
// row): each sum divided by ky, the colour by the alpha, rounded; pixels whose alpha rounds
// away are left as they are.
bool resample_rows(const float* rows, const resample_span& r, const float* row_w, int dw, double ky, uint8_t* out);

}  // namespace plat::detail
