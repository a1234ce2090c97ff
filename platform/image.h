#pragma once
// A CPU image of straight-alpha RGBA pixels: what sprite painters paint into, what the
// headless harness reads back from the screen, and what PNG files are written from.
// Shapes are anti-aliased by coverage and blended "over" the existing pixels. Coordinates
// are continuous: pixel (x, y) is the square [x, x+1) x [y, y+1), so fill_rect(0, 0, 4, 4)
// fills exactly 16 pixels and fill_circle(8, 8, 8) fits a 16 x 16 canvas.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const rgba&) const = default;
};
inline rgba rgba_from(uint32_t bgr, uint8_t a = 255) {
    return rgba{uint8_t(bgr & 255), uint8_t((bgr >> 8) & 255), uint8_t((bgr >> 16) & 255), a};
}

class image {
public:
    image() = default;
    image(int w, int h, rgba fill = {});
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    rgba at(int x, int y) const;              // transparent outside
    void set(int x, int y, rgba c);           // replaces; ignored outside
    void blend(int x, int y, rgba c, double coverage = 1.0);  // "over"; ignored outside
    const std::vector<rgba>& pixels() const { return px_; }
    std::vector<rgba>& pixels() { return px_; }

    void clear(rgba c = {});
    void fill_rect(double x1, double y1, double x2, double y2, rgba c);
    void fill_round_rect(double x1, double y1, double x2, double y2, double radius, rgba c);
    void fill_circle(double cx, double cy, double r, rgba c);
    void fill_ellipse(double cx, double cy, double rx, double ry, rgba c);
    void fill_polygon(const std::vector<std::pair<double, double>>& pts, rgba c);
    void stroke_line(double x1, double y1, double x2, double y2, double width, rgba c);
    void stroke_circle(double cx, double cy, double r, double width, rgba c);
    // Vertical gradient from top colour to bottom colour over the rows y1..y2.
    void fill_gradient_v(double x1, double y1, double x2, double y2, rgba top, rgba bottom);
    // Draws another image over this one with its top-left at (x, y).
    void draw_image(const image& src, int x, int y);

    bool save_png(const std::string& path) const;  // false (and one log line) on failure
    // Opaque, with at most `colours` colours (a median cut of its pixels) in an indexed PNG:
    // small files for pictures of the screen. Alpha is dropped.
    bool save_png_indexed(const std::string& path, int colours = 256) const;
    // Half as wide and high, each pixel the mean of the four it covers (an odd last row or
    // column is dropped).
    image halved() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<rgba> px_;
};

}  // namespace plat
