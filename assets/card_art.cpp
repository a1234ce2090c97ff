// Card pictures: creatures for units and tokens, objects for tools, magic for spells,
// medallions for skills, and the playable characters' portraits. Each picture draws its
// features from a generator seeded by its kind and card index, so every card differs and
// repaints the same. The class sets the colour family and the props, the tier the ornament.

#include <cmath>

#include "assets/art_catalog.h"
#include "platform/random.h"

namespace assets {

using namespace paint;

namespace {

// Painters place their features on a 200-unit grid. card_art_def divides the canvas width by this
// size to get the pen scale, so a 200-pixel card is drawn at scale 1.
constexpr int art_size = 200;      // card pictures: 200 x 200, centred
constexpr int portrait_w = 400, portrait_h = 520;

// Each draw moves the generator on, so the order and number of draws are part of a card's look.
// Inserting or removing one changes what later draws give for the same seed.
struct dice {
    plat::rng r;
    explicit dice(uint64_t seed) : r(seed) {}
    int i(int lo, int hi) { return int(r.irandom_range(lo, hi)); }
    double f(double lo, double hi) { return lo + r.random_real(hi - lo); }
    bool chance(double p) { return r.random_real(1.0) < p; }
};

const rgba ink = rgb(52, 38, 56);
const rgba white = rgb(255, 255, 255);
const rgba gold = rgb(255, 210, 70);
const rgba gold_dark = rgb(170, 110, 20);

// Base hue and saturation range of each class (0: none).
struct class_theme {
    // Hue is in degrees and spread reaches to either side of it, so class 1 rolls from -14 to 30
    // and class 4 from 315 to 375. The result goes to hsv without being wrapped into 0 to 360.
    double hue, spread, sat_lo, sat_hi;
    // Colours the features that should stand out from the skin, such as horns, antenna bulb,
    // helmet band, wisps, brow gem and rune stones, so they keep one class colour while the skin
    // hue varies.
    rgba accent;
};
class_theme theme_of(int class_type) {
    switch (class_type) {
        case 1: return {8, 22, 0.55, 0.8, rgb(200, 205, 220)};      // combat: reds, steel
        case 2: return {205, 25, 0.45, 0.75, rgb(250, 235, 180)};   // research: blues, paper
        case 3: return {275, 20, 0.25, 0.5, rgb(160, 255, 190)};    // death: violets, ghost-light
        case 4: return {345, 30, 0.35, 0.65, rgb(255, 236, 120)};   // supporter: pinks, halo gold
        case 5: return {150, 28, 0.45, 0.75, rgb(140, 250, 255)};   // summon: greens, rune cyan
        default: return {40, 160, 0.4, 0.7, rgb(255, 255, 255)};
    }
}

// The inner radius is 0.28 of the outer one, which makes the four points thin; a radius of 8
// pinches in to 2.24.
void sparkle(const pen& p, double x, double y, double r, rgba c) {
    p.poly(star_points(x, y, r, r * 0.28, 4, 0), c);
}

// ---- creature parts ------------------------------------------------------------------------

struct creature {
    // These are codes that the switches below turn into shapes, except eyes, which is a count of 1
    // to 3, and side, which is 1 or -1 and multiplies x offsets to mirror a prop to the other
    // flank.
    int body, top, belly, eyes, eye_style, mouth, prop, side;
    // Centre and half extents are in grid units, with y growing downwards. Face, props and
    // ornaments are placed from them, so they follow the body when its size changes.
    double cx, cy, rx, ry, eye_size, hue;
    rgba skin, skin_dark, belly_c;
    bool arms, feet, enemy;
};

// Rolls the traits that the drawing functions share, in a fixed order. Some draws happen only
// under a condition, so a class or body change can also shift the traits rolled after it.
creature roll_creature(dice& d, const art_desc& desc) {
    const class_theme t = theme_of(desc.class_type);
    creature c{};
    c.body = d.i(0, 6);
    // The chance is drawn for class 3 alone, because the test before it stops the expression. It
    // overrides the body already rolled, so a ghost can come from either draw.
    if (desc.class_type == 3 && d.chance(0.35)) c.body = 5;  // ghosts haunt the death class
    c.top = d.i(0, 7);
    c.belly = d.i(0, 3);
    // One eye comes up 12 times in 100. The second draw is made only when the first fails, so
    // three eyes come up 0.88 * 0.1, about 9 in 100, and two eyes take the rest.
    c.eyes = d.chance(0.12) ? 1 : (d.chance(0.1) ? 3 : 2);
    c.eye_style = d.i(0, 4);
    c.mouth = d.i(0, 5);
    c.prop = d.i(0, 2);
    c.side = d.chance(0.5) ? 1 : -1;
    // Skin, outline, belly, iris and several props take their hue from this value, so shifting it
    // here moves the whole palette together.
    c.hue = t.hue + d.f(-t.spread, t.spread);
    c.skin = hsv(c.hue, d.f(t.sat_lo, t.sat_hi), d.f(0.78, 0.96));
    c.skin_dark = hsv(c.hue + 10, 0.75, 0.35);
    c.belly_c = hsv(c.hue + d.f(-40, 40), d.f(0.1, 0.3), 0.98);
    // Tokens shrink in body and eyes to 0.8, but fixed offsets such as ear height and mouth width
    // are not scaled.
    const double size = desc.kind == art_kind::token ? 0.8 : 1.0;
    c.rx = d.f(46, 62) * size;
    c.ry = d.f(44, 62) * size;
    // Bodies 1 and 2 are the default ellipse stretched tall or wide. This must come before cy is
    // worked out, since cy depends on the final ry.
    if (c.body == 1) c.ry *= 1.15, c.rx *= 0.85;
    if (c.body == 2) c.rx *= 1.15, c.ry *= 0.85;
    c.cx = 100;
    // Shorter bodies are moved down so that they stay near the same ground line. With ry 62 the
    // centre is 118 and the bottom 180; with ry 44 the centre is 128.8 and the bottom 172.8, where
    // a fixed centre would leave it at 162.
    c.cy = 118 + (62 - c.ry) * 0.6;
    c.eye_size = d.f(7, 13) * size;
    c.arms = d.chance(0.6);
    // The ghost has a hem instead of feet, and for it the chance is not drawn at all.
    c.feet = c.body != 5 && d.chance(0.75);
    c.enemy = desc.is_enemy_only;
    return c;
}

// Fills the silhouette in one flat colour from overlapping shapes. The seams between them vanish
// because the caller shades and outlines the layer as a whole. A change to the upper edge here
// needs the same change in body_top.
void body_shape(const pen& p, const creature& c, rgba col) {
    const double x = c.cx, y = c.cy, rx = c.rx, ry = c.ry;
    switch (c.body) {
        case 3:  // pear: a small head on a broad base
            p.circle(x, y + ry * 0.25, rx, col);
            p.circle(x, y - ry * 0.45, rx * 0.72, col);
            break;
        case 4:  // rounded block
            p.round_rect(x - rx, y - ry, x + rx, y + ry, rx * 0.45, col);
            break;
        case 5: {  // ghost: dome with a wavy hem
            p.circle(x, y - ry * 0.15, rx, col);
            // The hem polygon starts at the level of the dome's centre, where the circle is
            // widest, so its straight sides continue the dome without a step.
            points hem{{x - rx, y - ry * 0.15}};
            for (int i = 0; i <= 8; ++i) {
                const double hx = x - rx + rx * 2 * i / 8.0;
                // Even points hang to the full ry and odd ones stop at 0.75, which gives five low
                // tips with four notches between them. Both end points are even, so the sides run
                // all the way down.
                hem.emplace_back(hx, y + ry * (i % 2 ? 0.75 : 1.0));
            }
            hem.emplace_back(x + rx, y - ry * 0.15);
            p.poly(hem, col);
            break;
        }
        case 6: {  // teardrop flame
            // The arc sweeps round the lower part and leaves a gap at the top, which the single
            // tip point closes into a flame. Its centre is 0.2 ry down with a radius of 0.8 ry, so
            // the bottom still lands on y + ry.
            points q = arc_points(x, y + ry * 0.2, rx, ry * 0.8, -20, 200, 24);
            q.emplace_back(x, y - ry * 1.15);
            p.poly(q, col);
            break;
        }
        default:
            // Takes bodies 0, 1 and 2; the last two differ just by the stretch that roll_creature
            // gave their radii.
            p.ellipse(x, y, rx, ry, col);
    }
}

// Gives the height at which ears, hats, halos and crowns attach, and has to match body_shape. With
// cy 120 and both radii 50, an oval gives 70, a pear 61.5 and a ghost 62.5.
double body_top(const creature& c) {
    switch (c.body) {
        case 3: return c.cy - c.ry * 0.45 - c.rx * 0.72;
        case 5: return c.cy - c.ry * 0.15 - c.rx;
        // The flame's tip really reaches 1.15 ry, but this stops at 1.0, so headwear sits a little
        // down on the narrow point instead of balancing on its end.
        case 6: return c.cy - c.ry * 1.0;
        default: return c.cy - c.ry;
    }
}

// Drawn before the body on the same layer, so the bases of ears and horns disappear behind it.
// Starting 6 units below the top keeps them buried and leaves no gap. A top of 0 adds nothing.
void top_feature(const pen& p, const creature& c, rgba col, rgba accent) {
    const double ty = body_top(c) + 6, x = c.cx, w = c.rx * 0.55;
    switch (c.top) {
        case 1:  // pointed ears
            // The sign s mirrors the ear about the centre line. With rx 50, w is 27.5 and the two
            // tips stand about 37 units either side of the middle.
            for (int s : {-1, 1})
                p.poly({{x + s * w * 0.5, ty + 6}, {x + s * w * 1.35, ty - 30}, {x + s * w * 1.45, ty + 14}}, col);
            break;
        case 2:  // round ears
            for (int s : {-1, 1}) p.circle(x + s * w * 1.1, ty + 2, 15, col);
            break;
        case 3:  // horns
            for (int s : {-1, 1})
                p.poly({{x + s * w * 0.5, ty + 8}, {x + s * w * 0.95, ty - 28}, {x + s * w * 1.3, ty + 10}},
                       lighter(accent, 0.2));
            break;
        case 4:  // antenna with a bulb
            p.line(x, ty + 4, x + 10, ty - 26, 4, darker(col, 0.2));
            p.circle(x + 10, ty - 28, 7, accent);
            break;
        case 5:  // sprout
            p.line(x, ty + 6, x, ty - 16, 4, rgb(70, 150, 60));
            p.ellipse(x - 10, ty - 18, 11, 6, rgb(110, 200, 90));
            p.ellipse(x + 10, ty - 20, 11, 6, rgb(90, 185, 80));
            break;
        case 6:  // tuft of flame
            p.poly({{x - 16, ty + 8}, {x - 8, ty - 22}, {x, ty - 6}, {x + 8, ty - 30}, {x + 18, ty + 8}},
                   lighter(col, 0.25));
            break;
        case 7:  // long ears
            for (int s : {-1, 1}) p.ellipse(x + s * w * 0.7, ty - 18, 9, 26, col);
            break;
        default:
            break;
    }
}

// Draws one eye centred on x, y with radius r. The look value of -1, 0 or 1 slides the pupil
// sideways, and face passes the same value for each eye so that they look the same way.
void eye(const pen& p, double x, double y, double r, int style, bool enemy, rgba iris, int look) {
    const rgba pupil = enemy ? rgb(200, 30, 40) : ink;
    switch (style) {
        case 1:  // happy arcs
            // The closed arc has no pupil, so look, iris and the enemy colour have no effect on
            // this style.
            p.polyline(arc_points(x, y + r * 0.3, r * 0.9, r * 0.8, 200, 340, 10), r * 0.45, ink);
            return;
        case 4:  // sleepy: lid over the top half
            p.circle_o(x, y, r, white, 2, ink);
            p.circle(x + look * r * 0.2, y + r * 0.25, r * 0.55, pupil);
            // The lid is painted over the finished pupil. With r 10 the pupil's top is 3 above the
            // centre and the lid ends 0.5 above it, so the top 2.5 are cut off. The lid is 2 wider
            // on each side to cover the eye's outline too.
            p.rect(x - r - 2, y - r - 2, x + r + 2, y - r * 0.05, darker(iris, 0.1));
            p.line(x - r - 1, y - r * 0.05, x + r + 1, y - r * 0.05, 2.5, ink);
            return;
        default: {
            p.circle_o(x, y, r, white, 2, ink);
            // For style 2 this is the radius of the coloured iris, and the pupil takes 0.6 of it;
            // otherwise it is the pupil itself. With r 10 that is an iris of 7.8 with a pupil of
            // 4.68, or a plain pupil of 5.5.
            const double pr = style == 2 ? r * 0.78 : r * 0.55;
            if (style == 2) p.circle(x + look * r * 0.1, y + r * 0.08, pr, iris);
            p.circle(x + look * r * 0.18, y + r * 0.12, style == 2 ? pr * 0.6 : pr, pupil);
            // The highlight moves with the pupil and is set up and to the left, in line with the
            // light on the body. The floor of 1.5 keeps it visible in small eyes.
            p.circle(x + look * r * 0.18 - pr * 0.35, y - pr * 0.35, std::max(1.5, pr * 0.35), white);
            if (style == 3 || enemy) {  // cross brows
                p.line(x - r * 1.1, y - r * 1.35 - 3, x + r * 0.9, y - r * 0.75 - 3, 3.5, ink);
            }
        }
    }
}

// Draws eyes, brows, mouth and blush straight onto the canvas after the body was shaded and
// outlined, so neither effect touches the face. Positions hang from the eye line, so moving ey
// moves the whole face.
void face(const pen& p, const creature& c, rgba iris, dice& d) {
    // The pear's eyes go to the centre of its head circle, 0.45 ry up; other bodies carry them
    // 0.18 ry above the middle. class_props_front repeats this formula for the glasses, so change
    // both together.
    const double ey = c.body == 3 ? c.cy - c.ry * 0.45 : c.cy - c.ry * 0.18;
    const double gap = c.eye_size * (c.eyes == 3 ? 1.9 : 1.45) + 4;
    const int look = d.i(-1, 1);
    for (int k = 0; k < c.eyes; ++k) {
        // Spreads the eyes evenly about the centre line: one eye gets offset 0, two get half a gap
        // either way, and three get -gap, 0 and +gap.
        const double ex = c.cx + (k - (c.eyes - 1) / 2.0) * gap;
        // The middle one of three eyes is raised by 0.6 of its size, so the three form a shallow
        // triangle instead of a row.
        const double eyy = c.eyes == 3 && k == 1 ? ey - c.eye_size * 0.6 : ey;
        eye(p, ex, eyy, c.eye_size, c.eye_style, c.enemy, iris, look);
    }
    // Each brow climbs from a low inner end to a higher outer end, which makes the scowl. With eye
    // size 10 and a gap of 18.5 it runs from 3.7 out and 13 up to 19.25 out and 19 up.
    if (c.enemy && c.eye_style != 1 && c.eye_style != 3)
        for (int s : {-1, 1})
            p.line(c.cx + s * gap * 0.2, ey - c.eye_size * 1.3, c.cx + s * (gap * 0.5 + c.eye_size), ey - c.eye_size * 1.9, 3.5, ink);
    // Larger eyes push the mouth down by their own radius, so the 12 units of clearance below them
    // stay the same.
    const double my = ey + c.eye_size + 12;
    const double mx = c.cx;
    switch (c.mouth) {
        case 1:  // open
            p.ellipse_o(mx, my + 2, 8, 6, rgb(150, 40, 60), 2, ink);
            p.ellipse(mx, my + 5, 5, 2.5, rgb(240, 120, 140));
            break;
        case 2:  // fangs
            p.polyline(arc_points(mx, my - 4, 11, 7, 20, 160, 10), 3, ink);
            p.poly({{mx - 7, my + 1}, {mx - 4, my + 9}, {mx - 1, my + 2}}, white);
            p.poly({{mx + 7, my + 1}, {mx + 4, my + 9}, {mx + 1, my + 2}}, white);
            break;
        case 3:  // cat mouth
            p.polyline({{mx - 10, my}, {mx - 5, my + 5}, {mx, my}, {mx + 5, my + 5}, {mx + 10, my}}, 3, ink);
            break;
        case 4:  // small o
            p.circle_o(mx, my + 2, 3.5, rgb(150, 40, 60), 2, ink);
            break;
        case 5: {  // toothy grin
            points m = arc_points(mx, my - 3, 14, 10, 0, 180, 12);
            p.poly_o(m, white, 2, ink);
            p.line(mx, my - 3, mx, my + 6, 1.5, ink);
            break;
        }
        default:
            p.polyline(arc_points(mx, my - 5, 10, 8, 25, 155, 10), 3, ink);
    }
    // The chance is drawn for friendly creatures alone, so the enemy flag also changes the random
    // values that the props and ornaments receive afterwards.
    if (!c.enemy && d.chance(0.6))  // blush
        for (int s : {-1, 1}) p.ellipse(mx + s * (gap * 0.5 + c.eye_size + 3), my - 3, 7, 4, rgb(255, 120, 140, 110));
}

// ---- class props ---------------------------------------------------------------------------

void sword(const pen& p, double x, double y, double len, double tilt) {
    // The point x, y is the middle of the guard's upper edge, and the sword is built upright
    // around it. Each part is then turned about that same point by the same tilt, which keeps
    // blade, guard and grip joined. With len 62 the tip is 74 above the point and the grip ends 24
    // below.
    points blade{{x - 5, y}, {x - 5, y - len}, {x, y - len - 12}, {x + 5, y - len}, {x + 5, y}};
    const pen q = p;
    q.poly_o(rotate_points(blade, x, y, tilt), rgb(225, 232, 245), 2.5, ink);
    q.poly(rotate_points({{x - 1, y - 2}, {x - 1, y - len}, {x + 1, y - len}, {x + 1, y - 2}}, x, y, tilt), white);
    q.poly_o(rotate_points({{x - 16, y}, {x + 16, y}, {x + 16, y + 6}, {x - 16, y + 6}}, x, y, tilt), rgb(200, 150, 60), 2, ink);
    q.poly_o(rotate_points({{x - 4, y + 6}, {x + 4, y + 6}, {x + 4, y + 24}, {x - 4, y + 24}}, x, y, tilt), rgb(120, 70, 50), 2, ink);
}

// Here w is half the width and the half height is 0.7 w, so 20 gives a book of 40 by 28. Margins
// and line spacing are fixed units and do not grow with w.
void book(const pen& p, double x, double y, double w, rgba cover) {
    p.round_rect_o(x - w, y - w * 0.7, x + w, y + w * 0.7, 3, cover, 2.5, ink);
    p.rect(x - 1.5, y - w * 0.7, x + 1.5, y + w * 0.7, darker(cover, 0.35));
    p.rect(x - w + 4, y - w * 0.7 + 4, x - 4, y + w * 0.7 - 4, rgb(250, 244, 225));
    for (int k = 0; k < 3; ++k) p.line(x - w + 8, y - w * 0.3 + k * 6, x - 8, y - w * 0.3 + k * 6, 1.5, rgb(150, 140, 130));
}

// The jaw goes on after the cranium and covers the lower part of its outline. Features scale with
// r but the outline stays 2 wide, so small skulls look heavier.
void skull(const pen& p, double x, double y, double r, rgba bone) {
    p.circle_o(x, y, r, bone, 2, ink);
    p.round_rect_o(x - r * 0.55, y + r * 0.5, x + r * 0.55, y + r * 1.05, 2, bone, 2, ink);
    p.circle(x - r * 0.38, y + r * 0.05, r * 0.28, ink);
    p.circle(x + r * 0.38, y + r * 0.05, r * 0.28, ink);
    p.poly({{x, y + r * 0.35}, {x - r * 0.12, y + r * 0.55}, {x + r * 0.12, y + r * 0.55}}, ink);
}

// Sets n marks evenly round a double ring, with the first to the right of the centre. They sit at
// 0.9 r, midway between the rings at r and 0.8 r, so a radius of 78 puts them at 70.2.
void rune_circle(const pen& p, double x, double y, double r, rgba c, int n) {
    p.ring(x, y, r, 3, c);
    p.ring(x, y, r * 0.8, 1.5, c);
    for (int k = 0; k < n; ++k) {
        const double a = k * 2 * 3.14159265 / n;
        const double px = x + std::cos(a) * r * 0.9, py = y + std::sin(a) * r * 0.9;
        // Each mark is turned 20 degrees further than the one before it, so the row does not look
        // stamped.
        p.poly(regular_points(px, py, 4, 4, k * 20.0), c);
    }
    // The faint inner star has six points when there are more than five marks and five otherwise.
    p.poly(star_points(x, y, r * 0.78, r * 0.3, n > 5 ? 6 : 5), alpha(c, 0.25));
}

// Paints onto the back layer, which goes under the body, so the ring and the roots of the wings
// are hidden by it. Tokens get the ring whatever their class, with 5 to 7 marks depending on the
// prop.
void class_props_behind(const pen& p, const creature& c, const art_desc& desc, rgba accent) {
    if (desc.class_type == 5 || desc.kind == art_kind::token)
        rune_circle(p, c.cx, c.cy + 4, std::max(c.rx, c.ry) + 20, alpha(accent, 0.8), 5 + c.prop);
    // Together with the halo and heart in class_props_front, the prop value picks two of three
    // items: 0 gives wings and halo, 1 halo and heart, 2 wings and heart.
    if (desc.class_type == 4 && c.prop != 1)  // little wings
        for (int s : {-1, 1}) {
            points wing{{c.cx + s * c.rx * 0.6, c.cy - 10}, {c.cx + s * (c.rx + 34), c.cy - 40},
                        {c.cx + s * (c.rx + 28), c.cy - 12}, {c.cx + s * (c.rx + 34), c.cy + 6}, {c.cx + s * c.rx * 0.7, c.cy + 10}};
            p.poly_o(wing, rgb(255, 250, 255), 2.5, ink);
        }
}

// Runs after the face, so glasses, hood and helmet lie over it. Cases 3 and 5 draw from the dice,
// which shifts the tier sparkles rolled after them.
void class_props_front(const pen& p, const creature& c, const art_desc& desc, rgba accent, dice& d) {
    // Held props are anchored 4 units outside the flank on the creature's chosen side, so they
    // follow wide and narrow bodies alike.
    const double sx = c.cx + c.side * (c.rx + 4);
    const double top = body_top(c);
    const double ey = c.body == 3 ? c.cy - c.ry * 0.45 : c.cy - c.ry * 0.18;
    switch (desc.class_type) {
        case 1:
            // Prop 0 gives the sword, 1 the helmet and 2 both, which is why the two tests overlap.
            if (c.prop == 0 || c.prop == 2) sword(p, sx, c.cy + 14, 62, c.side * 14.0);
            if (c.prop >= 1) {  // helmet band with a crest
                p.round_rect_o(c.cx - c.rx * 0.8, top + 4, c.cx + c.rx * 0.8, top + 18, 5, accent, 2.5, ink);
                p.poly_o({{c.cx - 5, top + 4}, {c.cx, top - 22}, {c.cx + 5, top + 4}}, rgb(230, 60, 60), 2, ink);
            }
            break;
        case 2:
            if (c.prop != 1) {  // round glasses
                // Must stay the same as the spacing in face, or the rings would drift off a pair
                // of eyes.
                const double gap = c.eye_size * (c.eyes == 3 ? 1.9 : 1.45) + 4;
                for (int k = 0; k < std::min(c.eyes, 2); ++k) {
                    const double ex = c.cx + (c.eyes == 1 ? 0 : (k - 0.5) * gap);
                    p.ring(ex, ey, c.eye_size + 4, 3, ink);
                }
                if (c.eyes >= 2) p.line(c.cx - gap * 0.5 + c.eye_size + 4, ey, c.cx + gap * 0.5 - c.eye_size - 4, ey, 3, ink);
            }
            if (c.prop >= 1) book(p, sx, c.cy + 28, 20, hsv(c.hue + 180, 0.6, 0.7));
            if (c.prop == 2) {  // mortarboard
                p.poly_o({{c.cx - 30, top + 2}, {c.cx, top - 10}, {c.cx + 30, top + 2}, {c.cx, top + 12}}, rgb(60, 60, 80), 2, ink);
                p.line(c.cx + 20, top + 2, c.cx + 24, top + 20, 2, gold);
            }
            break;
        case 3:
            if (c.prop == 0) skull(p, sx, c.cy + 26, 14, rgb(240, 235, 220));
            if (c.prop == 1) {  // hood
                // The upper half of an ellipse is closed through two lower corners. It reaches
                // from 0.2 ry above the body's top to 0.7 ry below it, while the eye line of an
                // oval body lies at 0.82 ry, just under the edge.
                points hood = arc_points(c.cx, top + c.ry * 0.55, c.rx * 1.05, c.ry * 0.75, 180, 360, 16);
                hood.emplace_back(c.cx + c.rx * 0.9, top + c.ry * 0.7);
                hood.emplace_back(c.cx - c.rx * 0.9, top + c.ry * 0.7);
                p.poly_o(hood, hsv(c.hue, 0.35, 0.28, 0.92), 2, ink);
            }
            if (c.prop == 2) {  // scythe
                p.line(sx, c.cy + 40, sx + c.side * 6, c.cy - 60, 5, rgb(110, 80, 60));
                // The blade runs from the shaft's upper end back across the body, since its
                // offsets have the opposite sign to side.
                p.poly_o({{sx + c.side * 6, c.cy - 60}, {sx - c.side * 34, c.cy - 56}, {sx - c.side * 10, c.cy - 48}},
                         rgb(210, 215, 230), 2, ink);
            }
            for (int k = 0; k < 3; ++k)  // will-o-wisps
                p.circle(d.f(25, 175), d.f(25, 70), d.f(3, 6), alpha(accent, 0.8));
            break;
        case 4:
            if (c.prop != 2) {  // halo
                // The same loop is stroked twice: the dark one is 7 wide and the bright one 4,
                // which leaves a 1.5 edge on both sides.
                p.polyline(arc_points(c.cx, top - 12, 24, 7, 0, 360, 32), 7, gold_dark);
                p.polyline(arc_points(c.cx, top - 12, 24, 7, 0, 360, 32), 4, rgb(255, 240, 150));
            }
            if (c.prop >= 1) {
                points h = heart_points(sx, c.cy + 26, 28);
                p.poly_o(h, rgb(255, 90, 120), 2.5, ink);
                p.circle(sx - 5, c.cy + 21, 3, rgb(255, 200, 210));
            }
            break;
        case 5:
            if (c.prop != 1) {  // a third eye gem on the brow
                p.poly_o(regular_points(c.cx, top + 16, 6, 4), accent, 2, ink);
            }
            // The prop value sets the count as well, so there are 2 to 4 stones, scattered in the
            // upper part of the picture.
            for (int k = 0; k < 2 + c.prop; ++k)  // floating rune stones
                p.poly_o(regular_points(d.f(22, 178), d.f(30, 80), 5, 4, d.f(0, 90)), accent, 1.5, darker(accent, 0.5));
            break;
        default:
            break;
    }
}

// Called at the end of paint_creature so that the glow is applied to the finished picture and not
// to an empty canvas. Tiers 0 and 1 get none.
void tier_ornament_behind(image& canvas, const art_desc& desc) {
    if (desc.tier == 2) glow(canvas, 10, rgb(90, 180, 255, 170));
    if (desc.tier >= 3) glow(canvas, 14, rgb(255, 215, 80, 210));
}

// Bow, pendant and crown are alternatives chosen by tier, placed from the body's measurements,
// while the sparkles land anywhere on the card. Tier 0 adds nothing.
void tier_ornament_front(const pen& p, const creature& c, const art_desc& desc, dice& d) {
    const double top = body_top(c);
    if (desc.tier == 1 && desc.kind != art_kind::token) {  // a little bow
        const double bx = c.cx + c.side * c.rx * 0.55, by = top + 14;
        const rgba bow = hsv(c.hue + 160, 0.6, 0.9);
        p.poly_o({{bx, by}, {bx - 10, by - 7}, {bx - 10, by + 7}}, bow, 1.5, ink);
        p.poly_o({{bx, by}, {bx + 10, by - 7}, {bx + 10, by + 7}}, bow, 1.5, ink);
        p.circle(bx, by, 3, darker(bow, 0.3));
    }
    if (desc.tier >= 2) {
        // Tier 2 gets three pale blue sparkles and tier 3 or more six golden ones, matching the
        // colour of the glow.
        const int n = desc.tier == 2 ? 3 : 6;
        for (int k = 0; k < n; ++k)
            sparkle(p, d.f(18, 182), d.f(18, 182), d.f(4, 8), desc.tier == 2 ? rgb(200, 235, 255) : rgb(255, 246, 190));
    }
    if (desc.tier == 2) {  // a blue gem pendant
        p.poly_o(regular_points(c.cx, c.cy + c.ry * 0.55, 7, 4), rgb(70, 160, 255), 2, ink);
        p.circle(c.cx - 2, c.cy + c.ry * 0.55 - 2, 2, white);
    }
    if (desc.tier >= 3) {  // a crown
        const double y = top - 2, w = 24;
        points crown{{c.cx - w, y}, {c.cx - w, y - 18}, {c.cx - w * 0.5, y - 8}, {c.cx, y - 24},
                     {c.cx + w * 0.5, y - 8}, {c.cx + w, y - 18}, {c.cx + w, y}};
        p.poly_o(crown, gold, 2.5, gold_dark);
        p.circle(c.cx, y - 7, 3.5, rgb(230, 50, 70));
        p.circle(c.cx - w * 0.6, y - 5, 2.5, rgb(70, 160, 255));
        p.circle(c.cx + w * 0.6, y - 5, 2.5, rgb(70, 200, 110));
    }
}

// Builds the picture in layers: props behind, then the lit and outlined body, then face, front
// props and ornaments. A single dice runs through all these steps, so their order fixes the result
// as much as the seed does.
void paint_creature(image& canvas, const pen& p, const art_desc& desc) {
    // Class and tier are packed as class * 7 + tier, so class 2 with tier 1 gives 15, and tiers 0
    // to 6 never collide between classes. Tier is part of the seed, so changing it gives a
    // different creature and not the same one with more ornament.
    dice d(seed_of(uint64_t(desc.kind) + 1, uint64_t(desc.card_index), uint64_t(desc.class_type * 7 + desc.tier)));
    const creature c = roll_creature(d, desc);
    const class_theme t = theme_of(desc.class_type);

    // Back props have a layer of their own because shade and outline are meant to act on the
    // body's silhouette alone.
    image back(canvas.width(), canvas.height());
    class_props_behind(pen{&back, p.ox, p.oy, p.s}, c, desc, t.accent);

    // Body on its own layer so it can be lit and outlined as one shape.
    image body(canvas.width(), canvas.height());
    const pen bp{&body, p.ox, p.oy, p.s};
    // Top feature, feet and arms come before the body shape, which covers their inner halves so
    // that they seem to grow out of it.
    top_feature(bp, c, c.skin, t.accent);
    if (c.feet)
        for (int s : {-1, 1}) bp.ellipse(c.cx + s * c.rx * 0.45, c.cy + c.ry * 0.92, 14, 9, darker(c.skin, 0.12));
    if (c.arms)
        for (int s : {-1, 1}) bp.ellipse(c.cx + s * c.rx * 0.98, c.cy + c.ry * 0.2, 10, 15, c.skin);
    body_shape(bp, c, c.skin);
    switch (c.belly) {
        case 1: bp.ellipse(c.cx, c.cy + c.ry * 0.4, c.rx * 0.55, c.ry * 0.45, c.belly_c); break;
        case 2:
            for (int k = 0; k < 4; ++k)
                bp.circle(c.cx + d.f(-c.rx * 0.7, c.rx * 0.7), c.cy + d.f(-c.ry * 0.1, c.ry * 0.7), d.f(4, 8), alpha(darker(c.skin, 0.25), 0.8));
            break;
        case 3:
            for (int k = -1; k <= 1; ++k) bp.ellipse(c.cx + k * c.rx * 0.4, c.cy + c.ry * 0.55, 5, 12, alpha(darker(c.skin, 0.2), 0.7));
            break;
        default: break;
    }
    // Light from the upper left.
    shade(body, p.X(c.cx - c.rx * 0.45), p.Y(c.cy - c.ry * 0.55), std::max(c.rx, c.ry) * 2.1 * p.s, 0.35, 0.3);
    // Outlining comes after shading, so the light does not wash out the dark rim.
    outline(body, 3 * p.s, c.skin_dark);

    canvas.draw_image(back, 0, 0);
    canvas.draw_image(body, 0, 0);
    // The iris takes the hue opposite the skin, within 40 degrees either way, so that the eyes
    // stand out from it.
    const rgba iris = hsv(c.hue + 180 + d.f(-40, 40), 0.7, 0.75);
    face(p, c, iris, d);
    class_props_front(p, c, desc, t.accent, d);
    // Tokens skip the bow, gem, crown and sparkles, but still receive the glow of their tier
    // below.
    if (desc.kind == art_kind::creature || desc.kind == art_kind::portrait) tier_ornament_front(p, c, desc, d);
    tier_ornament_behind(canvas, desc);
}

// ---- tools ---------------------------------------------------------------------------------

void paint_tool(image& canvas, const pen& p, const art_desc& desc) {
    // The seed uses the card index alone, so a tool keeps its shape and colours when its tier
    // changes, unlike a creature.
    dice d(seed_of(31, uint64_t(desc.card_index)));
    const int kinds = 16;
    // As 7 and 16 share no factor, sixteen neighbouring indices get sixteen different shapes:
    // index 0 gives 3, the book, 1 gives 10, the lantern, and 2 gives 1, the scroll.
    const int kind = (desc.card_index * 7 + 3) % kinds;
    const rgba main = hsv(d.f(0, 360), d.f(0.45, 0.75), d.f(0.75, 0.95));
    const rgba second = hsv(d.f(0, 360), d.f(0.4, 0.7), d.f(0.7, 0.95));
    const double ow = 3;
    image layer(canvas.width(), canvas.height());
    const pen q{&layer, p.ox, p.oy, p.s};
    switch (kind) {
        case 0: {  // potion
            q.circle(100, 120, 48, main);
            q.rect(86, 50, 114, 82, lighter(main, 0.5));
            q.round_rect(80, 40, 120, 54, 4, rgb(160, 110, 70));
            break;
        }
        case 1:  // scroll
            q.rect(55, 50, 145, 150, rgb(245, 230, 190));
            q.round_rect(45, 38, 155, 56, 9, second);
            q.round_rect(45, 144, 155, 162, 9, second);
            break;
        case 2:  // bomb
            q.circle(96, 116, 52, rgb(70, 70, 90));
            q.rect(110, 52, 132, 70, rgb(150, 150, 160));
            break;
        case 3:  // book
            q.round_rect(48, 40, 152, 160, 8, main);
            q.rect(140, 48, 150, 152, rgb(250, 245, 230));
            break;
        case 4:  // gem
            q.poly({{60, 80}, {80, 52}, {120, 52}, {140, 80}, {100, 150}}, main);
            break;
        case 5:  // key
            q.circle(70, 80, 28, gold);
            q.rect(88, 74, 160, 88, gold);
            q.rect(136, 88, 146, 110, gold);
            q.rect(152, 88, 160, 104, gold);
            break;
        case 6:  // coin pouch
            q.ellipse(100, 120, 52, 44, rgb(170, 120, 70));
            q.poly({{78, 80}, {122, 80}, {134, 50}, {66, 50}}, rgb(170, 120, 70));
            break;
        case 7:  // hammer
            q.round_rect(92, 70, 108, 170, 5, rgb(140, 95, 60));
            q.round_rect(50, 36, 150, 80, 8, rgb(170, 175, 190));
            break;
        case 8:  // shield
            q.poly({{52, 40}, {148, 40}, {148, 100}, {100, 165}, {52, 100}}, main);
            break;
        case 9:  // ring
            q.ring(100, 118, 38, 14, gold);
            q.poly(regular_points(100, 70, 20, 6), main);
            break;
        case 10:  // lantern
            q.round_rect(62, 60, 138, 160, 10, rgb(90, 80, 70));
            q.ring(100, 48, 16, 6, rgb(90, 80, 70));
            break;
        case 11:  // hourglass
            q.poly({{58, 40}, {142, 40}, {104, 100}, {142, 160}, {58, 160}, {96, 100}}, rgb(240, 240, 250, 230));
            q.rect(50, 32, 150, 44, rgb(150, 100, 60));
            q.rect(50, 156, 150, 168, rgb(150, 100, 60));
            break;
        case 12:  // crystal ball
            q.circle(100, 92, 52, alpha(main, 0.9));
            q.poly({{60, 170}, {140, 170}, {124, 138}, {76, 138}}, rgb(150, 100, 60));
            break;
        case 13:  // dagger
            q.poly({{92, 120}, {92, 40}, {100, 24}, {108, 40}, {108, 120}}, rgb(220, 228, 240));
            q.round_rect(66, 118, 134, 130, 5, gold);
            q.round_rect(93, 130, 107, 172, 5, second);
            break;
        case 14:  // mushroom
            q.round_rect(82, 100, 118, 165, 12, rgb(250, 240, 220));
            q.ellipse(100, 96, 62, 40, main);
            break;
        default:  // amulet
            q.polyline(arc_points(100, 70, 40, 50, 180, 360, 16), 5, gold);
            q.circle(100, 118, 34, gold);
            q.circle(100, 118, 22, main);
            break;
    }
    // The silhouette is shaded and outlined on its own layer before it is copied, so the effects
    // follow the tool's edge and not the edge of the canvas.
    shade(layer, p.X(70), p.Y(60), 170 * p.s, 0.3, 0.35);
    outline(layer, ow * p.s, ink);
    canvas.draw_image(layer, 0, 0);
    // Details over the lit shape.
    switch (kind) {
        case 0:
            q.ellipse(100, 132, 40, 30, alpha(lighter(main, 0.4), 0.6));
            q.ellipse(82, 104, 8, 14, alpha(white, 0.7));
            break;
        case 1:
            for (int k = 0; k < 5; ++k) q.line(66, 72 + k * 14, 134 - (k % 2) * 20, 72 + k * 14, 3, rgb(150, 120, 100));
            break;
        case 2:
            q.polyline({{121, 52}, {128, 38}, {140, 34}}, 3, rgb(150, 110, 70));
            sparkle(q, 144, 30, 12, rgb(255, 200, 60));
            q.ellipse(78, 96, 10, 14, alpha(white, 0.5));
            break;
        case 3:
            q.poly(star_points(94, 100, 24, 10, 5 + d.i(0, 2)), lighter(second, 0.3));
            break;
        case 4:
            q.line(80, 52, 100, 150, 2, alpha(white, 0.5));
            q.line(120, 52, 100, 150, 2, alpha(white, 0.5));
            q.line(60, 80, 140, 80, 2, alpha(white, 0.6));
            break;
        case 5: q.circle_o(70, 80, 11, rgb(90, 70, 50), 2, ink); break;
        case 6:
            q.line(74, 80, 126, 80, 5, rgb(110, 70, 40));
            q.circle_o(100, 124, 16, gold, 2, gold_dark);
            break;
        case 8:
            q.poly(star_points(100, 92, 26, 11, 4 + d.i(0, 3)), second);
            break;
        case 10: q.circle(100, 112, 26, rgb(255, 220, 120)); q.circle(100, 112, 14, rgb(255, 250, 220)); break;
        case 11:
            q.poly({{70, 50}, {130, 50}, {104, 96}, {96, 96}}, alpha(main, 0.85));
            q.poly({{100, 110}, {130, 152}, {70, 152}}, alpha(main, 0.85));
            break;
        case 12:
            q.ellipse(82, 72, 12, 16, alpha(white, 0.6));
            sparkle(q, 112, 100, 10, white);
            break;
        case 14:
            for (int k = 0; k < 4; ++k) q.circle(68 + k * 21, 88 + (k % 2) * 10, 7, rgb(255, 250, 240));
            break;
        default: break;
    }
    // Tier shows as glints and a gold band; every tool also carries a small number-free mark
    // of its own so that two tools of one shape never match.
    for (int k = 0; k < 1 + desc.card_index % 3; ++k) sparkle(p, d.f(20, 180), d.f(20, 70), d.f(4, 8), lighter(second, 0.5));
    if (desc.tier >= 2) glow(canvas, 10, desc.tier >= 3 ? rgb(255, 215, 80, 200) : rgb(90, 180, 255, 160));
}

// ---- spells --------------------------------------------------------------------------------

void paint_spell(image& canvas, const pen& p, const art_desc& desc) {
    // Tier is left out of the seed, so a spell keeps its style and colours at any tier.
    dice d(seed_of(47, uint64_t(desc.card_index)));
    const double hue = d.f(0, 360);
    const rgba core = hsv(hue, 0.6, 1.0), rim = hsv(hue + 30, 0.8, 0.7);
    const int style = desc.card_index % 5;
    image fx(canvas.width(), canvas.height());
    const pen q{&fx, p.ox, p.oy, p.s};
    switch (style) {
        case 0:  // bursting orb
            q.poly(star_points(100, 100, 90, 40, 8 + d.i(0, 4), d.f(0, 45)), alpha(core, 0.55));
            q.circle(100, 100, 44, core);
            break;
        case 1:  // shield bubble
            q.circle(100, 100, 76, alpha(core, 0.35));
            q.ring(100, 100, 76, 6, rim);
            q.poly({{70, 64}, {130, 64}, {130, 104}, {100, 140}, {70, 104}}, core);
            break;
        case 2:  // spiral
            for (int k = 0; k < 3; ++k) {
                points s;
                for (int i = 0; i < 40; ++i) {
                    // Forty steps of 0.22 radians make about 1.4 turns while the radius grows from
                    // 10 to 88. The offset 2.094 is a third of a turn, which spaces the three arms
                    // evenly.
                    const double a = i * 0.22 + k * 2.094, r = 10 + i * 2.0;
                    s.emplace_back(100 + std::cos(a) * r, 100 + std::sin(a) * r);
                }
                q.polyline(s, 9 - k * 2, k == 0 ? core : rim);
            }
            break;
        case 3:  // rune seal
            // With 6 to 8 marks the seal's inner star comes out six-pointed, like the star drawn
            // over it.
            rune_circle(q, 100, 100, 78, rim, 6 + d.i(0, 2));
            q.poly(star_points(100, 100, 40, 18, 6), core);
            break;
        default:  // bolt
            q.poly({{110, 20}, {60, 110}, {96, 110}, {80, 180}, {146, 84}, {108, 84}, {130, 20}}, core);
            break;
    }
    // The glow is added first, so the outline is worked out from a layer that already contains it.
    glow(fx, 12, alpha(core, 0.8));
    outline(fx, 2.5 * p.s, darker(rim, 0.4));
    canvas.draw_image(fx, 0, 0);
    // These are the last draws from the dice, so a higher tier keeps the sparkles of the lower one
    // and adds two more per step: 4 at tier 0 and 10 at tier 3.
    for (int k = 0; k < 4 + desc.tier * 2; ++k) sparkle(p, d.f(15, 185), d.f(15, 185), d.f(4, 9), lighter(core, 0.6));
    p.circle(100, 100, 16, alpha(white, 0.85));
}

// ---- skills --------------------------------------------------------------------------------

void paint_skill(image& canvas, const pen& p, const art_desc& desc) {
    dice d(seed_of(59, uint64_t(desc.card_index)));
    // Steps of 47 degrees keep neighbouring skills apart in colour, and since 47 and 360 share no
    // factor a hue returns only after 360 cards. Index 8 gives 376, which wraps to 16.
    const double hue = std::fmod(desc.card_index * 47.0, 360.0);
    const rgba base = hsv(hue, 0.55, 0.85), dark = hsv(hue, 0.7, 0.4);
    image m(canvas.width(), canvas.height());
    const pen q{&m, p.ox, p.oy, p.s};
    // The star has 12 to 16 points by card index. Its inner radius of 80 is larger than the disc
    // of 76 on top, so an unbroken gold rim shows all the way round.
    q.poly(star_points(100, 100, 96, 80, 12 + desc.card_index % 5, d.f(0, 30)), gold);
    q.circle(100, 100, 76, base);
    shade(m, p.X(70), p.Y(60), 180 * p.s, 0.35, 0.35);
    outline(m, 3 * p.s, dark);
    canvas.draw_image(m, 0, 0);
    p.ring(100, 100, 66, 3, alpha(white, 0.7));
    // Six symbols combined with the five point counts of the rim repeat only every 30 cards.
    const int sym = desc.card_index % 6;
    const rgba fg = rgb(255, 252, 240);
    switch (sym) {
        case 0: skull(p, 100, 92, 26, fg); break;
        case 1: rune_circle(p, 100, 100, 44, fg, 6); break;
        case 2: p.circle_o(100, 100, 32, gold, 3, gold_dark); p.poly(star_points(100, 100, 18, 8, 5), gold_dark); break;
        case 3: book(p, 100, 100, 34, hsv(hue + 180, 0.6, 0.7)); break;
        case 4: p.poly_o(heart_points(100, 104, 70), rgb(255, 100, 130), 3, ink); break;
        // The sword hangs from its guard, so the guard is set below the middle: the tip reaches 56
        // and the grip ends at 152, which roughly centres it on the medallion.
        default: sword(p, 100, 128, 60, 0); break;
    }
    for (int k = 0; k < 3; ++k) sparkle(p, d.f(30, 170), d.f(30, 170), d.f(4, 7), white);
}

// ---- portraits -----------------------------------------------------------------------------

// Each playable character: a fixed look built from the creature parts, bigger and dressed.
void paint_portrait(image& canvas, const art_desc& desc) {
    // An index outside 1 to 3 is pulled to the nearest end, so 0 paints character 1 and 9 paints
    // character 3.
    const int who = std::clamp(desc.card_index, 1, 3);
    // At scale 2 the 200-unit grid fills the 400-pixel width, and the offset moves the creature
    // down into the taller canvas.
    const pen p{&canvas, 0, 60, 2.0};
    // The characters lead a class each: sacrifice and death, tools and gold, summoning.
    art_desc as_creature{art_kind::portrait, 900 + who, who == 1 ? 3 : (who == 2 ? 4 : 5), 0, false};
    // Robe under the creature.
    image robe(canvas.width(), canvas.height());
    // The robe is laid out in canvas pixels, not on the 200-unit grid, so its coordinates run up
    // to the portrait's height of 520.
    const pen rp{&robe, 0, 0, 1};
    const rgba cloth = who == 1 ? rgb(90, 60, 130) : (who == 2 ? rgb(60, 130, 200) : rgb(40, 150, 120));
    rp.poly({{60, 520}, {110, 330}, {290, 330}, {340, 520}}, cloth);
    rp.poly({{170, 330}, {230, 330}, {215, 520}, {185, 520}}, lighter(cloth, 0.35));
    shade(robe, 130, 360, 380, 0.25, 0.35);
    outline(robe, 5, ink);
    // The robe goes down before the creature is painted, so the creature covers its upper edge.
    canvas.draw_image(robe, 0, 0);
    paint_creature(canvas, p, as_creature);
    // A signature prop on top.
    if (who == 1) skull(rp, 320, 420, 30, rgb(240, 235, 220));
    if (who == 2) {
        rp.circle_o(320, 430, 32, gold, 4, gold_dark);
        rp.poly(star_points(320, 430, 18, 8, 5), gold_dark);
    }
    if (who == 3) rune_circle(rp, 320, 430, 40, rgb(140, 250, 255), 6);
}

}  // namespace

// Prepares size, origin and painter without painting anything. The description is captured by
// value, so the painter can run long after the caller's own copy is gone.
plat::sprite_def card_art_def(const art_desc& desc) {
    plat::sprite_def def;
    const bool portrait = desc.kind == art_kind::portrait || desc.kind == art_kind::portrait_border;
    def.width = portrait ? portrait_w : art_size;
    def.height = portrait ? portrait_h : art_size;
    // The origin is the centre, 100, 100 for a card and 200, 260 for a portrait.
    def.xorigin = def.width / 2.0;
    def.yorigin = def.height / 2.0;
    def.paint = [desc](image& canvas, int) {
        // This pen serves the card painters; the portrait cases ignore it and set up their own.
        const pen p{&canvas, 0, 0, canvas.width() / double(art_size)};
        switch (desc.kind) {
            case art_kind::creature:
            case art_kind::token: paint_creature(canvas, p, desc); break;
            case art_kind::tool: paint_tool(canvas, p, desc); break;
            case art_kind::spell: paint_spell(canvas, p, desc); break;
            case art_kind::skill: paint_skill(canvas, p, desc); break;
            case art_kind::portrait: paint_portrait(canvas, desc); break;
            case art_kind::portrait_border: {
                art_desc body = desc;
                body.kind = art_kind::portrait;
                // The whole portrait is painted again on a scratch image just to find its edge.
                // The same card index leads to the same seed, so the border fits the portrait it
                // surrounds.
                image full(canvas.width(), canvas.height());
                paint_portrait(full, body);
                canvas = outline_only(full, 6, rgb(40, 30, 45));
                break;
            }
        }
    };
    return def;
}

// Makes a canvas of the definition's size and runs its painter. Without a painter the new canvas
// is returned as it was created.
plat::image art_paint(const plat::sprite_def& def, int frame) {
    image canvas(def.width, def.height);
    if (def.paint) def.paint(canvas, frame);
    return canvas;
}

}  // namespace assets
