// A stand-in for the few drawing entry points the text renderer calls, so that fonts, markup
// and layout build and run before the engine's drawing lands: no renderer, an identity world
// matrix and a bare sprite registry. The file goes away when the real drawing arrives.

#include <map>

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/internal.h"

namespace plat {

namespace {
std::map<std::string, sprite_def, std::less<>>& sprites() {
    static std::map<std::string, sprite_def, std::less<>> s;
    return s;
}
}  // namespace

void sprite_add(const std::string& name, sprite_def def) { sprites()[name] = std::move(def); }
bool sprite_exists(std::string_view name) { return sprites().find(name) != sprites().end(); }
int sprite_get_width(std::string_view name) {
    auto it = sprites().find(name);
    return it == sprites().end() ? 0 : it->second.width;
}
int sprite_get_height(std::string_view name) {
    auto it = sprites().find(name);
    return it == sprites().end() ? 0 : it->second.height;
}
double sprite_get_xoffset(std::string_view name) {
    auto it = sprites().find(name);
    return it == sprites().end() ? 0 : it->second.xorigin;
}
double sprite_get_yoffset(std::string_view name) {
    auto it = sprites().find(name);
    return it == sprites().end() ? 0 : it->second.yorigin;
}
void draw_sprite_ext(std::string_view, int, double, double, double, double, double, color, double) {}
void matrix_apply(double x, double y, double& ox, double& oy) {
    ox = x;
    oy = y;
}

namespace detail {
SDL_Renderer* renderer() { return nullptr; }
texture_ref texture_from_image(const image&, bool) { return nullptr; }
void texture_update(const texture_ref&, int, int, const image&) {}
void draw_quads(const texture_ref&, const std::vector<quad>&, color, double) {}
}  // namespace detail

}  // namespace plat
