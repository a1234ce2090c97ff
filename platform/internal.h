#pragma once
// Inside the engine layer only (never included outside platform/): how its parts meet.
// engine.cpp owns the window, the renderer and the loop; draw.cpp owns textures, the world
// matrix and the camera; text.cpp, particles.cpp, audio.cpp, http.cpp and dialog.cpp plug
// into the loop through the hooks below.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "draw.h"
#include "engine.h"
#include "image.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace plat::detail {

SDL_Renderer* renderer();          // nullptr before init
SDL_Window* window();

// The window's renderer (renderer.cpp): headless, SDL's software renderer; otherwise the
// accelerated one, unless OpenGL turns out to draw on the CPU, where SDL's software renderer
// costs a small part of it (one log line says so). SDL_RENDER_DRIVER, when set, is obeyed
// as it is; SEVENLINE_RENDERER ("software", "gpu") forces either choice.
SDL_Renderer* renderer_open(SDL_Window* w, bool headless);
// Whether an OpenGL GL_RENDERER string names a rasteriser that runs on the CPU.
bool names_software_rasteriser(std::string_view gl_renderer);
enum class renderer_wish { automatic, software, accelerated };
renderer_wish renderer_wish_from(const char* value);   // SEVENLINE_RENDERER's value or null

// The first of these shared libraries that loads; nullptr when none does, with one log line:
// `failure`, then the loader's reason. Libraries the game needs only later (the mixer, curl) are
// loaded with this instead of linked, so the loader does not resolve them before the window.
void* library_open(std::initializer_list<const char*> names, std::string_view failure);

// ---- textures and quads (draw.cpp) --------------------------------------------------------
struct texture;
using texture_ref = std::shared_ptr<texture>;
texture_ref texture_from_image(const image& img, bool linear_filter = true);
// Replaces a region of the texture's pixels (glyph atlases grow by updates).
void texture_update(const texture_ref& tex, int x, int y, const image& pixels);
int texture_width(const texture_ref& tex);
int texture_height(const texture_ref& tex);

struct vec2 { float x = 0, y = 0; };
// One textured quad: texel rectangle (sx, sy, sw, sh) onto four room-space corners in the
// order top-left, top-right, bottom-right, bottom-left. The world matrix and the camera are
// applied here; tint and alpha multiply; the current blend mode holds.
struct quad {
    float sx, sy, sw, sh;
    std::array<vec2, 4> dst;
};
void draw_quads(const texture_ref& tex, const std::vector<quad>& quads, color tint, double alpha);
// Untextured triangles in room space (world matrix and camera applied), one colour.
void draw_triangles(const std::vector<vec2>& points, color c, double alpha);
// The most vertex indices (or vertices, unindexed) one geometry call hands SDL; a longer mesh
// goes in several calls. A multiple of 6, so a quad never straddles two calls.
constexpr int GEOMETRY_CALL_MAX = 6 * 16384;
// The largest call handed to SDL since the last ask (tests read it); asking starts afresh.
int geometry_largest_call_take();

// ---- loop hooks ----------------------------------------------------------------------------
void async_push(async_event ev);              // delivered at the next async stage
bool dialog_handle_event(const SDL_Event& ev); // true: the dialog took the event
void dialog_draw();                            // after every instance, before present
void http_poll();                              // once per frame, before async delivery
void http_shutdown();
void http_preload();                           // starts loading the HTTP library on a worker
// False: no device (reported by the caller). In the background the window need not wait
// for the device: it opens on a worker thread, a missing one is reported when that is known,
// and a call that needs the device meanwhile waits for it.
bool audio_init(bool in_background = false);
void audio_poll();                             // sound-end events
void audio_shutdown();
// Keeps every library loaded now mapped until the program ends (engine.cpp says why).
void loaded_libraries_keep();
// Whether file_write_behind queues (the game) or writes at once (headless runs).
void set_write_behind(bool on);
// Frames of the chunk a play of the sound at that pitch uses (0 for an unknown sound).
// Tests read it to check the resampling.
size_t audio_pitched_frames(std::string_view name, double pitch);
// Bytes held by the pitched copies (plays at the normal pitch read the sound itself).
size_t audio_copy_bytes();
void text_shutdown();
// Rasterises glyphs asked for ahead until the time given (microseconds) is spent.
void text_prepare_step(double budget_us);
void draw_shutdown();
void particles_step();                         // once per frame after step
void particles_clear();                        // room end
// Particle systems join the draw-by-depth order: the engine asks for their depths and draws
// each at its place among the instances.
std::vector<std::pair<double, int>> particle_draw_list();   // (depth, system id)
void particle_draw(int ps);

}  // namespace plat::detail
