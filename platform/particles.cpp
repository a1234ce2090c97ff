// Particle systems. Every effect is one row of the table below; a system emits from where it
// stands (a burst when made, then a stream for a while), and its particles live in room
// space, so moving the system moves the emitter and leaves flying particles where they are.
// Each system has its own generator seeded from its id: the same effect looks the same every
// run, and the game's own random sequence is never touched by a visual effect.

#include "platform/particles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/core_internal.h"
#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/random.h"
#include "platform/system.h"

namespace plat {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double deg2rad = pi / 180.0;

enum class shape { dot, star, spark, smoke, ring, shard, count };

struct effect_def {
    const char* name;
    shape form;
    bool additive;
    int burst;              // particles made at once
    double stream;          // particles per frame while streaming (fractions accumulate)
    int stream_frames;      // how long the stream lasts
    double region;          // emission radius around the system's point
    int life_min, life_max; // frames
    double speed_min, speed_max;
    double dir_centre, dir_spread;  // degrees, turned with the system
    double gravity;         // added to the downward speed each frame (negative rises)
    double drag;            // speed kept each frame
    double size_min, size_max, size_end;  // size in pixels; size_end multiplies it at death
    double spin;            // degrees per frame, random sign
    std::vector<color> palette;  // each particle picks one
    color end;              // colour at death (mixed from the picked one)
    double alpha_start, alpha_end;
};

// The game's effects by number. Looks are chosen to read at a glance at 60 fps: bright
// additive sparks for hits, soft normal-blended smoke for a card leaving, rising gold for
// gains and falling red for losses.
const std::vector<effect_def>& effects() {
    static const std::vector<effect_def> table = {
        // 1: the streak of a heavy blow, flying along the system's angle.
        {"blow streak", shape::spark, true, 22, 0, 0, 8, 14, 24, 9, 20, 0, 18, 0, 0.88, 8, 14, 0.4, 0,
         {make_color_rgb(255, 240, 200), make_color_rgb(255, 200, 90)}, make_color_rgb(255, 90, 30), 1, 0},
        // 2: a heavy impact: sparks and shards in every direction.
        {"impact", shape::shard, true, 34, 0, 0, 10, 16, 32, 5, 15, 0, 180, 0.15, 0.9, 10, 18, 0.3, 12,
         {make_color_rgb(255, 255, 230), make_color_rgb(255, 210, 80), make_color_rgb(255, 140, 60)},
         make_color_rgb(200, 40, 20), 1, 0},
        // 3: a soul leaving or coming back: pale wisps drifting up.
        {"soul wisps", shape::dot, true, 16, 0.8, 30, 40, 30, 55, 0.3, 1.4, 90, 60, -0.04, 0.97, 12, 22, 0.2, 0,
         {make_color_rgb(200, 180, 255), make_color_rgb(160, 220, 255)}, make_color_rgb(90, 60, 200), 0.9, 0},
        // 4: a cheerful pop of coloured stars (the mascot, a small success).
        {"star pop", shape::star, true, 26, 0, 0, 12, 35, 55, 3, 8, 90, 180, 0.22, 0.95, 16, 26, 0.5, 8,
         {make_color_rgb(255, 220, 80), make_color_rgb(120, 220, 255), make_color_rgb(255, 130, 200),
          make_color_rgb(150, 255, 150)},
         make_color_rgb(255, 255, 255), 1, 0},
        // 5: a card vanishing in a puff of dust.
        {"dust puff", shape::smoke, false, 14, 0, 0, 40, 22, 36, 0.8, 2.6, 90, 180, -0.02, 0.93, 26, 44, 1.9, 2,
         {make_color_rgb(235, 230, 225), make_color_rgb(210, 205, 200)}, make_color_rgb(170, 165, 160), 0.55, 0},
        // 6: a copy made: a shimmer of blue sparkles over the card.
        {"shimmer", shape::star, true, 8, 1.5, 40, 70, 20, 34, 0.2, 0.8, 90, 180, -0.02, 0.98, 12, 22, 0.1, 4,
         {make_color_rgb(170, 220, 255), make_color_rgb(255, 255, 255)}, make_color_rgb(60, 120, 255), 1, 0},
        // 7: poison: green bubbles rising.
        {"poison bubbles", shape::ring, false, 10, 0.7, 45, 45, 35, 60, 0.3, 1.2, 90, 40, -0.05, 0.97, 12, 24, 1.3, 0,
         {make_color_rgb(120, 220, 80), make_color_rgb(170, 240, 90)}, make_color_rgb(60, 120, 30), 0.9, 0},
        // 8: a summon: golden motes rising from a ring around the card.
        {"summon motes", shape::dot, true, 30, 0.6, 40, 80, 30, 50, 0.6, 1.8, 90, 30, -0.03, 0.98, 8, 16, 0.3, 0,
         {make_color_rgb(255, 230, 140), make_color_rgb(255, 250, 220)}, make_color_rgb(255, 150, 40), 1, 0},
        // 9: a stat going up: gold sparkles rising.
        {"stat up", shape::star, true, 6, 0.7, 40, 26, 24, 40, 0.6, 1.8, 90, 35, -0.05, 0.97, 14, 22, 0.3, 6,
         {make_color_rgb(255, 230, 90), make_color_rgb(255, 255, 200)}, make_color_rgb(255, 140, 20), 1, 0},
        // 10: a stat going down: red drops falling.
        {"stat down", shape::dot, false, 6, 0.7, 40, 26, 24, 40, 0.4, 1.2, 270, 35, 0.12, 0.97, 10, 16, 0.6, 0,
         {make_color_rgb(235, 70, 80), make_color_rgb(200, 40, 60)}, make_color_rgb(90, 20, 40), 1, 0},
        // 11: coins glinting: a quick gold sparkle burst.
        {"gold glint", shape::star, true, 16, 0, 0, 20, 18, 30, 2, 6, 90, 180, 0.1, 0.92, 14, 26, 0.2, 10,
         {make_color_rgb(255, 215, 60), make_color_rgb(255, 245, 170)}, make_color_rgb(200, 120, 10), 1, 0},
        // 12: ice breaking: pale shards falling away.
        {"ice shards", shape::shard, false, 20, 0, 0, 30, 24, 40, 2, 7, 90, 180, 0.25, 0.96, 10, 18, 0.7, 9,
         {make_color_rgb(220, 245, 255), make_color_rgb(160, 215, 255)}, make_color_rgb(120, 180, 230), 0.95, 0},
    };
    return table;
}

struct particle {
    double x, y, vx, vy, angle, spin, size;
    int age, life;
    color c;
};

struct system {
    int effect;  // index into the table
    double x, y, depth, angle = 0;
    int age = 0;
    double stream_acc = 0;
    rng gen;
    std::vector<particle> parts;
};

struct particle_state {
    std::map<int, system> systems;
    int next_id = 1;
    std::vector<detail::texture_ref> shapes;  // by shape, made on first draw
    std::vector<detail::quad> quads;
    std::vector<rgba> colors;
};

particle_state& ps_state() {
    static particle_state s;
    return s;
}

double rnd(rng& g, double lo, double hi) { return lo + g.random_real(1.0) * (hi - lo); }

void emit(system& s, int n) {
    const effect_def& e = effects()[size_t(s.effect)];
    for (int k = 0; k < n; ++k) {
        particle p{};
        const double ra = rnd(s.gen, 0, 2 * pi), rr = e.region * std::sqrt(s.gen.random_real(1.0));
        p.x = s.x + rr * std::cos(ra);
        p.y = s.y + rr * std::sin(ra);
        const double dir = (s.angle + e.dir_centre + rnd(s.gen, -e.dir_spread, e.dir_spread)) * deg2rad;
        const double sp = rnd(s.gen, e.speed_min, e.speed_max);
        p.vx = sp * std::cos(dir);
        p.vy = -sp * std::sin(dir);
        p.angle = rnd(s.gen, 0, 360);
        p.spin = e.spin * (s.gen.next_u32() & 1 ? 1 : -1) * rnd(s.gen, 0.5, 1.0);
        p.size = rnd(s.gen, e.size_min, e.size_max);
        p.life = int(s.gen.irandom_range(e.life_min, e.life_max));
        p.c = e.palette.empty() ? c_white : e.palette[size_t(s.gen.irandom_range(0, int64_t(e.palette.size()) - 1))];
        s.parts.push_back(p);
    }
}

// Shape pictures, white so that each particle's colour tints them.
image paint_shape(shape sh) {
    constexpr int n = 32;
    image img(n, n);
    const rgba white{255, 255, 255, 255};
    switch (sh) {
    case shape::dot:
    case shape::smoke:
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0) / (n / 2.0);
                if (d >= 1) continue;
                // A bright core for sparks of light; smoke is softer all the way.
                const double a = sh == shape::dot ? std::pow(1 - d, 1.6) : (1 - d * d) * (1 - d * d) * 0.9;
                img.set(x, y, rgba{255, 255, 255, uint8_t(std::lround(a * 255))});
            }
        break;
    case shape::star: {
        std::vector<std::pair<double, double>> pts;
        for (int k = 0; k < 8; ++k) {
            const double r = k % 2 ? 4.0 : 15.5, a = k * pi / 4 - pi / 2;
            pts.emplace_back(16 + r * std::cos(a), 16 + r * std::sin(a));
        }
        img.fill_polygon(pts, white);
        img.fill_circle(16, 16, 4, white);
        break;
    }
    case shape::spark:
        img.fill_ellipse(16, 16, 15.5, 3.5, rgba{255, 255, 255, 160});
        img.fill_ellipse(16, 16, 10, 1.8, white);
        break;
    case shape::ring:
        img.stroke_circle(16, 16, 13, 3, white);
        img.fill_circle(11, 11, 3, rgba{255, 255, 255, 200});
        break;
    case shape::shard:
        img.fill_polygon({{16, 1}, {24, 16}, {16, 31}, {10, 14}}, white);
        break;
    case shape::count:
        break;
    }
    return img;
}

const detail::texture_ref& shape_texture(shape sh) {
    auto& s = ps_state();
    if (s.shapes.empty()) s.shapes.resize(size_t(shape::count));
    auto& t = s.shapes[size_t(sh)];
    // Textures die with the renderer; a new one comes with the next init.
    if (!detail::texture_valid(t)) t = detail::texture_from_image(paint_shape(sh));
    return t;
}

system* find(int ps) {
    auto& m = ps_state().systems;
    auto it = m.find(ps);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

int part_system_create(int effect, double x, double y, double depth) {
    if (effect < 1 || effect > int(effects().size())) {
        log_line("particles: no effect number " + std::to_string(effect));
        return -1;
    }
    auto& st = ps_state();
    const int id = st.next_id++;
    system s{effect - 1, x, y, depth, 0, 0, 0, rng(uint64_t(id) * 7919 + uint64_t(effect)), {}};
    st.systems.emplace(id, std::move(s));
    return id;
}

bool part_system_exists(int ps) { return find(ps) != nullptr; }
void part_system_position(int ps, double x, double y) {
    if (system* s = find(ps)) {
        s->x = x;
        s->y = y;
    }
}
void part_system_depth(int ps, double depth) {
    if (system* s = find(ps)) s->depth = depth;
}
void part_system_angle(int ps, double degrees) {
    if (system* s = find(ps)) s->angle = degrees;
}
void part_system_destroy(int ps) { ps_state().systems.erase(ps); }
int part_system_count() { return int(ps_state().systems.size()); }
int part_particle_count(int ps) {
    const system* s = find(ps);
    return s ? int(s->parts.size()) : 0;
}

namespace detail {

void particles_step() {
    for (auto& [id, s] : ps_state().systems) {
        const effect_def& e = effects()[size_t(s.effect)];
        if (s.age == 0) emit(s, e.burst);
        if (s.age < e.stream_frames) {
            s.stream_acc += e.stream;
            const int n = int(s.stream_acc);
            s.stream_acc -= n;
            emit(s, n);
        }
        for (particle& p : s.parts) {
            p.vx *= e.drag;
            p.vy = p.vy * e.drag + e.gravity;
            p.x += p.vx;
            p.y += p.vy;
            p.angle += p.spin;
            ++p.age;
        }
        std::erase_if(s.parts, [](const particle& p) { return p.age >= p.life; });
        ++s.age;
    }
}

void particles_clear() { ps_state().systems.clear(); }

std::vector<std::pair<double, int>> particle_draw_list() {
    std::vector<std::pair<double, int>> out;
    for (const auto& [id, s] : ps_state().systems)
        if (!s.parts.empty()) out.emplace_back(s.depth, id);
    return out;
}

void particle_draw(int ps) {
    system* s = find(ps);
    if (!s || s->parts.empty()) return;
    const effect_def& e = effects()[size_t(s->effect)];
    const texture_ref& tex = shape_texture(e.form);
    if (!tex) return;
    auto& st = ps_state();
    st.quads.clear();
    st.colors.clear();
    for (const particle& p : s->parts) {
        const double t = p.life > 0 ? double(p.age) / p.life : 1.0;
        const double size = p.size * (1 + (e.size_end - 1) * t);
        // Fade in over the first frames so bursts do not pop, then out to the end alpha.
        const double fade_in = std::min(1.0, (p.age + 1) / 3.0);
        const double a = (e.alpha_start + (e.alpha_end - e.alpha_start) * t * t) * fade_in;
        if (a <= 0.003 || size <= 0.05) continue;
        const color c = merge_color(p.c, e.end, t);
        double hw = size / 2, hh = size / 2, ang = p.angle * deg2rad;
        if (e.form == shape::spark) {
            // Streaks stretch along their flight.
            const double v = std::hypot(p.vx, p.vy);
            hw = size / 2 + v * 1.5;
            hh = size / 4;
            ang = std::atan2(p.vy, p.vx);
        }
        const double cs = std::cos(ang), sn = std::sin(ang);
        auto corner = [&](double lx, double ly) {
            return vec2{float(p.x + lx * cs - ly * sn), float(p.y + lx * sn + ly * cs)};
        };
        st.quads.push_back({0, 0, float(texture_width(tex)), float(texture_height(tex)),
                            {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)}});
        st.colors.push_back(rgba{uint8_t(color_get_red(c)), uint8_t(color_get_green(c)), uint8_t(color_get_blue(c)),
                                 uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255))});
    }
    const blend keep = gpu_get_blendmode();
    gpu_set_blendmode(e.additive ? blend::add : blend::normal);
    draw_quads_rgba(tex, st.quads, st.colors);
    gpu_set_blendmode(keep);
}

}  // namespace detail

}  // namespace plat
