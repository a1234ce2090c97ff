// The window's renderer: SDL's accelerated renderer where there is a graphics card, SDL's own
// software renderer where OpenGL itself runs on the CPU. A CPU rasteriser (a virtual machine,
// a remote desktop, a desktop whose graphics driver is missing) spends a core or two drawing
// what the software renderer, with its plain blits, draws in a few per cent of one.

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/internal.h"
#include "platform/system.h"

namespace plat::detail {

bool names_software_rasteriser(std::string_view gl_renderer) {
    std::string name(gl_renderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Mesa's rasterisers (also behind zink and virgl's guests), Mesa's plain X11 one, and those
    // of the other systems and of browsers' GL layers.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "mesa x11",
                            "swiftshader", "gdi generic", "apple software renderer", "microsoft basic render"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

renderer_wish renderer_wish_from(const char* value) {
    std::string v = value ? value : "";
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (v == "software") return renderer_wish::software;
    if (v == "gpu" || v == "accelerated" || v == "hardware") return renderer_wish::accelerated;
    return renderer_wish::automatic;
}

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;   // GL_RENDERER

// What OpenGL says it draws with; empty when the renderer is not OpenGL.
std::string gl_renderer_name(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
        return "";
    using get_string_fn = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<get_string_fn>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* software_renderer_open(SDL_Window* w) {
    // The window's own surface straight to the display: SDL would otherwise put the surface on
    // an accelerated renderer of its own, the very rasteriser left behind.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* accelerated_renderer_open(SDL_Window* w) {
    // Multisampling where the renderer is OpenGL (it smooths the edges of turned pictures);
    // ignored otherwise. Four samples first: X servers without a graphics card offer four and
    // not eight, and every refused request builds the window again.
    for (int samples : {4, 8}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED)) return r;
    }
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0)) return r;
    return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* renderer_open(SDL_Window* w, bool headless) {
    if (headless) return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A driver named through SDL's own hint is the player's choice and is kept as it is.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driver_named = named && *named;
    const renderer_wish wish = driver_named ? renderer_wish::automatic : renderer_wish_from(SDL_getenv("SEVENLINE_RENDERER"));
    if (wish == renderer_wish::software) {
        if (SDL_Renderer* r = software_renderer_open(w)) {
            log_line("render: SDL's software renderer, as SEVENLINE_RENDERER asks");
            return r;
        }
    }
    SDL_Renderer* r = accelerated_renderer_open(w);
    if (!r || driver_named || wish == renderer_wish::accelerated) return r;
    const std::string gl = gl_renderer_name(r);
    if (!names_software_rasteriser(gl)) return r;
    SDL_DestroyRenderer(r);
    if (SDL_Renderer* sw = software_renderer_open(w)) {
        log_line("render: OpenGL draws on the CPU here (" + gl +
                 "); using SDL's software renderer instead (SEVENLINE_RENDERER=gpu keeps OpenGL)");
        return sw;
    }
    return accelerated_renderer_open(w);
}

}  // namespace plat::detail
