// Which renderer the window gets: OpenGL names that mean the CPU draws, and the player's
// choice through the environment.
#include <gtest/gtest.h>

#include "platform/internal.h"

namespace {

TEST(renderer_choice, cpu_rasterisers_are_told_from_graphics_cards) {
    struct row {
        const char* gl_renderer;
        bool cpu;
    };
    // The rows come in near pairs: "Mesa X11" draws on the CPU while "Mesa Intel" is a card, so
    // the word Mesa alone decides nothing. An empty name counts as a card.
    const row rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        // LLVM compiles shaders for real cards too.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"Apple M1", false},
        {"", false},
    };
    for (const row& r : rows) EXPECT_EQ(plat::detail::names_software_rasteriser(r.gl_renderer), r.cpu) << r.gl_renderer;
}

TEST(renderer_choice, the_player_forces_either_renderer_by_name) {
    using plat::detail::renderer_wish;
    struct row {
        // Null stands for a variable that is not set, as getenv reports it.
        const char* value;
        renderer_wish wish;
    };
    // Case does not matter, and several words ask for the card. Anything unknown, such as
    // "opengl", falls back to automatic just like an unset or empty value, so a mistyped wish
    // forces neither renderer.
    const row rows[] = {
        {nullptr, renderer_wish::automatic},   {"", renderer_wish::automatic},
        {"software", renderer_wish::software}, {"SOFTWARE", renderer_wish::software},
        {"gpu", renderer_wish::accelerated},   {"accelerated", renderer_wish::accelerated},
        {"hardware", renderer_wish::accelerated}, {"opengl", renderer_wish::automatic},
    };
    // The empty string has a row of its own, so a null value is printed as "(unset)" to tell the
    // two apart in a failure.
    for (const row& r : rows)
        EXPECT_EQ(plat::detail::renderer_wish_from(r.value), r.wish) << (r.value ? r.value : "(unset)");
}

}  // namespace
