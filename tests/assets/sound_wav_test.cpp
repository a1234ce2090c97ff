// Writes every sound as a 16-bit WAV file into sounds/ beside the screenshots, so a person can
// listen to what the recipes make.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "assets/sound_table.h"

namespace {

// Builds a 44-byte header followed by the samples, all numbers low byte first. The size after RIFF
// leaves out its own first 8 bytes, hence 36 + data.
std::string wav_bytes(const assets::synth::buffer& samples) {
    std::string out;
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&out](uint16_t v) { out.push_back(char(v & 0xff)); out.push_back(char(v >> 8)); };
    const uint32_t data = uint32_t(samples.size() * 2);
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);                                  // PCM
    u16(1);                                  // mono
    u32(uint32_t(plat::AUDIO_RATE));
    u32(uint32_t(plat::AUDIO_RATE) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    // Clamping comes first because a sample such as 1.2 would not fit in 16 bits. Full scale, 1.0,
    // becomes 32767 and -1.0 becomes -32767.
    for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return out;
}

TEST(sound_wav, every_sound_is_written_for_listening) {
    const char* screens = std::getenv("SEVENLINE_SCREENS_DIR");
    // Takes the folder's parent: out/screens leads to out/sounds, and the default leads to sounds
    // in the working directory.
    const std::filesystem::path dir = std::filesystem::path(screens ? screens : "screens").parent_path() / "sounds";
    std::filesystem::create_directories(dir);
    for (const auto& r : assets::sound_recipes()) {
        const auto samples = r.make();
        const std::string bytes = wav_bytes(samples);
        const auto path = dir / (std::string(r.name) + ".wav");
        {
            // The inner block closes the file, flushing it, before its size is read.
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f.write(bytes.data(), std::streamsize(bytes.size()));
        }
        EXPECT_EQ(std::filesystem::file_size(path), 44 + samples.size() * 2) << path;
    }
}

}  // namespace
