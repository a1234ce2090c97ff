/*
 * Turns shapes given in a local space into pixels of a plat::image and then reworks whole layers
 * of such pixels. The pen maps positions and sizes and hands them to the image's own fill and
 * stroke calls; the stock shapes only compute point lists, meant for a pen's poly or polyline.
 * Layer effects skip the pen and work in raw pixel units, whatever scale the layer was drawn at.
 * The order of effects matters: outline and glow measure from what is mostly opaque at the time,
 * so a later effect treats an earlier opaque outline as part of the shape.
 */
#include "assets/paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assets::paint {

namespace {
constexpr double pi = 3.14159265358979323846;
// Rounds before clamping, so colour arithmetic may overshoot: 127.5 gives 128, 260 gives 255 and
// -3 gives 0.
uint8_t u8(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

// ---- colours -------------------------------------------------------------------------------

rgba rgb(int r, int g, int b, int a) { return rgba{u8(r), u8(g), u8(b), u8(a)}; }

rgba hsv(double h, double s, double v, double a) {
    // The inner fmod keeps the sign of a negative hue, so 360 is added and the result wrapped
    // again: -30 becomes 330, and 360 becomes 0.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
    s = clamp01(s);
    v = clamp01(v);
    // c is the strength of the dominant channel, x that of the second one, and m the grey added to
    // all three. For hue 30 at full saturation and value, c is 1, x is 0.5 and m is 0, which gives
    // 255, 128, 0.
    const double c = v * s, x = c * (1 - std::abs(std::fmod(h / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return rgba{u8((r + m) * 255), u8((g + m) * 255), u8((b + m) * 255), u8(clamp01(a) * 255)};
}

rgba mix(rgba a, rgba b, double t) {
    t = clamp01(t);
    return rgba{u8(a.r + (b.r - a.r) * t), u8(a.g + (b.g - a.g) * t), u8(a.b + (b.b - a.b) * t),
                u8(a.a + (b.a - a.a) * t)};
}
// The white end of the mix carries c's own alpha, so only the colour moves; darker does the same
// with black.
rgba lighter(rgba c, double t) { return mix(c, rgba{255, 255, 255, c.a}, t); }
rgba darker(rgba c, double t) { return mix(c, rgba{0, 0, 0, c.a}, t); }
// Replaces the alpha and does not multiply it. Callers that must respect a translucent c pass a
// factor times c.a / 255.
rgba alpha(rgba c, double a) { return rgba{c.r, c.g, c.b, u8(clamp01(a) * 255)}; }

// ---- pen -----------------------------------------------------------------------------------

void pen::rect(double x1, double y1, double x2, double y2, rgba c) const {
    img->fill_rect(X(x1), Y(y1), X(x2), Y(y2), c);
}
void pen::round_rect(double x1, double y1, double x2, double y2, double r, rgba c) const {
    // Positions go through X and Y, but lengths such as radii and stroke widths take only the
    // scale, never the offset.
    img->fill_round_rect(X(x1), Y(y1), X(x2), Y(y2), r * s, c);
}
void pen::circle(double x, double y, double r, rgba c) const { img->fill_circle(X(x), Y(y), r * s, c); }
void pen::ellipse(double x, double y, double rx, double ry, rgba c) const {
    img->fill_ellipse(X(x), Y(y), rx * s, ry * s, c);
}
void pen::poly(const points& p, rgba c) const {
    points q;
    q.reserve(p.size());
    for (auto [x, y] : p) q.emplace_back(X(x), Y(y));
    img->fill_polygon(q, c);
}
void pen::line(double x1, double y1, double x2, double y2, double w, rgba c) const {
    img->stroke_line(X(x1), Y(y1), X(x2), Y(y2), w * s, c);
}
void pen::polyline(const points& p, double w, rgba c) const {
    // Overlapping segments would double the alpha of a translucent line; paint it on a layer
    // only when it needs one.
    if (c.a == 255 || p.size() < 3) {
        // Two points make a single segment, which cannot overlap itself, so they come here even
        // when translucent. Fewer than two points draw nothing.
        for (size_t i = 1; i < p.size(); ++i) line(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, w, c);
        return;
    }
    // The layer has the full image size, so the same offset and scale land on the same pixels. The
    // line is drawn opaque there, which sends the inner call down the direct branch and ends the
    // recursion, and its alpha is applied once to the joined result.
    image layer(img->width(), img->height());
    pen lp{&layer, ox, oy, s};
    lp.polyline(p, w, alpha(c, 1.0));
    fade(layer, c.a / 255.0);
    img->draw_image(layer, 0, 0);
}
void pen::ring(double x, double y, double r, double w, rgba c) const { img->stroke_circle(X(x), Y(y), r * s, w * s, c); }
void pen::gradient_v(double x1, double y1, double x2, double y2, rgba top, rgba bottom) const {
    img->fill_gradient_v(X(x1), Y(y1), X(x2), Y(y2), top, bottom);
}

void pen::circle_o(double x, double y, double r, rgba c, double ow, rgba o) const {
    // The outline is a full larger disc, not a ring, so it must be painted before the fill.
    circle(x, y, r + ow, o);
    circle(x, y, r, c);
}
void pen::ellipse_o(double x, double y, double rx, double ry, rgba c, double ow, rgba o) const {
    ellipse(x, y, rx + ow, ry + ow, o);
    ellipse(x, y, rx, ry, c);
}
void pen::round_rect_o(double x1, double y1, double x2, double y2, double r, rgba c, double ow, rgba o) const {
    // The corner radius grows by ow as well, which keeps both corners concentric and the border
    // equally wide around them.
    round_rect(x1 - ow, y1 - ow, x2 + ow, y2 + ow, r + ow, o);
    round_rect(x1, y1, x2, y2, r, c);
}
void pen::poly_o(const points& p, rgba c, double ow, rgba o) const {
    poly(p, o);
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        // The stroke is centred on the edge, so it is twice ow wide: one half shows outside and
        // the final fill covers the other. The modulo above closes the shape from the last point
        // to the first.
        line(a.first, a.second, b.first, b.second, ow * 2, o);
    }
    poly(p, c);
}

// ---- stock shapes --------------------------------------------------------------------------

points star_points(double x, double y, double r_out, double r_in, int n, double rot) {
    points p;
    for (int i = 0; i < n * 2; ++i) {
        // Outer and inner points alternate every 180 / n degrees. With n = 5 and rot = -90 the
        // first tip points straight up, since y grows downwards, and the first notch follows at
        // -54.
        const double a = (rot + i * 180.0 / n) * pi / 180;
        const double r = i % 2 ? r_in : r_out;
        p.emplace_back(x + std::cos(a) * r, y + std::sin(a) * r);
    }
    return p;
}

points heart_points(double x, double y, double size) {
    points p;
    // The curve spans 32 units across, from -16 to 16, so a size of 34 gives k = 1 and a heart 32
    // wide.
    const double k = size / 34.0;
    for (int i = 0; i < 48; ++i) {
        const double t = i * 2 * pi / 48;
        const double hx = 16 * std::pow(std::sin(t), 3);
        const double hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y axis points up while the image's points down, hence the minus.
        p.emplace_back(x + hx * k, y - hy * k);
    }
    return p;
}

points regular_points(double x, double y, double r, int n, double rot) {
    points p;
    for (int i = 0; i < n; ++i) {
        const double a = (rot + i * 360.0 / n) * pi / 180;
        p.emplace_back(x + std::cos(a) * r, y + std::sin(a) * r);
    }
    return p;
}

points arc_points(double x, double y, double rx, double ry, double a1, double a2, int steps) {
    points p;
    // Both ends are included, so there are steps + 1 points: 0 to 90 in 3 steps gives 0, 30, 60
    // and 90. steps is a divisor and must be at least 1.
    for (int i = 0; i <= steps; ++i) {
        const double a = (a1 + (a2 - a1) * i / steps) * pi / 180;
        p.emplace_back(x + std::cos(a) * rx, y + std::sin(a) * ry);
    }
    return p;
}

points rotate_points(points p, double cx, double cy, double deg) {
    const double c = std::cos(deg * pi / 180), s = std::sin(deg * pi / 180);
    for (auto& [x, y] : p) {
        // Both offsets are taken before x is overwritten, because the new y needs the old x. With
        // y growing downwards, a positive angle turns clockwise on screen.
        const double dx = x - cx, dy = y - cy;
        x = cx + dx * c - dy * s;
        y = cy + dx * s + dy * c;
    }
    return p;
}

// ---- layer effects -------------------------------------------------------------------------

void shade(image& img, double lx, double ly, double radius, double light, double dark) {
    auto& px = img.pixels();
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            rgba& c = px[size_t(y) * w + x];
            if (!c.a) continue;
            const double t = clamp01(std::hypot(x + 0.5 - lx, y + 0.5 - ly) / radius);
            // Lightening falls from its full strength at the light to nothing at half the radius;
            // darkening then grows to its full strength at the radius and stays there. With light
            // and dark both 0.4, t = 0.25 lightens by 0.2 and t = 0.75 darkens by 0.2.
            const rgba lit = t < 0.5 ? lighter(c, light * (1 - t * 2)) : darker(c, dark * (t * 2 - 1));
            c = rgba{lit.r, lit.g, lit.b, c.a};
        }
}

namespace {
// Distance (chamfer 3-4, in pixels) from every pixel to the nearest mostly opaque pixel.
std::vector<float> distance_to_shape(const image& img) {
    const int w = img.width(), h = img.height();
    constexpr float far = 1e9f;
    // If no pixel reaches alpha 128, the distances stay huge and the effects find nothing within
    // their reach.
    std::vector<float> d(size_t(w) * h, far);
    const auto& px = img.pixels();
    for (size_t i = 0; i < d.size(); ++i)
        if (px[i].a >= 128) d[i] = 0;
    auto at = [&](int x, int y) -> float& { return d[size_t(y) * w + x]; };
    // Costs of a straight and a diagonal step. A pixel two across and one down is 2.4142 away,
    // slightly more than the true 2.236.
    constexpr float a = 1.0f, b = 1.4142f;
    // The first pass carries distances from the left and from the row above, reading neighbours
    // already settled in this pass. The reverse pass below brings in those from the right and from
    // underneath; both are needed to reach every side of a shape.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + a);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + a);
                if (x > 0) v = std::min(v, at(x - 1, y - 1) + b);
                if (x + 1 < w) v = std::min(v, at(x + 1, y - 1) + b);
            }
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + a);
            if (y + 1 < h) {
                v = std::min(v, at(x, y + 1) + a);
                if (x + 1 < w) v = std::min(v, at(x + 1, y + 1) + b);
                if (x > 0) v = std::min(v, at(x - 1, y + 1) + b);
            }
        }
    return d;
}

// Puts `under` below `over`, straight alpha.
rgba over(rgba top, rgba under) {
    const double ta = top.a / 255.0, ua = under.a / 255.0;
    const double oa = ta + ua * (1 - ta);
    // Two fully transparent pixels have no colour to recover, and the division below would be by
    // zero.
    if (oa <= 0) return {};
    // Weights each colour by its alpha, then divides by the combined alpha to get back to straight
    // colour. Two layers of alpha 128 combine to 192.
    auto ch = [&](uint8_t t, uint8_t u) { return u8((t * ta + u * ua * (1 - ta)) / oa); };
    return rgba{ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), u8(oa * 255)};
}
}  // namespace

void outline(image& img, double width, rgba c) {
    const auto d = distance_to_shape(img);
    auto& px = img.pixels();
    for (size_t i = 0; i < px.size(); ++i) {
        // The extra half pixel softens the rim: at width 2, a distance of 1 is fully covered, 2 is
        // half covered and 2.5 or more gets nothing.
        const double cov = clamp01(width + 0.5 - d[i]);
        if (cov <= 0) continue;
        // The outline goes underneath, so opaque pixels keep their colour while partly transparent
        // edge pixels are backed by it and leave no gap.
        px[i] = over(px[i], alpha(c, cov * c.a / 255.0));
    }
}

void glow(image& img, double radius, rgba c) {
    const auto d = distance_to_shape(img);
    auto& px = img.pixels();
    for (size_t i = 0; i < px.size(); ++i) {
        // This also keeps t from going negative, since squaring it below would make the halo grow
        // again further out.
        if (d[i] > radius) continue;
        // The squared falloff fades fast: at half the radius, a quarter of c's alpha is left.
        const double t = 1 - d[i] / radius;
        px[i] = over(px[i], alpha(c, t * t * c.a / 255.0));
    }
}

image outline_only(const image& img, double width, rgba c) {
    const auto d = distance_to_shape(img);
    image out(img.width(), img.height());
    auto& px = out.pixels();
    const auto& src = img.pixels();
    for (size_t i = 0; i < px.size(); ++i) {
        // Scaling by the source's transparency clears the ring under opaque pixels and thins it
        // along soft edges. The source image is left unchanged.
        const double cov = clamp01(width + 0.5 - d[i]) * (1 - src[i].a / 255.0);
        if (cov > 0) px[i] = alpha(c, cov * c.a / 255.0);
    }
    return out;
}

void fade(image& img, double a) {
    for (auto& c : img.pixels()) c.a = u8(c.a * clamp01(a));
}

void grain(image& img, uint64_t seed, double amount) {
    // The generator below would stay at zero forever if started there; adding 1 gives seed 0 a
    // working state.
    uint64_t s = seed * 0x9E3779B97F4A7C15ULL + 1;
    for (auto& c : img.pixels()) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // Skipped only after the generator has advanced, so a pixel's grain depends on its place
        // and the seed, not on what else is painted.
        if (!c.a) continue;
        // The top 53 bits become a fraction from 0 up to 1, then a value between -1 and 1. One k
        // shifts all three channels, changing brightness more than hue; an amount of 0.02 moves
        // them by up to about 5.
        const double k = ((s >> 11) * (1.0 / 9007199254740992.0) * 2 - 1) * amount * 255;
        c = rgba{u8(c.r + k), u8(c.g + k), u8(c.b + k), c.a};
    }
}

// ---- lettering -----------------------------------------------------------------------------

namespace {
struct glyph {
    double advance;                 // in cell heights
    std::vector<points> strokes;    // cell coordinates, 0..advance x 0..1
};
// Built on the first call and reused. Measuring and drawing both read this table, so a new letter
// needs only an entry here.
const std::map<char, glyph>& glyphs() {
    static const std::map<char, glyph> g = {
        {'S', {0.62, {{{0.56, 0.12}, {0.44, 0.02}, {0.2, 0.02}, {0.06, 0.14}, {0.06, 0.32}, {0.2, 0.44},
                       {0.44, 0.54}, {0.56, 0.66}, {0.56, 0.86}, {0.42, 0.98}, {0.16, 0.98}, {0.04, 0.88}}}}},
        {'E', {0.56, {{{0.52, 0.02}, {0.06, 0.02}, {0.06, 0.98}, {0.52, 0.98}}, {{0.06, 0.5}, {0.44, 0.5}}}}},
        {'V', {0.66, {{{0.04, 0.02}, {0.33, 0.98}, {0.62, 0.02}}}}},
        {'N', {0.66, {{{0.06, 0.98}, {0.06, 0.02}, {0.6, 0.98}, {0.6, 0.02}}}}},
        {'L', {0.52, {{{0.06, 0.02}, {0.06, 0.98}, {0.5, 0.98}}}}},
        {'I', {0.2, {{{0.1, 0.02}, {0.1, 0.98}}}}},
        {'T', {0.6, {{{0.02, 0.02}, {0.58, 0.02}}, {{0.3, 0.02}, {0.3, 0.98}}}}},
        {'A', {0.66, {{{0.04, 0.98}, {0.33, 0.02}, {0.62, 0.98}}, {{0.16, 0.64}, {0.5, 0.64}}}}},
        {'O', {0.7, {{{0.35, 0.02}, {0.1, 0.12}, {0.04, 0.5}, {0.1, 0.88}, {0.35, 0.98}, {0.6, 0.88},
                       {0.66, 0.5}, {0.6, 0.12}, {0.35, 0.02}}}}},
        {'D', {0.64, {{{0.06, 0.02}, {0.06, 0.98}, {0.34, 0.98}, {0.56, 0.84}, {0.6, 0.5}, {0.56, 0.16},
                       {0.34, 0.02}, {0.06, 0.02}}}}},
        {'R', {0.6, {{{0.06, 0.98}, {0.06, 0.02}, {0.4, 0.02}, {0.54, 0.12}, {0.54, 0.38}, {0.4, 0.5},
                       {0.06, 0.5}}, {{0.3, 0.5}, {0.56, 0.98}}}}},
        {'X', {0.62, {{{0.04, 0.02}, {0.58, 0.98}}, {{0.58, 0.02}, {0.04, 0.98}}}}},
        {'?', {0.56, {{{0.06, 0.2}, {0.16, 0.04}, {0.38, 0.02}, {0.52, 0.16}, {0.5, 0.36}, {0.28, 0.54},
                       {0.28, 0.7}}, {{0.28, 0.9}, {0.28, 0.94}}}}},
        {' ', {0.4, {}}},
    };
    return g;
}
}  // namespace

double letters_width(const std::string& text, double h) {
    double x = 0;
    for (char ch : text) {
        auto it = glyphs().find(ch);
        // An unknown character takes 0.4 plus the 0.14 gap, matching the 0.54 that letters skips,
        // so measured and drawn text stay aligned.
        x += ((it == glyphs().end()) ? 0.4 : it->second.advance) * h + h * 0.14;
    }
    // Drops the gap after the last character: "IT" at height 10 measures 2 + 1.4 + 6 = 9.4.
    return x > 0 ? x - h * 0.14 : 0;
}

double letters(const pen& p, const std::string& text, double x, double y, double h, double w, rgba c) {
    double cx = x;
    for (char ch : text) {
        auto it = glyphs().find(ch);
        if (it == glyphs().end()) {
            cx += 0.54 * h;
            continue;
        }
        for (const auto& s : it->second.strokes) {
            points q;
            // Glyph coordinates scale with h, but the stroke width w is given separately in the
            // pen's units.
            for (auto [gx, gy] : s) q.emplace_back(cx + gx * h, y + gy * h);
            p.polyline(q, w, c);
            if (q.size() == 1 || (q.size() == 2 && q[0] == q[1])) p.circle(q[0].first, q[0].second, w / 2, c);
        }
        cx += it->second.advance * h + h * 0.14;
    }
    // Includes the gap after the last character, so this is 0.14 h more than letters_width; it
    // tells where following text would start.
    return cx - x;
}

uint64_t seed_of(uint64_t a, uint64_t b, uint64_t c) {
    // Each argument gets its own multiplier, so swapping two values changes the seed, and the
    // offsets let b and c contribute even when zero. Overflow simply wraps, as the type is
    // unsigned.
    uint64_t z = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL) * 0xBF58476D1CE4E5B9ULL ^
                 (c + 0x94D049BB133111EBULL) * 0x94D049BB133111EBULL;
    // Folds high bits into low ones around a multiplication, so inputs that differ slightly give
    // seeds that differ widely.
    z ^= z >> 31;
    z *= 0xBF58476D1CE4E5B9ULL;
    return z ^ (z >> 29);
}

}  // namespace assets::paint
