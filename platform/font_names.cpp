// The family names of the faces in a font file, read from each face's naming table without
// opening the face: opening one face of a large collection costs milliseconds, and a
// collection of CJK faces is searched for the one of the file's language at start-up.
//
// Every offset and length comes from the file and is checked against its size; a file that
// does not parse answers an empty list (the caller then opens the faces to ask).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_internal.h"

namespace plat::detail {
namespace {

struct reader {
    std::string_view b;
    bool ok = true;
    uint32_t u(size_t at, int n) {
        if (at > b.size() || b.size() - at < size_t(n)) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | uint8_t(b[at + size_t(i)]);
        return v;
    }
};

// A face's family: the typographic family (name 16) where there is one, else the family
// (name 1), as the font library reports it; Windows Unicode names, else Mac Roman ones.
std::string family_at(reader& r, size_t face_at) {
    const uint32_t tables = r.u(face_at + 4, 2);
    uint32_t name_at = 0, name_len = 0;
    for (uint32_t i = 0; i < tables && r.ok; ++i) {
        const size_t rec = face_at + 12 + size_t(i) * 16;
        if (r.u(rec, 4) == 0x6E616D65) {   // "name"
            name_at = r.u(rec + 8, 4);
            name_len = r.u(rec + 12, 4);
        }
    }
    if (!r.ok || name_at == 0 || name_at > r.b.size() || r.b.size() - name_at < name_len) return {};
    reader n{r.b.substr(name_at, name_len)};
    const uint32_t count = n.u(2, 2), strings = n.u(4, 2);
    std::string found[2];   // [0]: name 16, [1]: name 1
    for (uint32_t i = 0; i < count && n.ok; ++i) {
        const size_t rec = 6 + size_t(i) * 12;
        const uint32_t platform = n.u(rec, 2), encoding = n.u(rec + 2, 2), id = n.u(rec + 6, 2);
        const uint32_t len = n.u(rec + 8, 2), off = n.u(rec + 10, 2);
        if (id != 16 && id != 1) continue;
        std::string& slot = found[id == 16 ? 0 : 1];
        const bool windows = platform == 3 && (encoding == 1 || encoding == 10);
        const bool mac = platform == 1 && encoding == 0;
        if (!slot.empty() || !(windows || mac)) continue;
        const size_t at = size_t(strings) + off;
        if (at > n.b.size() || n.b.size() - at < len) continue;
        std::string text;
        if (windows) {
            // UTF-16 big-endian; the family names asked about are ASCII, anything else is
            // kept as a placeholder so it never matches by accident.
            for (uint32_t k = 0; k + 1 < len; k += 2) {
                const uint32_t c = n.u(at + k, 2);
                text += c < 0x80 ? char(c) : '?';
            }
        } else {
            text.assign(n.b.substr(at, len));
        }
        slot = text;
    }
    return !found[0].empty() ? found[0] : found[1];
}

}  // namespace

std::vector<std::string> font_file_families(std::string_view bytes) {
    reader r{bytes};
    std::vector<size_t> faces;
    if (r.u(0, 4) == 0x74746366) {   // "ttcf": a collection
        const uint32_t n = r.u(8, 4);
        if (!r.ok || n == 0 || n > 1024) return {};
        for (uint32_t i = 0; i < n; ++i) faces.push_back(r.u(12 + size_t(i) * 4, 4));
    } else {
        faces.push_back(0);
    }
    std::vector<std::string> names;
    for (size_t at : faces) {
        std::string fam = family_at(r, at);
        if (!r.ok || fam.empty()) return {};
        names.push_back(std::move(fam));
    }
    return names;
}

}  // namespace plat::detail
