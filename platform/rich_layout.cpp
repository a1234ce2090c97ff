// The markup parser and the line breaker. Both are pure: the same text and metrics give the
// same lines, which is what lets text.cpp cache a layout by its text and shape alone.

#include "platform/rich_layout.h"

#include <charconv>

namespace plat::detail {

namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; a broken sequence yields U+FFFD and
// consumes one byte so that the rest of the text still shows.
char32_t decode_utf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) { ++i; return b0; }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    if (len == 0) { ++i; return 0xFFFD; }
    for (int k = 1; k < len; ++k) {
        const int c = cont(k);
        if (c < 0) { ++i; return 0xFFFD; }
        cp = (cp << 6) | char32_t(c);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += len;
    return cp;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

template <class T>
bool parse_number(std::string_view s, T& out) {
    s = trim(s);
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "[name,frame,xoff,yoff]": the name and at least the frame; offsets default to 0.
std::optional<rich_item> parse_sprite_tag(std::string_view tag, const sprite_lookup& sprites) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = tag.find(',', start);
        fields.push_back(tag.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() < 2 || fields.size() > 4) return std::nullopt;
    rich_item it;
    it.kind = rich_item::sprite;
    const std::string_view name = trim(fields[0]);
    if (name.empty()) return std::nullopt;
    if (!parse_number(fields[1], it.frame)) return std::nullopt;
    if (fields.size() > 2 && !parse_number(fields[2], it.xoff)) return std::nullopt;
    if (fields.size() > 3 && !parse_number(fields[3], it.yoff)) return std::nullopt;
    if (!sprites) return std::nullopt;
    const auto size = sprites(name);
    if (!size || size->w <= 0 || size->h <= 0) return std::nullopt;
    it.sprite_name = std::string(name);
    it.sprite_w = size->w;
    it.sprite_h = size->h;
    return it;
}

bool is_space(const rich_item& it) { return it.kind == rich_item::glyph && (it.cp == ' ' || it.cp == '\t'); }

bool is_closing(char32_t c) {
    switch (c) {
    case ',': case '.': case '!': case '?': case ':': case ';': case ')': case ']': case '}':
    case '%': case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x3009: case 0x300B: case 0x2026:
    case 0x30FC:
        return true;
    default:
        return false;
    }
}

bool is_opening(char32_t c) {
    switch (c) {
    case '(': case '[': case '{': case 0xFF08: case 0x300C: case 0x300E: case 0x3010: case 0x3008:
    case 0x300A:
        return true;
    default:
        return false;
    }
}

bool breaks_like_cjk(const rich_item& it) {
    return it.kind == rich_item::sprite || (it.kind == rich_item::glyph && rich_is_cjk(it.cp));
}

// May a line start at `cur`, right after `prev`?
bool can_break_between(const rich_item& prev, const rich_item& cur) {
    if (is_space(cur)) return false;
    if (is_space(prev)) return true;
    if (cur.kind == rich_item::glyph && is_closing(cur.cp)) return false;
    if (prev.kind == rich_item::glyph && is_opening(prev.cp)) return false;
    return breaks_like_cjk(prev) || breaks_like_cjk(cur);
}

}  // namespace

std::optional<color> rich_builtin_color(std::string_view name) {
    if (name == "c_red") return make_color_rgb(255, 0, 0);
    if (name == "c_teal") return make_color_rgb(0, 128, 128);
    if (name == "c_green") return make_color_rgb(0, 128, 0);
    if (name == "c_gray") return make_color_rgb(128, 128, 128);
    return std::nullopt;
}

std::vector<rich_item> rich_parse(std::string_view text, const color_lookup& colors,
                                  const sprite_lookup& sprites) {
    std::vector<rich_item> out;
    out.reserve(text.size());
    bool base = true;
    color col = c_white;
    auto glyph = [&](char32_t cp) {
        rich_item it;
        it.cp = cp;
        it.base_color = base;
        it.col = col;
        out.push_back(std::move(it));
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '[') {
            if (i + 1 < text.size() && text[i + 1] == '[') {
                glyph('[');
                i += 2;
                continue;
            }
            // A tag ends at the first "]"; a "[" or a line break before it means this "[" is
            // plain text and the parse goes on right after it.
            const size_t end = text.find_first_of("[]\n", i + 1);
            if (end != std::string_view::npos && text[end] == ']') {
                const std::string_view tag = text.substr(i + 1, end - i - 1);
                if (tag == "/c") {
                    base = true;
                    i = end + 1;
                    continue;
                }
                std::optional<color> named = rich_builtin_color(tag);
                if (!named && colors) named = colors(tag);
                if (named) {
                    base = false;
                    col = *named;
                    i = end + 1;
                    continue;
                }
                if (auto spr = parse_sprite_tag(tag, sprites)) {
                    spr->base_color = base;
                    spr->col = col;
                    out.push_back(std::move(*spr));
                    i = end + 1;
                    continue;
                }
            }
            glyph('[');
            ++i;
            continue;
        }
        if (c == '\n') {
            rich_item it;
            it.kind = rich_item::newline;
            out.push_back(std::move(it));
            ++i;
            continue;
        }
        if (c == '\r') {  // "\r\n" from a file written on another system
            ++i;
            continue;
        }
        glyph(decode_utf8(text, i));
    }
    return out;
}

bool rich_is_cjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)       // Hangul jamo
        || (c >= 0x2E80 && c <= 0x2FDF)       // CJK radicals
        || (c >= 0x3000 && c <= 0x303F)       // CJK punctuation
        || (c >= 0x3040 && c <= 0x30FF)       // kana
        || (c >= 0x3130 && c <= 0x318F)       // Hangul compatibility jamo
        || (c >= 0x31F0 && c <= 0x31FF)       // kana extensions
        || (c >= 0x3400 && c <= 0x4DBF)       // CJK extension A
        || (c >= 0x4E00 && c <= 0x9FFF)       // CJK ideographs
        || (c >= 0xA960 && c <= 0xA97F)       // Hangul jamo extended A
        || (c >= 0xAC00 && c <= 0xD7FF)       // Hangul syllables and jamo extended B
        || (c >= 0xF900 && c <= 0xFAFF)       // CJK compatibility ideographs
        || (c >= 0xFF00 && c <= 0xFFEF)       // full-width forms
        || (c >= 0x20000 && c <= 0x3FFFF);    // CJK extensions B and later
}

rich_layout rich_layout_items(std::vector<rich_item> items, const font_metrics& fm,
                              double max_width, double line_spacing) {
    rich_layout lay;
    lay.items = std::move(items);
    lay.line_height = fm.line_height * line_spacing;
    lay.font_height = fm.height;
    lay.ascent = fm.ascent;
    if (lay.items.empty()) return lay;

    constexpr double eps = 1e-6;
    const bool wrapping = max_width > 0;
    std::vector<double> widths(lay.items.size(), 0.0);
    for (size_t k = 0; k < lay.items.size(); ++k) {
        const rich_item& it = lay.items[k];
        if (it.kind == rich_item::glyph) widths[k] = fm.advance ? fm.advance(it.cp) : 0;
        else if (it.kind == rich_item::sprite) widths[k] = it.sprite_w * (fm.height / it.sprite_h);
    }

    size_t line_start = 0;      // first placed item of the current line
    size_t last_break = 0;      // placed index where the current line may be broken; 0: none
    double x = 0;

    auto finish_line = [&](size_t end) {
        // Spaces that end a wrapped or broken line take no room.
        size_t keep = end;
        while (keep > line_start && is_space(lay.items[lay.placed[keep - 1].item])) --keep;
        std::vector<placed_item> carried(lay.placed.begin() + long(end), lay.placed.end());
        lay.placed.resize(keep);
        rich_line line;
        line.width = keep > line_start ? lay.placed[keep - 1].x + lay.placed[keep - 1].w : 0;
        line.top = double(lay.lines.size()) * lay.line_height;
        lay.lines.push_back(line);
        const int line_no = int(lay.lines.size());
        line_start = lay.placed.size();
        last_break = 0;
        x = 0;
        for (placed_item p : carried) {
            p.line = line_no;
            p.x = x;
            x += p.w;
            lay.placed.push_back(p);
        }
    };

    for (size_t k = 0; k < lay.items.size(); ++k) {
        const rich_item& it = lay.items[k];
        if (it.kind == rich_item::newline) {
            finish_line(lay.placed.size());
            continue;
        }
        const double w = widths[k];
        const bool in_line = lay.placed.size() > line_start;
        if (in_line && can_break_between(lay.items[lay.placed.back().item], it)) last_break = lay.placed.size();
        if (wrapping && !is_space(it) && in_line && x + w > max_width + eps) {
            if (last_break > line_start) finish_line(last_break);
            // What was carried over plus this item still does not fit: the word is longer
            // than a line, so it breaks here.
            if (lay.placed.size() > line_start && x + w > max_width + eps) finish_line(lay.placed.size());
        }
        placed_item p;
        p.item = int(k);
        p.line = int(lay.lines.size());
        p.x = x;
        p.w = w;
        lay.placed.push_back(p);
        x += w;
    }
    finish_line(lay.placed.size());

    for (const rich_line& l : lay.lines) lay.width = std::max(lay.width, l.width);
    lay.height = double(lay.lines.size() - 1) * lay.line_height + lay.font_height;
    return lay;
}

double rich_align_offset(int align, double outer, double inner) {
    if (align == 1) return (outer - inner) / 2;
    if (align == 2) return outer - inner;
    return 0;
}

}  // namespace plat::detail
