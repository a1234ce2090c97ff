#pragma once
// The same screen drawn twice, once by SDL's own software blending and once by ours, and how
// far apart the two pictures are.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core_internal.h"
#include "platform/harness.h"
#include "platform/image.h"

namespace test_support {

struct blend_diff {
    int worst = 0;       // largest difference of one channel
    int differing = 0;   // pixels with any difference
    plat::image ours;
};

// Runs two frames with each blender; our picture is also saved as `screen`.
inline blend_diff both_blends_compared(const std::string& screen) {
    plat::detail::set_own_blending(false);
    plat::harness::run_frames(2);
    const plat::image theirs = plat::harness::screenshot();
    plat::detail::set_own_blending(true);
    plat::harness::run_frames(2);
    plat::harness::save_screen(screen);
    blend_diff out;
    out.ours = plat::harness::screenshot();
    if (out.ours.width() != theirs.width() || out.ours.height() != theirs.height()) {
        out.worst = 255;
        return out;
    }
    for (int y = 0; y < out.ours.height(); ++y)
        for (int x = 0; x < out.ours.width(); ++x) {
            const plat::rgba a = out.ours.at(x, y), b = theirs.at(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            out.worst = std::max(out.worst, d);
            out.differing += d > 0;
        }
    return out;
}

}  // namespace test_support
