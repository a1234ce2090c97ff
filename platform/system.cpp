// Host services. Everything here works before and without the engine's window: the error box
// is skipped when no real video driver is up (it would fail, or block a headless run).
#include "platform/system.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "platform/internal.h"

namespace plat {

void url_open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) log_line("system: cannot open " + url + ": " + SDL_GetError());
}

std::string os_get_language() {
    std::string out = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l) {
            const char* lang = l->language;
            if (std::strlen(lang) >= 2 && std::isalpha((unsigned char)lang[0]) &&
                std::isalpha((unsigned char)lang[1])) {
                out = {char(std::tolower((unsigned char)lang[0])), char(std::tolower((unsigned char)lang[1]))};
                break;
            }
        }
        SDL_free(locales);
    }
    return out;
}

void debug_console_write(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void log_line(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void show_error(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen")) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

// The desktop build has no achievement backend: the calls keep their place in the game's
// flow so that a store integration can slot in here.
void achievement_update() {}

void achievement_set(std::string_view id) {
    if (debug_mode()) debug_console_write("achievement: " + std::string(id));
}

void* detail::library_open(std::initializer_list<const char*> names, std::string_view failure) {
    for (const char* name : names)
        if (void* lib = SDL_LoadObject(name)) return lib;
    log_line(std::string(failure) + ": " + SDL_GetError());
    return nullptr;
}

}  // namespace plat
