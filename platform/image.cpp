// CPU canvas. Coordinates are continuous: pixel (px, py) covers the square [px, px+1) x
// [py, py+1), so fill_rect(0, 0, 4, 4) fills exactly 16 pixels and a circle at (8, 8) with
// radius 8 fits a 16 x 16 canvas. Coverage comes from signed distances (round shapes, lines)
// or from exact span areas (rectangles, polygons), then blends "over" in straight alpha.

#include "platform/image.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/system.h"

namespace plat {

namespace {

// Paints shapes into a row-major vector of pixels and encodes that vector as PNG. The shape
// painters cut their bounding box down to the canvas, work out a coverage from 0 to 1 for each
// pixel in it and hand that to image::blend, which mixes the colour with what is already there, so
// the order of painting shows. The two save methods turn the pixels into rows that each start with
// a filter byte; png_write then compresses the rows and wraps them in chunks. The pixel vector is
// the only state the methods share.
double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Overlap of [a1, a2) with [b1, b2).
double overlap(double a1, double a2, double b1, double b2) {
    // With a pixel as one interval the result is the covered share of its width or height:
    // overlap(3, 4, 3.25, 9) is 0.75. Intervals that do not meet give 0, not a negative length.
    const double lo = std::max(a1, b1), hi = std::min(a2, b2);
    return hi > lo ? hi - lo : 0.0;
}

struct pixel_box {
    int x1, y1, x2, y2;  // inclusive start, exclusive end
    bool empty() const { return x2 <= x1 || y2 <= y1; }
};

// Rounds outward so partly covered pixels are kept: 1.25 to 3.5 becomes columns 1 up to 4. A shape
// wholly off the canvas has both ends clamped to the same limit, which makes the box empty and the
// loops over it run zero times.
pixel_box clip_box(double x1, double y1, double x2, double y2, int w, int h) {
    auto lo = [](double v, int lim) { return std::clamp(int(std::floor(v)), 0, lim); };
    auto hi = [](double v, int lim) { return std::clamp(int(std::ceil(v)), 0, lim); };
    if (!(x1 <= x2) || !(y1 <= y2)) return {0, 0, 0, 0};  // also rejects NaN
    return {lo(x1, w), lo(y1, h), hi(x2, w), hi(y2, h)};
}

}  // namespace

// Members are initialised in the order they are declared, so w_ and h_ must stay declared ahead of
// px_, whose size is computed from them. Negative sizes become 0 and give an empty image.
image::image(int w, int h, rgba fill)
    : w_(std::max(0, w)), h_(std::max(0, h)), px_(size_t(w_) * size_t(h_), fill) {}

rgba image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    return px_[size_t(y) * w_ + x];
}

void image::set(int x, int y, rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * w_ + x] = c;
}

void image::blend(int x, int y, rgba c, double coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const double sa = (c.a / 255.0) * clamp01(coverage);
    if (sa <= 0) return;
    rgba& d = px_[size_t(y) * w_ + x];
    // Both cases equal what the general formula below would give: an opaque source hides the old
    // pixel, and a fully transparent one has no colour to contribute.
    if (sa >= 1.0 || d.a == 0) {
        d = rgba{c.r, c.g, c.b, uint8_t(std::lround(sa * 255.0))};
        return;
    }
    const double da = d.a / 255.0;
    // Straight alpha needs the mixed colour divided by the resulting alpha. Opaque 240 at coverage
    // 0.5 over a channel of 0 with alpha 51 gives sa 0.5, da 0.2, oa 0.6 and kd 0.1, so the
    // channel becomes 120 / 0.6 = 200 and the alpha 153.
    const double oa = sa + da * (1.0 - sa);
    const double kd = da * (1.0 - sa);
    auto mix = [&](uint8_t s, uint8_t dd) {
        return uint8_t(std::clamp(std::lround((s * sa + dd * kd) / oa), 0L, 255L));
    };
    d = rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::lround(oa * 255.0))};
}

void image::clear(rgba c) { std::fill(px_.begin(), px_.end(), c); }

void image::fill_rect(double x1, double y1, double x2, double y2, rgba c) {
    // Corners may come in either order; without the swaps clip_box would return an empty box for a
    // reversed pair.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const pixel_box b = clip_box(x1, y1, x2, y2, w_, h_);
    for (int py = b.y1; py < b.y2; ++py) {
        const double cy = overlap(py, py + 1, y1, y2);
        for (int px = b.x1; px < b.x2; ++px) blend(px, py, c, cy * overlap(px, px + 1, x1, x2));
    }
}

void image::fill_round_rect(double x1, double y1, double x2, double y2, double radius, rgba c) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const double hx = (x2 - x1) / 2, hy = (y2 - y1) / 2;
    // The radius cannot exceed half the shorter side: 100 on a 20 x 10 box becomes 5, which makes
    // the short ends half circles.
    const double r = std::clamp(radius, 0.0, std::min(hx, hy));
    if (r <= 0) return fill_rect(x1, y1, x2, y2, c);
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const pixel_box b = clip_box(x1 - 1, y1 - 1, x2 + 1, y2 + 1, w_, h_);
    for (int py = b.y1; py < b.y2; ++py) {
        // How far the row's centre lies beyond the centres of the corner circles; positive only in
        // the top and bottom bands. With height 20 and radius 5, row 2 gives 7.5 - 5 = 2.5 and row
        // 7 gives -2.5.
        const double qy = std::abs(py + 0.5 - cy) - (hy - r);
        // Rows clear of the corners are straight spans: exact areas keep edges crisp.
        if (qy <= 0) {
            const double cov_y = overlap(py, py + 1, y1, y2);
            for (int px = b.x1; px < b.x2; ++px) blend(px, py, c, cov_y * overlap(px, px + 1, x1, x2));
            continue;
        }
        for (int px = b.x1; px < b.x2; ++px) {
            const double qx = std::abs(px + 0.5 - cx) - (hx - r);
            double d;
            // Between the corner columns only the straight top or bottom edge is near, so the
            // distance is vertical; otherwise it is measured from the corner circle's centre.
            if (qx <= 0) {
                d = qy - r;
            } else {
                d = std::hypot(qx, qy) - r;
            }
            // Turns a signed distance, negative inside, into a ramp one pixel wide: -0.5 is full
            // coverage, 0 is half and 0.5 is none.
            const double cov = clamp01(0.5 - d);
            if (cov > 0) blend(px, py, c, cov);
        }
    }
}

void image::fill_circle(double cx, double cy, double r, rgba c) { fill_ellipse(cx, cy, r, r, c); }

void image::fill_ellipse(double cx, double cy, double rx, double ry, rgba c) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Radii of 0 draw nothing, which also keeps the divisions by rx and ry below valid.
    if (rx <= 0 || ry <= 0) return;
    const pixel_box b = clip_box(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, w_, h_);
    const bool round = std::abs(rx - ry) < 1e-9;
    for (int py = b.y1; py < b.y2; ++py) {
        const double dy = py + 0.5 - cy;
        for (int px = b.x1; px < b.x2; ++px) {
            const double dx = px + 0.5 - cx;
            double d;
            if (round) {
                d = std::hypot(dx, dy) - rx;
            } else {
                // Distance estimate: the implicit function over its gradient's length.
                const double ux = dx / rx, uy = dy / ry;
                // f is 0 on the outline, negative inside and positive outside. For radii 10 and 5
                // at dx 10.2, dy 0, f is 0.0404 and g is 0.204, so d is about 0.198 where the true
                // distance is 0.2.
                const double f = ux * ux + uy * uy - 1.0;
                const double gx = 2 * dx / (rx * rx), gy = 2 * dy / (ry * ry);
                const double g = std::hypot(gx, gy);
                // At the very centre the gradient is zero and cannot be divided by, so the
                // distance to the nearest edge, the smaller radius, is used instead.
                d = g > 1e-12 ? f / g : -std::min(rx, ry);
            }
            // The factor below is the area of the bounding box, at most 1: a circle of radius 0.25
            // has its coverage multiplied by 0.25.
            double cov = clamp01(0.5 - d);
            // Shapes thinner than a pixel fade instead of vanishing or growing.
            if (rx < 0.5 || ry < 0.5) cov *= std::min(1.0, 4 * rx * ry);
            if (cov > 0) blend(px, py, c, cov);
        }
    }
}

void image::fill_polygon(const std::vector<std::pair<double, double>>& pts, rgba c) {
    if (pts.size() < 3) return;
    double minx = pts[0].first, maxx = minx, miny = pts[0].second, maxy = miny;
    for (const auto& [px, py] : pts) {
        // One infinite or NaN point drops the whole polygon, since it would spoil the bounds and
        // the crossings computed from it.
        if (!std::isfinite(px) || !std::isfinite(py)) return;
        minx = std::min(minx, px);
        maxx = std::max(maxx, px);
        miny = std::min(miny, py);
        maxy = std::max(maxy, py);
    }
    const pixel_box b = clip_box(minx, miny, maxx, maxy, w_, h_);
    if (b.empty()) return;
    // Non-zero winding, sampled on several sub-rows per pixel row; each sub-row's spans add
    // their exact horizontal coverage.
    constexpr int sub = 5;
    const int bw = b.x2 - b.x1;
    std::vector<double> acc(size_t(bw) + 1);
    std::vector<std::pair<double, int>> cross;
    const size_t n = pts.size();
    for (int py = b.y1; py < b.y2; ++py) {
        std::fill(acc.begin(), acc.end(), 0.0);
        bool any = false;
        for (int s = 0; s < sub; ++s) {
            // Sub-rows are sampled at their middles: 0.1, 0.3, 0.5, 0.7 and 0.9 below the top of
            // the pixel row.
            const double sy = py + (s + 0.5) / sub;
            cross.clear();
            for (size_t i = 0; i < n; ++i) {
                const auto& [ax, ay] = pts[i];
                const auto& [bx, by] = pts[(i + 1) % n];
                // Horizontal edges never cross a sub-row, and skipping them avoids a division by
                // zero in t.
                if (ay == by) continue;
                const bool up = ay < by;
                const double lo = up ? ay : by, hi = up ? by : ay;
                // The lower bound counts and the upper does not, so a vertex shared by two edges
                // that run on in the same direction gives one crossing, not two. Counting it twice
                // would upset the winding sum to its right.
                if (sy < lo || sy >= hi) continue;
                const double t = (sy - ay) / (by - ay);
                cross.emplace_back(ax + t * (bx - ax), up ? 1 : -1);
            }
            if (cross.size() < 2) continue;
            // The winding sum below runs from left to right, so the crossings must be in order of
            // x.
            std::sort(cross.begin(), cross.end());
            int wind = 0;
            for (size_t i = 0; i + 1 < cross.size(); ++i) {
                // The sum after crossing i holds up to crossing i + 1. Directions +1, +1, -1, -1
                // give 1, 2, 1, 0, so a region the outline goes round twice stays filled, and a
                // gap appears only where the sum returns to 0.
                wind += cross[i].second;
                if (wind == 0) continue;
                const double xa = std::max(cross[i].first, double(b.x1));
                const double xb = std::min(cross[i + 1].first, double(b.x2));
                if (xb <= xa) continue;
                any = true;
                const int ia = int(std::floor(xa)), ib = int(std::floor(xb));
                if (ia == ib) {
                    acc[ia - b.x1] += (xb - xa) / sub;
                    continue;
                }
                // A span over several columns is split into a partial first, full middle ones and
                // a partial last: 1.25 to 3.5 adds 0.75, 1 and 0.5, each divided by sub.
                acc[ia - b.x1] += (ia + 1 - xa) / sub;
                for (int k = ia + 1; k < ib; ++k) acc[k - b.x1] += 1.0 / sub;
                // A span that reaches the box's right edge has ib one column past the box with no
                // width in it, so nothing is added there.
                if (ib < b.x2) acc[ib - b.x1] += (xb - ib) / sub;
            }
        }
        if (!any) continue;
        // Each pixel is blended once with its summed coverage. Blending every sub-row by itself
        // would leave seams: five blends of 0.2 reach only 1 - 0.8^5, about 0.67, not 1.
        for (int px = b.x1; px < b.x2; ++px)
            if (acc[px - b.x1] > 0) blend(px, py, c, acc[px - b.x1]);
    }
}

void image::stroke_line(double x1, double y1, double x2, double y2, double width, rgba c) {
    if (!(width > 0)) return;
    const double hw = width / 2;
    // The extra pixel leaves room for reach, which can be larger than hw when the line is thin.
    const pixel_box b = clip_box(std::min(x1, x2) - hw - 1, std::min(y1, y2) - hw - 1,
                                 std::max(x1, x2) + hw + 1, std::max(y1, y2) + hw + 1, w_, h_);
    const double vx = x2 - x1, vy = y2 - y1;
    const double len2 = vx * vx + vy * vy;
    // A line narrower than a pixel is drawn one pixel wide and fainter instead: width 0.4 gives
    // reach 0.5 and coverage times 0.4.
    const double thin = std::min(1.0, width);
    const double reach = std::max(hw, 0.5);
    for (int py = b.y1; py < b.y2; ++py) {
        for (int px = b.x1; px < b.x2; ++px) {
            const double wx = px + 0.5 - x1, wy = py + 0.5 - y1;
            // Position of the nearest point along the segment, clamped to its ends, which gives
            // round caps. A line of zero length keeps t at 0 and becomes a dot.
            const double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0.0;
            const double d = std::hypot(wx - t * vx, wy - t * vy) - reach;
            const double cov = clamp01(0.5 - d) * thin;
            if (cov > 0) blend(px, py, c, cov);
        }
    }
}

void image::stroke_circle(double cx, double cy, double r, double width, rgba c) {
    if (!(width > 0) || !(r >= 0)) return;
    const double hw = width / 2;
    const double reach = std::max(hw, 0.5);
    const double thin = std::min(1.0, width);
    const pixel_box b = clip_box(cx - r - hw - 1, cy - r - hw - 1, cx + r + hw + 1, cy + r + hw + 1, w_, h_);
    for (int py = b.y1; py < b.y2; ++py) {
        for (int px = b.x1; px < b.x2; ++px) {
            // Distance from the circle's centre line, less half the width. With r 13 and width 3,
            // a pixel centre 14 away gives 1 - 1.5 = -0.5, full coverage; 15 away gives 0.5, none.
            const double d = std::abs(std::hypot(px + 0.5 - cx, py + 0.5 - cy) - r) - reach;
            const double cov = clamp01(0.5 - d) * thin;
            if (cov > 0) blend(px, py, c, cov);
        }
    }
}

void image::fill_gradient_v(double x1, double y1, double x2, double y2, rgba top, rgba bottom) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) {
        std::swap(y1, y2);
        // The colours swap along with the edges, so each stays with the y it was passed for.
        std::swap(top, bottom);
    }
    const pixel_box b = clip_box(x1, y1, x2, y2, w_, h_);
    const double span = y2 - y1;
    auto lerp = [](uint8_t a, uint8_t b, double t) { return uint8_t(std::lround(a + (b - a) * t)); };
    for (int py = b.y1; py < b.y2; ++py) {
        // The colour is taken at the row's middle, so over 4 rows from y 0, t is 0.125, 0.375,
        // 0.625 and 0.875 and neither end colour appears unmixed. Zero height would divide by
        // zero, hence the guard.
        const double t = span > 0 ? clamp01((py + 0.5 - y1) / span) : 0.0;
        const rgba c{lerp(top.r, bottom.r, t), lerp(top.g, bottom.g, t), lerp(top.b, bottom.b, t),
                     lerp(top.a, bottom.a, t)};
        const double cy = overlap(py, py + 1, y1, y2);
        for (int px = b.x1; px < b.x2; ++px) blend(px, py, c, cy * overlap(px, px + 1, x1, x2));
    }
}

void image::draw_image(const image& src, int x, int y) {
    // The loops cover only where the two images meet, so the source can be indexed directly. A
    // negative x or y skips the source's first columns or rows.
    const int x1 = std::max(0, x), y1 = std::max(0, y);
    const int x2 = std::min(w_, x + src.w_), y2 = std::min(h_, y + src.h_);
    for (int py = y1; py < y2; ++py)
        for (int px = x1; px < x2; ++px) {
            const rgba s = src.px_[size_t(py - y) * src.w_ + (px - x)];
            if (s.a) blend(px, py, s, 1.0);
        }
}

// ---- PNG --------------------------------------------------------------------------------

namespace {

// PNG stores integers with the high byte first; shifting gives that order whatever the machine's
// own.
void put_u32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put_chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t len) {
    put_u32(out, uint32_t(len));
    // The length field counts the data alone, while the checksum covers the type and the data.
    // That is why start is taken after the length is written and 4 is added to len.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (len) out.insert(out.end(), data, data + len);
    const uLong crc = crc32(0L, out.data() + start, uInt(len + 4));
    put_u32(out, uint32_t(crc));
}

}  // namespace

namespace {

// Compresses the filtered rows and writes signature, header, the extra chunks (a palette),
// the data and the end.
bool png_write(const std::string& path, int w, int h, uint8_t colour_type, const std::vector<unsigned char>& raw,
               const std::vector<std::pair<const char*, std::vector<unsigned char>>>& extra, int level) {
    uLongf zlen = compressBound(uLong(raw.size()));
    std::vector<unsigned char> z(zlen);
    // zlen goes in as the buffer's capacity and comes back as the compressed size, so the IDAT
    // chunk below must use zlen, not z.size().
    if (compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), level) != Z_OK) {
        log_line("image: compressing " + path + " failed");
        return false;
    }
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char ihdr[13];
    auto be = [](unsigned char* p, uint32_t v) {
        p[0] = uint8_t(v >> 24); p[1] = uint8_t(v >> 16); p[2] = uint8_t(v >> 8); p[3] = uint8_t(v);
    };
    be(ihdr, uint32_t(w));
    be(ihdr + 4, uint32_t(h));
    ihdr[8] = 8;   // bits per channel, or per palette index
    ihdr[9] = colour_type;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    put_chunk(out, "IHDR", ihdr, sizeof ihdr);
    // A palette has to come before the image data, so the extra chunks go between IHDR and IDAT.
    for (const auto& [type, data] : extra) put_chunk(out, type, data.data(), data.size());
    put_chunk(out, "IDAT", z.data(), zlen);
    put_chunk(out, "IEND", nullptr, 0);

    // Opened only once the data is ready, so a failed compression leaves an existing file as it
    // was. The pointer closes the file on every return below.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        log_line("image: cannot write " + path);
        return false;
    }
    if (std::fwrite(out.data(), 1, out.size(), f.get()) != out.size()) {
        log_line("image: writing " + path + " failed");
        return false;
    }
    return true;
}

// A palette of at most n colours by median cut over a 5-bit-per-channel histogram, and the
// palette index of every histogram cell. Each cut splits the box whose widest channel spans
// most at the pixel-weighted median of that channel; a box's colour is the mean of its pixels.
struct palette_st {
    std::vector<rgba> colours;
    std::vector<uint8_t> index_of_cell;   // 32768 cells
};
// Packs the top five bits of each channel into 15 bits and ignores alpha: (255, 128, 8) gives 31,
// 16 and 1, cell 32257.
int cell_of(rgba c) { return (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3); }

palette_st palette_cut(const std::vector<rgba>& px, int n) {
    struct cell_sum { uint64_t count = 0, r = 0, g = 0, b = 0; };
    std::vector<cell_sum> cells(32768);
    for (const rgba& c : px) {
        cell_sum& s = cells[size_t(cell_of(c))];
        ++s.count, s.r += c.r, s.g += c.g, s.b += c.b;
    }
    // Boxes are ranges of this list. A cut reorders cells only inside its own range, so the other
    // boxes stay valid.
    std::vector<int> used;
    for (int i = 0; i < 32768; ++i)
        if (cells[size_t(i)].count) used.push_back(i);
    auto channel = [](int cell, int ch) { return (cell >> (10 - 5 * ch)) & 31; };
    struct box { size_t begin, end; int ch, span; };
    auto measure = [&](size_t b, size_t e) {
        // A span of -1 lets the first channel win even when all its values are equal; on a tie the
        // earlier channel is kept.
        box out{b, e, 0, -1};
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 31, hi = 0;
            for (size_t i = b; i < e; ++i) lo = std::min(lo, channel(used[i], ch)), hi = std::max(hi, channel(used[i], ch));
            if (hi - lo > out.span) out.ch = ch, out.span = hi - lo;
        }
        return out;
    };
    std::vector<box> boxes;
    if (!used.empty()) boxes.push_back(measure(0, used.size()));
    while (int(boxes.size()) < n) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const box& a, const box& b) { return a.span < b.span; });
        // A span of 0 means that even the widest box is a single cell, so no cut is left and the
        // palette may end up smaller than n.
        if (widest == boxes.end() || widest->span <= 0) break;
        // Copied because the box is overwritten with its left half while the old end is still
        // needed for the right half. The overwrite also has to precede push_back, which can
        // invalidate widest.
        const box cut = *widest;
        std::sort(used.begin() + long(cut.begin), used.begin() + long(cut.end),
                  [&](int a, int b) { return channel(a, cut.ch) < channel(b, cut.ch); });
        uint64_t total = 0, run = 0;
        for (size_t i = cut.begin; i < cut.end; ++i) total += cells[size_t(used[i])].count;
        // mid stays between begin + 1 and end - 1, so neither half is empty. Counts 5, 1, 1, 1 cut
        // after the first cell; counts 1, 1, 1, 5 never reach half within the loop and cut before
        // the last.
        size_t mid = cut.begin + 1;
        for (size_t i = cut.begin; i + 1 < cut.end; ++i) {
            run += cells[size_t(used[i])].count;
            mid = i + 1;
            if (run * 2 >= total) break;
        }
        *widest = measure(cut.begin, mid);
        boxes.push_back(measure(mid, cut.end));
    }
    palette_st p;
    p.index_of_cell.assign(32768, 0);
    for (const box& b : boxes) {
        cell_sum s;
        for (size_t i = b.begin; i < b.end; ++i) {
            const cell_sum& c = cells[size_t(used[i])];
            s.count += c.count, s.r += c.r, s.g += c.g, s.b += c.b;
            // The index is the size before this box's colour is added, so it matches the colour's
            // place. It fits a byte only while n is at most 256.
            p.index_of_cell[size_t(used[i])] = uint8_t(p.colours.size());
        }
        // Boxes hold only cells with pixels, so count is never 0. The sums keep all eight bits, so
        // the mean is finer than the cells.
        p.colours.push_back({uint8_t(s.r / s.count), uint8_t(s.g / s.count), uint8_t(s.b / s.count), 255});
    }
    return p;
}

}  // namespace

bool image::save_png(const std::string& path) const {
    if (empty()) {
        log_line("image: not saving an empty image to " + path);
        return false;
    }
    // Every row uses the "up" filter: cheap, and flat art compresses far better with it.
    const size_t stride = size_t(w_) * 4;
    std::vector<unsigned char> raw((stride + 1) * size_t(h_));
    for (int y = 0; y < h_; ++y) {
        unsigned char* row = raw.data() + (stride + 1) * y;
        // The first row has no row above it and is stored as it is, type 0; the others use type 2,
        // "up".
        row[0] = y == 0 ? 0 : 2;
        const auto* cur = reinterpret_cast<const unsigned char*>(px_.data() + size_t(y) * w_);
        const auto* prev = y ? reinterpret_cast<const unsigned char*>(px_.data() + size_t(y - 1) * w_) : nullptr;
        // The difference wraps modulo 256, as PNG expects: 10 under 250 is stored as 16, and a
        // reader adding 250 gets 266, which wraps to 10.
        for (size_t i = 0; i < stride; ++i) row[1 + i] = uint8_t(cur[i] - (prev ? prev[i] : 0));
    }
    return png_write(path, w_, h_, 6, raw, {}, 6);
}

bool image::save_png_indexed(const std::string& path, int colours) const {
    if (empty()) {
        log_line("image: not saving an empty image to " + path);
        return false;
    }
    // Clamped to 256 because each pixel's index is stored in one byte, and to 1 so that there is
    // always a colour to point to.
    const palette_st pal = palette_cut(px_, std::clamp(colours, 1, 256));
    std::vector<unsigned char> plte;
    for (const rgba& c : pal.colours) plte.insert(plte.end(), {c.r, c.g, c.b});
    // Indices are not amounts, so rows go unfiltered.
    std::vector<unsigned char> raw((size_t(w_) + 1) * size_t(h_));
    for (int y = 0; y < h_; ++y) {
        unsigned char* row = raw.data() + (size_t(w_) + 1) * y;
        row[0] = 0;
        for (int x = 0; x < w_; ++x) row[1 + x] = pal.index_of_cell[size_t(cell_of(px_[size_t(y) * w_ + x]))];
    }
    return png_write(path, w_, h_, 3, raw, {{"PLTE", plte}}, 9);
}

image image::halved() const {
    // Integer division drops the odd row or column: 5 x 3 becomes 2 x 1, and an image one pixel
    // wide becomes empty.
    image out(w_ / 2, h_ / 2);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) {
            const rgba q[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)};
            // The sum is done in int, so four bytes cannot overflow, and the 2 rounds to nearest:
            // 1, 1, 1, 0 gives 5 / 4 = 1, where plain division would give 0.
            auto mean = [&](uint8_t rgba::*ch) { return uint8_t((q[0].*ch + q[1].*ch + q[2].*ch + q[3].*ch + 2) / 4); };
            out.px_[size_t(y) * out.w_ + x] = {mean(&rgba::r), mean(&rgba::g), mean(&rgba::b), mean(&rgba::a)};
        }
    return out;
}

}  // namespace plat
