// Row blenders for the software renderer. Eight pixels at a time with AVX2 where the
// processor has it (checked once at run time), four at a time with SSE2 (part of every x86-64
// processor), one at a time elsewhere and for the last few pixels of a row. Every path
// computes exactly the same values.

#include "platform/blend.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define SEVENLINE_AVX2 1
#endif

namespace plat::detail {

namespace {

// SDL's pixel-alpha blit: fully transparent texels leave the destination, fully opaque ones
// replace it, the rest mix as (s * a >> 8) + (d * (255 - a) >> 8) per channel.
inline uint32_t blend_one(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = (a + (((d >> 24) * (255 - a)) >> 8)) << 24;
    for (int sh = 0; sh < 24; sh += 8) {
        const uint32_t sc = (s >> sh) & 0xFF, dc = (d >> sh) & 0xFF;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << sh;
    }
    return out;
}

// SDL's general blit with modulation: colour and alpha scaled by the mods, the colour then
// premultiplied by the alpha, then s + d * (255 - a) / 255, every division truncating.
inline uint32_t blend_one_modulated(uint32_t d, uint32_t s, const uint32_t (&mod)[4]) {
    const uint32_t a = (s >> 24) * mod[3] / 255;
    uint32_t out = (a + (255 - a) * (d >> 24) / 255) << 24;
    for (int k = 0; k < 3; ++k) {
        const int sh = 8 * k;
        const uint32_t sc = ((s >> sh) & 0xFF) * mod[k] / 255 * a / 255, dc = (d >> sh) & 0xFF;
        out |= (sc + (255 - a) * dc / 255) << sh;
    }
    return out;
}

// SDL's general blit in additive mode: colour and alpha scaled by the mods, the colour
// premultiplied by the alpha, then added to the destination and capped at 255.
inline uint32_t add_one_modulated(uint32_t d, uint32_t s, const uint32_t (&mod)[4]) {
    const uint32_t a = (s >> 24) * mod[3] / 255;
    uint32_t out = d & 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
        const int sh = 8 * k;
        const uint32_t sc = ((s >> sh) & 0xFF) * mod[k] / 255 * a / 255, dc = (d >> sh) & 0xFF;
        out |= std::min<uint32_t>(255, sc + dc) << sh;
    }
    return out;
}

#if defined(__SSE2__)
// x / 255 rounded down, exact for every 16-bit x.
inline __m128i div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7); }

// Each pixel's alpha (16-bit lane 3 of 4) copied into all four of its lanes.
inline __m128i spread_alpha(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}
#endif

#if defined(SEVENLINE_AVX2)
// The same arithmetic as the SSE2 loops below, eight pixels at a time. Unpacking and packing
// work within each 128-bit half, so the pixels come back in their order.
__attribute__((target("avx2"))) inline __m256i div255_avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}
__attribute__((target("avx2"))) inline __m256i spread_alpha_avx2(__m256i px16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xFF), 0xFF);
}

__attribute__((target("avx2"))) int blend_row_avx2(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i amask = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i ff16 = _mm256_set1_epi16(0xFF);
    const __m256i colour_lanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i alpha_256 = _mm256_set_epi16(256, 0, 0, 0, 256, 0, 0, 0, 256, 0, 0, 0, 256, 0, 0, 0);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_and_si256(s, amask);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        const __m256i full = _mm256_cmpeq_epi32(a, amask);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        auto half = [&](__m256i s16, __m256i d16) __attribute__((target("avx2"))) {
            const __m256i a16 = spread_alpha_avx2(s16);
            const __m256i ms = _mm256_or_si256(_mm256_and_si256(a16, colour_lanes), alpha_256);
            const __m256i md = _mm256_xor_si256(a16, ff16);
            return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, ms), 8),
                                    _mm256_srli_epi16(_mm256_mullo_epi16(d16, md), 8));
        };
        __m256i out = _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                          half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
        out = _mm256_blendv_epi8(out, s, full);
        out = _mm256_blendv_epi8(out, d, clear);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    return i;
}

// The last one to seven pixels of a modulated row in one go: masked loads and stores around
// the row blender, which then sees a whole group of eight in a scratch buffer.
template <class Blend>
__attribute__((target("avx2"))) int masked_tail(uint32_t* dst, const uint32_t* src, int i, int n, Blend blend) {
    if (i >= n) return n;
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    alignas(32) uint32_t s8[8], d8[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(s8), _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), keep));
    _mm256_store_si256(reinterpret_cast<__m256i*>(d8), _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), keep));
    blend(d8, s8);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), keep, _mm256_load_si256(reinterpret_cast<const __m256i*>(d8)));
    return n;
}

// What the modulated loops keep in registers across a whole copy.
struct modulation_avx2 {
    __m256i zero, amask, ff16, mod16, colour_lanes;
    bool whole;   // alpha mod 255: opaque groups need no destination
};

__attribute__((target("avx2"))) inline modulation_avx2 modulation_of(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {_mm256_setzero_si256(), _mm256_set1_epi32(int(0xFF000000u)), _mm256_set1_epi16(0xFF),
            _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b),
            _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1), a == 255};
}

// The whole groups of eight of one row; answers how many pixels it did.
__attribute__((target("avx2"), always_inline)) inline int modulated_groups_avx2(uint32_t* dst, const uint32_t* src, int n,
                                                                                const modulation_avx2& m) {
    const __m256i zero = m.zero, amask = m.amask, ff16 = m.ff16, mod16 = m.mod16, colour_lanes = m.colour_lanes;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i sa = _mm256_and_si256(s, amask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
        if (m.whole && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, amask)) == -1) {
            // Opaque texels at full alpha: the modulated colour replaces the destination.
            const __m256i out = _mm256_packus_epi16(div255_avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod16)),
                                                    div255_avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod16)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        auto half = [&](__m256i s16, __m256i d16) __attribute__((target("avx2"))) {
            const __m256i t = div255_avx2(_mm256_mullo_epi16(s16, mod16));
            const __m256i a16 = spread_alpha_avx2(t);
            const __m256i p = _mm256_or_si256(_mm256_and_si256(div255_avx2(_mm256_mullo_epi16(t, a16)), colour_lanes),
                                              _mm256_andnot_si256(colour_lanes, t));
            return _mm256_add_epi16(p, div255_avx2(_mm256_mullo_epi16(d16, _mm256_xor_si256(a16, ff16))));
        };
        const __m256i out = _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                                half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    return i;
}

__attribute__((target("avx2"))) int blend_row_modulated_avx2(uint32_t* dst, const uint32_t* src, int n, uint8_t r,
                                                             uint8_t g, uint8_t b, uint8_t a) {
    return modulated_groups_avx2(dst, src, n, modulation_of(r, g, b, a));
}

// Every row of a copy, the registers set up once: glyphs and pieces of sprites are many
// short rows, and setting up per row cost as much as blending them.
__attribute__((target("avx2"))) void blend_rows_modulated_avx2(uint8_t* dst, ptrdiff_t dst_pitch, const uint8_t* src,
                                                               ptrdiff_t src_pitch, int n, int rows, uint8_t r,
                                                               uint8_t g, uint8_t b, uint8_t a) {
    const modulation_avx2 m = modulation_of(r, g, b, a);
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n & 7), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    for (int y = 0; y < rows; ++y, dst += dst_pitch, src += src_pitch) {
        auto* d = reinterpret_cast<uint32_t*>(dst);
        const auto* s = reinterpret_cast<const uint32_t*>(src);
        const int i = modulated_groups_avx2(d, s, n, m);
        if (i >= n) continue;
        alignas(32) uint32_t s8[8], d8[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(s8), _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), keep));
        _mm256_store_si256(reinterpret_cast<__m256i*>(d8), _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), keep));
        modulated_groups_avx2(d8, s8, 8, m);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), keep, _mm256_load_si256(reinterpret_cast<const __m256i*>(d8)));
    }
}

const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

void blend_row(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(SEVENLINE_AVX2)
    // Here the one-pixel loop finishes a row: it skips clear and opaque texels faster than
    // a masked group of eight would.
    if (has_avx2) i = blend_row_avx2(dst, src, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i ff16 = _mm_set1_epi16(0xFF);
    // Source multipliers: the alpha in the colour lanes, 256 in the alpha lane.
    const __m128i colour_lanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alpha_256 = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, amask);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i full = _mm_cmpeq_epi32(a, amask);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(full) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        auto half = [&](__m128i s16, __m128i d16) {
            const __m128i a16 = spread_alpha(s16);
            const __m128i ms = _mm_or_si128(_mm_and_si128(a16, colour_lanes), alpha_256);
            const __m128i md = _mm_xor_si128(a16, ff16);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
        };
        __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                       half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        out = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) dst[i] = blend_one(dst[i], src[i]);
}

void blend_row_modulated(uint32_t* dst, const uint32_t* src, int n, uint8_t r, uint8_t g, uint8_t b,
                         uint8_t a) {
    const uint32_t mod[4] = {b, g, r, a};
    int i = 0;
#if defined(SEVENLINE_AVX2)
    if (has_avx2) {
        i = blend_row_modulated_avx2(dst, src, n, r, g, b, a);
        i = masked_tail(dst, src, i, n, [&](uint32_t* d, const uint32_t* s) { blend_row_modulated_avx2(d, s, 8, r, g, b, a); });
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i ff16 = _mm_set1_epi16(0xFF);
    const __m128i mod16 = _mm_set_epi16(a, r, g, b, a, r, g, b);
    const __m128i colour_lanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const bool whole = a == 255;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i sa = _mm_and_si128(s, amask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
        if (whole && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) {
            const __m128i out = _mm_packus_epi16(div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod16)),
                                                 div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        auto half = [&](__m128i s16, __m128i d16) {
            const __m128i t = div255(_mm_mullo_epi16(s16, mod16));  // modulated colour and alpha
            const __m128i a16 = spread_alpha(t);
            // Colour premultiplied by the alpha (a no-op at full alpha); the alpha lane keeps
            // the alpha itself.
            const __m128i p = _mm_or_si128(_mm_and_si128(div255(_mm_mullo_epi16(t, a16)), colour_lanes),
                                           _mm_andnot_si128(colour_lanes, t));
            return _mm_add_epi16(p, div255(_mm_mullo_epi16(d16, _mm_xor_si128(a16, ff16))));
        };
        const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) dst[i] = blend_one_modulated(dst[i], src[i], mod);
}

void blend_rows_modulated(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src, ptrdiff_t src_pitch, int n, int rows,
                          uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (n <= 0 || rows <= 0) return;
#if defined(SEVENLINE_AVX2)
    if (has_avx2) {
        blend_rows_modulated_avx2(reinterpret_cast<uint8_t*>(dst), dst_pitch, reinterpret_cast<const uint8_t*>(src), src_pitch,
                                  n, rows, r, g, b, a);
        return;
    }
#endif
    for (int y = 0; y < rows; ++y)
        blend_row_modulated(reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + y * dst_pitch),
                            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + y * src_pitch), n, r, g,
                            b, a);
}

void add_row_modulated(uint32_t* dst, const uint32_t* src, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint32_t mod[4] = {b, g, r, a};
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i mod16 = _mm_set_epi16(a, r, g, b, a, r, g, b);
    const __m128i colour_lanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, amask), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        auto half = [&](__m128i s16, __m128i d16) {
            const __m128i t = div255(_mm_mullo_epi16(s16, mod16));
            const __m128i p = _mm_and_si128(div255(_mm_mullo_epi16(t, spread_alpha(t))), colour_lanes);
            return _mm_add_epi16(p, d16);   // the alpha lane keeps the destination's
        };
        // Packing caps each sum at 255.
        const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) dst[i] = add_one_modulated(dst[i], src[i], mod);
}

#if defined(SEVENLINE_AVX2)
namespace {

__attribute__((target("avx2"))) void columns_avx2(const uint8_t* line, const resample_span* cols, const double* col_w,
                                                  int dw, double kx, float* out) {
    const __m256d vkx = _mm256_set1_pd(kx);
    for (int x = 0; x < dw; ++x) {
        const resample_span& c = cols[x];
        __m128 acc = _mm_setzero_ps();
        for (int k = 0; k < c.count; ++k) {
            const uint8_t* p = line + size_t(c.first + k) * 4;
            const float al = float(p[3] * col_w[c.at + size_t(k)]);
            // (r, g, b, 1) times the weighted alpha: the premultiplied colour, and the alpha.
            const __m128 v = _mm_set_ps(1.0f, float(p[2]), float(p[1]), float(p[0]));
            acc = _mm_add_ps(acc, _mm_mul_ps(v, _mm_set1_ps(al)));
        }
        _mm_storeu_ps(out + size_t(x) * 4, _mm256_cvtpd_ps(_mm256_div_pd(_mm256_cvtps_pd(acc), vkx)));
    }
}

__attribute__((target("avx2"))) void rows_avx2(const float* rows, const resample_span& r, const float* row_w, int dw,
                                               double ky, uint8_t* out) {
    const __m256d vky = _mm256_set1_pd(ky), half = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1.0);
    const __m256d top = _mm256_set1_pd(255.0), zero = _mm256_setzero_pd();
    const size_t row_floats = size_t(dw) * 4;
    for (int x = 0; x < dw; ++x) {
        __m128 acc = _mm_setzero_ps();
        for (int k = 0; k < r.count; ++k) {
            const __m128 q = _mm_loadu_ps(rows + size_t(r.first + k) * row_floats + size_t(x) * 4);
            acc = _mm_add_ps(acc, _mm_mul_ps(q, _mm_set1_ps(row_w[r.at + size_t(k)])));
        }
        const __m256d sums = _mm256_div_pd(_mm256_cvtps_pd(acc), vky);
        alignas(32) double per[4];
        _mm256_store_pd(per, sums);
        const float al = float(per[3]);
        if (al <= 0.5f) continue;
        // Rounded half away from zero, as lround: the values are never below zero.
        __m256d v = _mm256_max_pd(zero, _mm256_div_pd(sums, _mm256_set1_pd(double(al))));
        __m256d whole = _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        whole = _mm256_add_pd(whole, _mm256_and_pd(one, _mm256_cmp_pd(_mm256_sub_pd(v, whole), half, _CMP_GE_OQ)));
        whole = _mm256_min_pd(whole, top);
        alignas(16) int32_t ch[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(ch), _mm256_cvttpd_epi32(whole));
        const double a = double(al);
        const long ai = long(a);
        const long alpha = std::min(a - double(ai) >= 0.5 ? ai + 1 : ai, 255L);
        uint8_t* o = out + size_t(x) * 4;
        o[0] = uint8_t(ch[0]);
        o[1] = uint8_t(ch[1]);
        o[2] = uint8_t(ch[2]);
        o[3] = uint8_t(alpha);
    }
}

}  // namespace
#endif

bool resample_columns(const uint8_t* line, const resample_span* cols, const double* col_w, int dw, double kx,
                      float* out) {
#if defined(SEVENLINE_AVX2)
    if (has_avx2) {
        columns_avx2(line, cols, col_w, dw, kx, out);
        return true;
    }
#endif
    (void)line, (void)cols, (void)col_w, (void)dw, (void)kx, (void)out;
    return false;
}

bool resample_rows(const float* rows, const resample_span& r, const float* row_w, int dw, double ky, uint8_t* out) {
#if defined(SEVENLINE_AVX2)
    if (has_avx2) {
        rows_avx2(rows, r, row_w, dw, ky, out);
        return true;
    }
#endif
    (void)rows, (void)r, (void)row_w, (void)dw, (void)ky, (void)out;
    return false;
}

}  // namespace plat::detail
