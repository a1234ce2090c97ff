#pragma once
// Drawing: sprites by name, shapes, blend modes, the world-matrix stack and the camera.
//
// Every sprite is registered by name with a painter: a function that paints each frame into
// a CPU image (`plat::image`, image.h). Nothing is painted until a sprite is first drawn or
// measured (or prepared ahead, sprite_prepare); its pictures and textures are then kept while
// it is drawn, and when all sprites together hold more than a fixed budget the least recently
// drawn are let go and painted again when next drawn. A painter must be deterministic (same
// pixels every run). Drawing a name that was never registered logs one line (once per name)
// and draws nothing.
//
// Colours are 24-bit integers with blue in the high byte (0xBBGGRR); `make_color_rgb` builds
// one. Coordinates are room coordinates; the world matrix (matrix_push/pop) and then the
// camera offset apply to everything drawn, sprites, shapes, text and particles alike.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

class image;

using color = uint32_t;
constexpr color make_color_rgb(int r, int g, int b) {
    return (uint32_t(b & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(r & 255);
}
constexpr int color_get_red(color c) { return int(c & 255); }
constexpr int color_get_green(color c) { return int((c >> 8) & 255); }
constexpr int color_get_blue(color c) { return int((c >> 16) & 255); }
constexpr color c_white = 0xFFFFFF;
constexpr color c_black = 0x000000;
color merge_color(color a, color b, double amount);

// ---- sprite registry ---------------------------------------------------------------------

struct nine_slice {
    int left = 0, top = 0, right = 0, bottom = 0;  // border widths in pixels; all 0: off
    bool enabled() const { return left || top || right || bottom; }
};

struct sprite_def {
    int width = 1, height = 1;               // size of one frame
    int frames = 1;
    double xorigin = 0, yorigin = 0;
    nine_slice slice;                         // used by draw_sprite_stretched
    std::function<void(image& canvas, int frame)> paint;  // canvas is width x height, clear
};

void sprite_add(const std::string& name, sprite_def def);  // replaces a same-named sprite
bool sprite_exists(std::string_view name);
int sprite_get_width(std::string_view name);
int sprite_get_height(std::string_view name);
int sprite_get_number(std::string_view name);
double sprite_get_xoffset(std::string_view name);
double sprite_get_yoffset(std::string_view name);
// The painted pixels of one frame (paints it when needed); nullptr for an unknown name. The
// pointer holds until the next frame starts.
const image* sprite_image(std::string_view name, int frame = 0);
// Starts painting the sprite's frames on a worker thread, so that its first draw finds them
// ready instead of painting them then. Until they are ready the game draws the sprite as
// nothing (headless runs wait for them); measuring it waits. The painter must then be safe
// to run off the main thread (it touches nothing but its canvas).
void sprite_prepare(std::string_view name);

// ---- state -------------------------------------------------------------------------------

void draw_set_color(color c);
color draw_get_color();
void draw_set_alpha(double a);
double draw_get_alpha();

enum class blend { normal, add };
void gpu_set_blendmode(blend b);
blend gpu_get_blendmode();

// Solid-colour mode: while on, sprites draw every pixel in the given colour, keeping their
// alpha (silhouettes). Shapes and text are not affected.
void draw_set_solid(bool on, color c = c_black);

// World matrix stack. Each call composes onto the current matrix (applied before it).
void matrix_push();
void matrix_pop();
void matrix_translate(double dx, double dy);
void matrix_rotate(double degrees);           // counter-clockwise on screen, as image_angle
void matrix_scale(double sx, double sy);
void matrix_identity();                       // current matrix to identity (stack kept)
// The current world matrix applied to a point.
void matrix_apply(double x, double y, double& ox, double& oy);

// Camera: the room point drawn at the window's top-left corner of the view.
void view_set_position(double x, double y);
double view_x();
double view_y();

// ---- sprites -----------------------------------------------------------------------------

void draw_sprite(std::string_view spr, int frame, double x, double y);
void draw_sprite_ext(std::string_view spr, int frame, double x, double y, double xscale,
                     double yscale, double angle, color tint, double alpha);
// Stretched to w x h from its top-left corner (nine-sliced when the sprite has slices).
void draw_sprite_stretched_ext(std::string_view spr, int frame, double x, double y, double w,
                               double h, color tint, double alpha);
// The part (left, top, w, h) of the frame, its top-left drawn at (x, y), scaled.
void draw_sprite_part_ext(std::string_view spr, int frame, double left, double top, double w,
                          double h, double x, double y, double xscale, double yscale,
                          color tint, double alpha);

// ---- shapes (current colour and alpha) -----------------------------------------------------

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_rectangle_color(double x1, double y1, double x2, double y2, color c1, color c2,
                          color c3, color c4, bool outline);
void draw_roundrect_ext(double x1, double y1, double x2, double y2, double radius, bool outline);
void draw_circle(double x, double y, double r, bool outline);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3);

}  // namespace plat
