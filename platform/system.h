#pragma once
// The host system: browser, language, display, debug console and achievements.

#include <string>
#include <string_view>

namespace plat {

void url_open(const std::string& url);        // system browser; logs when it cannot
std::string os_get_language();                 // two-letter code, "en" when unknown
int display_get_width();
int display_get_height();
void window_set_size(int w, int h);
void window_center();
int window_get_width();
int window_get_height();

constexpr bool debug_mode() { return SEVENLINE_DEBUG != 0; }
constexpr bool mobile_build() { return SEVENLINE_MOBILE != 0; }
void debug_console_write(std::string_view line);   // stderr, one line
void log_line(std::string_view line);              // always, stderr: errors and notices
void show_error(const std::string& title, const std::string& message);  // box + stderr

// Achievement service: an update per frame and a set by id; results unused.
void achievement_update();
void achievement_set(std::string_view id);

}  // namespace plat
