// The row blenders against SDL's per-pixel arithmetic written out plainly, and the resampling
// kernels against plain loops. Blended rows have groups of pixels wholly clear, wholly opaque
// or mixed (the vector loops take shortcuts for the first two), at every length up to a few
// groups so that every tail is met.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/blend.h"

namespace {

// SDL's general blit with colour and alpha mods: mods scale colour and alpha, the colour is
// premultiplied by the alpha, then s + d * (255 - a) / 255, each division truncating.
uint32_t sdl_modulated(uint32_t d, uint32_t s, uint32_t r, uint32_t g, uint32_t b, uint32_t ma) {
    const uint32_t mod[3] = {b, g, r};
    const uint32_t a = (s >> 24) * ma / 255;
    uint32_t out = (a + (255 - a) * (d >> 24) / 255) << 24;
    for (int k = 0; k < 3; ++k) {
        const uint32_t sc = ((s >> (8 * k)) & 0xFF) * mod[k] / 255 * a / 255, dc = (d >> (8 * k)) & 0xFF;
        out |= (sc + (255 - a) * dc / 255) << (8 * k);
    }
    return out;
}

enum class kind { clear, opaque, mixed, edges };

// A row of `n` texels made of runs of eight of one kind.
std::vector<uint32_t> texels(int n, std::mt19937& rng, std::initializer_list<kind> runs) {
    std::vector<uint32_t> row(static_cast<size_t>(n));
    std::vector<kind> order(runs);
    for (int i = 0; i < n; ++i) {
        const uint32_t rgb = rng() & 0xFFFFFFu;
        uint32_t a = 0;
        switch (order[size_t(i / 8) % order.size()]) {
            case kind::clear: a = 0; break;
            case kind::opaque: a = 255; break;
            case kind::mixed: a = rng() & 0xFF; break;
            case kind::edges: a = (rng() & 1) ? 255 : (rng() & 1) ? 0 : 254; break;
        }
        row[size_t(i)] = (a << 24) | rgb;
    }
    return row;
}

TEST(blend_rows, modulated_rows_match_sdl_arithmetic) {
    struct mods {
        uint8_t r, g, b, a;
    };
    // Black outlines, tinted and faded text, a colour fill's alpha, an almost-full alpha.
    const mods cases[] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {250, 220, 90, 255}, {255, 0, 0, 128},
                          {90, 200, 255, 254}, {17, 255, 3, 1}, {255, 255, 255, 0}};
    const std::initializer_list<kind> layouts[] = {{kind::opaque}, {kind::clear}, {kind::mixed},
                                                   {kind::opaque, kind::clear, kind::mixed, kind::edges},
                                                   {kind::edges, kind::opaque}};
    std::mt19937 rng(12);
    for (const mods& m : cases)
        for (const auto& layout : layouts)
            for (int n = 1; n <= 41; ++n) {
                SCOPED_TRACE(testing::Message() << "mods " << int(m.r) << "," << int(m.g) << "," << int(m.b) << ","
                                                << int(m.a) << " length " << n);
                const std::vector<uint32_t> src = texels(n, rng, layout);
                std::vector<uint32_t> dst(static_cast<size_t>(n));
                for (uint32_t& p : dst) p = rng();
                std::vector<uint32_t> want(dst);
                for (int i = 0; i < n; ++i) want[size_t(i)] = sdl_modulated(dst[size_t(i)], src[size_t(i)], m.r, m.g, m.b, m.a);
                plat::detail::blend_row_modulated(dst.data(), src.data(), n, m.r, m.g, m.b, m.a);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(dst[size_t(i)] & 0xFFFFFFu, want[size_t(i)] & 0xFFFFFFu) << "pixel " << i;
            }
}

// Whole copies, as glyphs and sprite pieces are blended: every row must come out as the row
// blender makes it, with the source stepping by its pitch (or staying on one row).
TEST(blend_rows, rectangles_blend_as_their_rows) {
    std::mt19937 rng(7);
    constexpr int pitch_px = 53, rows = 6;
    for (int n : {1, 7, 8, 9, 16, 23, 40})
        for (int src_pitch_px : {pitch_px, 0}) {
            SCOPED_TRACE(testing::Message() << "width " << n << " source pitch " << src_pitch_px);
            std::vector<uint32_t> src(size_t(pitch_px * rows));
            for (uint32_t& p : src) p = (rng() % 3 == 0) ? 0xFF000000u | rng() : (rng() % 2) ? rng() & 0xFFFFFFu : rng();
            std::vector<uint32_t> dst(size_t(pitch_px * rows));
            for (uint32_t& p : dst) p = rng();
            std::vector<uint32_t> want(dst);
            for (int y = 0; y < rows; ++y)
                plat::detail::blend_row_modulated(&want[size_t(y * pitch_px + 2)], &src[size_t(y * src_pitch_px + 1)], n, 250, 30, 140, 255);
            plat::detail::blend_rows_modulated(&dst[2], pitch_px * 4, &src[1], src_pitch_px * 4, n, rows, 250, 30, 140, 255);
            for (size_t i = 0; i < dst.size(); ++i) ASSERT_EQ(dst[i] & 0xFFFFFFu, want[i] & 0xFFFFFFu) << "pixel " << i;
        }
}

// The resampling kernels give what the plain loops give, on processors with and without
// them: texels of every alpha (clear ones among them) shrunk by uneven factors.
TEST(resample_kernels, match_the_plain_loops) {
    using plat::detail::resample_span;
    std::mt19937 rng(3);
    for (const auto& [sw, dw] : {std::pair{250, 208}, std::pair{37, 11}, std::pair{9, 8}, std::pair{64, 64}}) {
        SCOPED_TRACE(testing::Message() << sw << " texels into " << dw);
        const double k = double(sw) / dw;
        std::vector<resample_span> spans(static_cast<size_t>(dw));
        std::vector<double> weights;
        for (int x = 0; x < dw; ++x) {
            const double a = x * k, b = (x + 1) * k;
            spans[size_t(x)] = {int(a), 0, weights.size()};
            for (int u = int(a); u < int(std::ceil(b)) && u < sw; ++u) weights.push_back(std::min(b, u + 1.0) - std::max(a, double(u)));
            spans[size_t(x)].count = int(weights.size() - spans[size_t(x)].at);
        }
        std::vector<uint8_t> line(static_cast<size_t>(sw) * 4);
        for (size_t i = 0; i < line.size(); ++i) line[i] = uint8_t(i % 4 == 3 && rng() % 4 == 0 ? 0 : rng());
        std::vector<float> got(static_cast<size_t>(dw) * 4), want(got.size());
        if (!plat::detail::resample_columns(line.data(), spans.data(), weights.data(), dw, k, got.data()))
            GTEST_SKIP() << "no vector kernels on this processor";
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < spans[size_t(x)].count; ++j) {
                const uint8_t* p = &line[size_t(spans[size_t(x)].first + j) * 4];
                const float al = float(p[3] * weights[spans[size_t(x)].at + size_t(j)]);
                for (int c = 0; c < 3; ++c) acc[c] += p[c] * al;
                acc[3] += al;
            }
            for (int c = 0; c < 4; ++c) want[size_t(x) * 4 + size_t(c)] = float(acc[c] / k);
        }
        ASSERT_EQ(got, want);
        // Rows: the column pass's output as three rows, two of them weighed into one.
        std::vector<float> rows(got);
        rows.insert(rows.end(), got.rbegin(), got.rend());
        rows.insert(rows.end(), got.begin(), got.end());
        const float row_w[] = {0.25f, 0.5f};
        const resample_span r{1, 2, 0};
        std::vector<uint8_t> out(static_cast<size_t>(dw) * 4, 7), plain(out);
        plat::detail::resample_rows(rows.data(), r, row_w, dw, 0.75, out.data());
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j)
                for (int c = 0; c < 4; ++c) acc[c] += rows[size_t(1 + j) * size_t(dw) * 4 + size_t(x) * 4 + size_t(c)] * row_w[j];
            const float al = float(acc[3] / 0.75);
            if (al <= 0.5f) continue;
            for (int c = 0; c < 3; ++c) plain[size_t(x) * 4 + size_t(c)] = uint8_t(std::min(std::lround(std::max(0.0, acc[c] / 0.75 / al)), 255L));
            plain[size_t(x) * 4 + 3] = uint8_t(std::min(std::lround(al), 255L));
        }
        EXPECT_EQ(out, plain);
    }
}

}  // namespace
