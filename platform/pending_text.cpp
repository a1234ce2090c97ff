// A minimal stand-in for the text renderer so the engine links until the real one lands:
// fonts never open, text measures 0 and draws nothing. The file goes away when it does.

#include "platform/internal.h"
#include "platform/text.h"

namespace plat {

font_id font_add(const std::string&, int, int) { return NO_FONT; }
void font_set_default(font_id) {}
font_id font_get_default() { return NO_FONT; }
void rich_color_add(const std::string&, color) {}
std::string text_escape(std::string_view raw) {
    std::string out;
    for (char c : raw) {
        out += c;
        if (c == '[') out += '[';
    }
    return out;
}

struct rich_text::impl {};
rich_text::rich_text(std::string, font_id) : p_(std::make_unique<impl>()) {}
rich_text::~rich_text() = default;
rich_text::rich_text(const rich_text&) : p_(std::make_unique<impl>()) {}
rich_text& rich_text::operator=(const rich_text&) { return *this; }
rich_text& rich_text::scale(double) { return *this; }
rich_text& rich_text::align(halign, valign) { return *this; }
rich_text& rich_text::wrap(double) { return *this; }
rich_text& rich_text::fit_width(double) { return *this; }
rich_text& rich_text::fit_box(double, double) { return *this; }
rich_text& rich_text::outline(color, double) { return *this; }
rich_text& rich_text::line_spacing(double) { return *this; }
double rich_text::width() const { return 0; }
double rich_text::height() const { return 0; }
double rich_text::applied_scale() const { return 1; }
void rich_text::draw(double, double, color, double) const {}

double text_width(std::string_view, double, font_id) { return 0; }
double text_height(std::string_view, double, font_id) { return 0; }

namespace detail {
void text_shutdown() {}
}  // namespace detail

}  // namespace plat
