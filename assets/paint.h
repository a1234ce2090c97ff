#pragma once
// Painting helpers shared by the art painters, on top of plat::image: colours (HSV, mixing),
// a pen that draws scaled and offset shapes (so one painter serves a card picture and a
// larger portrait), whole-layer effects (soft shading, outlines, glow) and a few stock
// shapes (stars, hearts, stroke lettering).
//
// Everything here is pure: same inputs, same pixels. Layers are plain images owned by the
// caller; effects only touch pixels that already carry alpha, or the ring around them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/image.h"

namespace assets::paint {

using plat::image;
using plat::rgba;
using points = std::vector<std::pair<double, double>>;

// ---- colours -------------------------------------------------------------------------------
rgba rgb(int r, int g, int b, int a = 255);
rgba hsv(double hue_deg, double sat, double val, double alpha = 1.0);
rgba mix(rgba a, rgba b, double t);                 // t 0: a, 1: b (alpha mixed too)
rgba lighter(rgba c, double t);                     // towards white
rgba darker(rgba c, double t);                      // towards black
rgba alpha(rgba c, double a);                       // same colour, alpha a (0..1)

// ---- pen: shapes in a local space mapped by (x, y) -> (ox + x * s, oy + y * s) -----------
struct pen {
    image* img;
    double ox = 0, oy = 0, s = 1;

    pen sub(double dx, double dy, double scale) const {  // a nested local space
        return pen{img, ox + dx * s, oy + dy * s, s * scale};
    }
    double X(double x) const { return ox + x * s; }
    double Y(double y) const { return oy + y * s; }

    void rect(double x1, double y1, double x2, double y2, rgba c) const;
    void round_rect(double x1, double y1, double x2, double y2, double r, rgba c) const;
    void circle(double x, double y, double r, rgba c) const;
    void ellipse(double x, double y, double rx, double ry, rgba c) const;
    void poly(const points& p, rgba c) const;
    void line(double x1, double y1, double x2, double y2, double w, rgba c) const;
    void polyline(const points& p, double w, rgba c) const;
    void ring(double x, double y, double r, double w, rgba c) const;
    void gradient_v(double x1, double y1, double x2, double y2, rgba top, rgba bottom) const;

    // Outlined variants: the outline colour `o` grows the shape by `ow` on every side.
    void circle_o(double x, double y, double r, rgba c, double ow, rgba o) const;
    void ellipse_o(double x, double y, double rx, double ry, rgba c, double ow, rgba o) const;
    void round_rect_o(double x1, double y1, double x2, double y2, double r, rgba c, double ow, rgba o) const;
    void poly_o(const points& p, rgba c, double ow, rgba o) const;
};

// ---- stock shapes (local coordinates of the pen) -------------------------------------------
points star_points(double x, double y, double r_out, double r_in, int n, double rot_deg = -90);
points heart_points(double x, double y, double size);          // size: full width
points regular_points(double x, double y, double r, int n, double rot_deg = -90);
points arc_points(double x, double y, double rx, double ry, double a1_deg, double a2_deg, int steps);
points rotate_points(points p, double cx, double cy, double deg);

// ---- layer effects -------------------------------------------------------------------------
// Lightens pixels near (lx, ly) and darkens them away from it, over `radius`: a soft light
// from one side. Only painted pixels change; their alpha is kept.
void shade(image& img, double lx, double ly, double radius, double light, double dark);
// Puts an outline of `width` pixels in colour `c` around everything painted (behind it).
void outline(image& img, double width, rgba c);
// A soft halo of colour `c` that fades out over `radius` pixels around everything painted.
void glow(image& img, double radius, rgba c);
// Keeps only the ring that outline() would add: the outline alone, the shape cleared.
image outline_only(const image& img, double width, rgba c);
// Multiplies every pixel's alpha by `a`.
void fade(image& img, double a);
// Per-pixel deterministic grain: +-amount on brightness where painted.
void grain(image& img, uint64_t seed, double amount);

// ---- lettering -----------------------------------------------------------------------------
// Strokes capital Latin letters (and space) of `text` as a simple rounded stroke font, the
// cell `h` high, starting at (x, y) top-left. Answers the width drawn.
double letters(const pen& p, const std::string& text, double x, double y, double h, double w, rgba c);
double letters_width(const std::string& text, double h);

// A stable seed from a few integers.
uint64_t seed_of(uint64_t a, uint64_t b = 0, uint64_t c = 0);

}  // namespace assets::paint
