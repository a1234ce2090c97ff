// Every recipe of the sound table, synthesised for real: audible, within range, of a sensible
// length, the same every run, and silent at both ends so it never clicks on start or stop.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "assets/sound_music.h"
#include "assets/sound_table.h"

namespace assets {
// Test listings name a recipe by its sound, not by its bytes.
inline void PrintTo(const sound_recipe& r, std::ostream* os) { *os << r.name; }
}  // namespace assets

namespace {

using assets::sound_kind;
using assets::sound_recipe;
using assets::synth::buffer;
using assets::synth::rate;

class sound_quality : public ::testing::TestWithParam<sound_recipe> {};

// The tracks the game has always played, sample for sample: their length and a hash of their
// bits (FNV-1a over the samples' bytes), however they are made.
struct known_track {
    std::string_view name;
    size_t length;
    uint64_t hash;
};
constexpr known_track known_tracks[] = {{"snd_bgm_main008", 3255827, 0x4decc2f5e9e41e8full},
                                        {"snd_bgm_main009", 3804914, 0xf64da4c60a916b8eull},
                                        {"snd_bgm_main010", 3040147, 0x79eb635c9c88b8f9ull}};

uint64_t samples_hash(const buffer& b) {
    uint64_t h = 1469598103934665603ull;
    for (float f : b) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int k = 0; k < 4; ++k) h = (h ^ ((u >> (8 * k)) & 255)) * 1099511628211ull;
    }
    return h;
}

TEST_P(sound_quality, audible_in_range_deterministic_and_click_free) {
    const sound_recipe& r = GetParam();
    const buffer a = r.make();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(r.make(), a) << "not the same samples twice";

    const double seconds = double(a.size()) / rate;
    if (r.kind == sound_kind::music) {
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 120.0);
    } else {
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 3.0);
    }

    double peak = 0, sum = 0, energy = 0;
    for (float s : a) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, double(std::fabs(s)));
        sum += s;
        energy += double(s) * s;
    }
    EXPECT_LE(peak, 0.9);
    EXPECT_GE(peak, 0.3);
    EXPECT_GT(std::sqrt(energy / double(a.size())), 0.01);
    EXPECT_LT(std::fabs(sum / double(a.size())), 0.01) << "DC offset";

    // Both ends fade from and to silence.
    const size_t edge = 10;
    for (size_t i = 0; i < edge; ++i) {
        ASSERT_LT(std::fabs(a[i]), 0.05) << "sample " << i;
        ASSERT_LT(std::fabs(a[a.size() - 1 - i]), 0.05) << "sample " << a.size() - 1 - i << " from the end";
    }
    EXPECT_LT(std::fabs(a.front()), 1e-3);
    EXPECT_LT(std::fabs(a.back()), 1e-3);

    if (r.kind == sound_kind::music) {
        const auto known = std::find_if(std::begin(known_tracks), std::end(known_tracks),
                                        [&](const known_track& t) { return t.name == r.name; });
        ASSERT_NE(known, std::end(known_tracks)) << "a new track: add its length and hash";
        EXPECT_EQ(a.size(), known->length);
        EXPECT_EQ(samples_hash(a), known->hash);
    }

    if (r.style) {
        // Made a block at a time as it plays: the very samples of the whole buffer, read in
        // blocks of any size, and again from the start after a rewind.
        assets::music_stream stream(r.style());
        EXPECT_EQ(stream.length(), a.size());
        buffer got(a.size() + 4096);
        size_t at = 0;
        for (size_t k = 0, n; (n = stream.read(got.data() + at, 700 + 1337 * (k % 4))) > 0; ++k) at += n;
        got.resize(at);
        EXPECT_TRUE(got == a) << "the stream's samples differ from the whole track's";
        stream.rewind();
        buffer start(5000);
        ASSERT_EQ(stream.read(start.data(), start.size()), start.size());
        EXPECT_TRUE(std::equal(start.begin(), start.end(), a.begin()));
    }

    if (r.kind == sound_kind::music) {
        // A track plays through: no second inside it falls silent.
        const size_t win = size_t(rate);
        for (size_t at = win; at + 2 * win < a.size(); at += win) {
            double e = 0;
            for (size_t i = at; i < at + win; ++i) e += double(a[i]) * a[i];
            EXPECT_GT(std::sqrt(e / double(win)), 0.005) << "quiet at " << at / win << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(every_sound, sound_quality, ::testing::ValuesIn(assets::sound_recipes()),
                         [](const ::testing::TestParamInfo<sound_recipe>& p) { return std::string(p.param.name); });

TEST(sound_quality, no_two_sounds_share_their_samples) {
    std::map<size_t, std::vector<std::pair<std::string_view, buffer>>> by_length;
    for (const auto& r : assets::sound_recipes()) {
        if (r.kind == sound_kind::music) continue;   // three long, different-length tracks
        buffer b = r.make();
        for (const auto& [name, other] : by_length[b.size()]) EXPECT_NE(other, b) << r.name << " and " << name;
        by_length[b.size()].emplace_back(r.name, std::move(b));
    }
}

}  // namespace
