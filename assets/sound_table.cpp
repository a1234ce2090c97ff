/*
 * Builds the game's sounds from code instead of sample files: a table pairs each name with a kind
 * and a function that synthesises the samples when it is called. The small helpers at the top each
 * add one musical gesture to a buffer they are given, and a recipe layers several of them on a
 * shared time line counted in seconds. Whole-buffer effects such as crush, echo and reverb come
 * after the notes, and the finishing step comes last. Recipes share no state: one that needs noise
 * makes its own generator from a fixed seed, so rows can be moved or called in any order. Music
 * rows also carry their style, which lets a caller stream the track instead of building it whole.
 */
#include "assets/sound_table.h"

#include <initializer_list>

#include "assets/sound_music.h"

namespace assets {

namespace {

using namespace synth;

// Last step of the effect and voice recipes. It takes the buffer by value, finishes it to the
// given peak and hands it back, so a recipe can end in one return. Call it after reverb or echo,
// so that their tails are part of what gets finished.
buffer done(buffer b, double peak) {
    finish(b, peak);
    return b;
}

// Adds one pitched note. Times are in seconds from the start of the buffer, and notes may overlap
// freely because they are mixed in. A caller that wants the low-pass but no glide must still pass
// 0 for hz_end, as in tone(b, w, 880, 0, 0.035, e, 0.4, 0, 5000).
void tone(buffer& b, wave w, double hz, double at, double hold, envelope e, double gain,
          double hz_end = 0, double lowpass = 0) {
    note n{.w = w, .freq = hz, .freq_end = hz_end, .start = at, .hold = hold, .env = e, .gain = gain};
    // A lowpass of 0 leaves the note's filter fields at their defaults, so unfiltered callers need
    // not know about them.
    if (lowpass > 0) {
        n.filter = filter_kind::lowpass;
        n.cutoff = lowpass;
    }
    add_note(b, n);
}

// Adds one burst of filtered noise. The generator is taken by reference so that bursts within a
// sound carry on one random sequence; a copy would give them the same noise. The default q of
// 0.707 has no resonant bump, and higher values narrow a band-pass towards a pitch.
void hiss(buffer& b, plat::rng& r, filter_kind f, double hz, double at, double hold, envelope e,
          double gain, double hz_end = 0, double q = 0.707) {
    add_noise(b, r, {.start = at, .hold = hold, .env = e, .gain = gain, .filter = f, .cutoff = hz,
                     .cutoff_end = hz_end, .q = q});
}

// A struck, ringing tone: a sine with a quieter, faster-fading octave and twelfth.
void bell(buffer& b, double hz, double at, double decay, double gain) {
    tone(b, wave::sine, hz, at, decay, pluck(decay), gain);
    // The octave is set slightly sharp: for a 1000 Hz bell it sounds at 2010 Hz, which reads as
    // struck metal rather than an organ-like blend. With a decay of 0.6 the three partials last
    // 0.6, 0.3 and 0.15 seconds, so the tone starts bright and ends as a pure sine.
    tone(b, wave::sine, hz * 2.01, at, decay * 0.5, pluck(decay * 0.5), gain * 0.3);
    tone(b, wave::sine, hz * 3.0, at, decay * 0.25, pluck(decay * 0.25), gain * 0.12);
}

// Plays the notes one after another, step seconds apart. The decay is independent of the step, so
// a longer decay makes the notes ring over each other: {84, 88, 91} from 0 with step 0.028 starts
// at 0, 0.028 and 0.056 while each rings for 0.12.
void arpeggio(buffer& b, wave w, std::initializer_list<int> midis, double at, double step,
              double decay, double gain, double lowpass = 0) {
    for (int m : midis) {
        tone(b, w, midi_hz(m), at, decay, pluck(decay), gain, 0, lowpass);
        at += step;
    }
}

// A soft brass-like chord tone: detuned saws whose filter opens as the note swells.
void brass(buffer& b, int midi, double at, double hold, double gain) {
    // Each call adds a full voice, so chords need a lower gain than single notes: the battle start
    // uses 0.25 for its lone notes and 0.16 for each of four chord notes. The designated fields
    // must stay in the order the note type declares them, or this won't compile.
    add_note(b, {.w = wave::saw, .freq = midi_hz(midi), .start = at, .hold = hold,
                 .env = {0.03, 0.2, 0.75, 0.25}, .gain = gain, .vibrato_hz = 5, .vibrato_cents = 8,
                 .detune_cents = 8, .filter = filter_kind::lowpass, .cutoff = 700, .cutoff_end = 3200});
}

// A knuckle on a wooden board: a low body thump, a hollow overtone and a short tap of noise.
buffer knock(double hz, double hollow, uint64_t seed) {
    // All layers scale with hz, so one number changes the size of the board. For knock(210, 2.3,
    // 31) the body falls from 210 to 178.5 Hz, the overtone starts at 483 Hz and the tap is
    // centred on 1260 Hz. Variants differ in pitch, hollowness and seed so that repeated knocks do
    // not sound identical.
    buffer b;
    plat::rng r(seed);
    tone(b, wave::sine, hz, 0, 0.07, pluck(0.07, 0.001), 0.8, hz * 0.85);
    tone(b, wave::sine, hz * hollow, 0, 0.035, pluck(0.035, 0.001), 0.35, hz * hollow * 0.9);
    hiss(b, r, filter_kind::bandpass, hz * 6, 0, 0.012, pluck(0.012, 0.0005), 0.5, 0, 1.5);
    return done(b, 0.7);
}

// Speaks one short line. The contour is taken by value and moved on, while phones is only a view,
// so its text must outlive the call; the table passes string literals. The hit cries ask for a
// peak of 0.6, a little above the default used by the spoken lines.
buffer say(std::string_view phones, double pitch, std::vector<double> contour, double speed,
           double peak = 0.55) {
    // The last field is the pitch cut to a whole number, so it follows the pitch: two lines at 520
    // pass the same value there.
    return done(voice({phones, pitch, std::move(contour), speed, 1.12, unsigned(pitch)}), peak);
}

// Starts from the default style, so each track below states only what differs from C major at 100
// bpm. The seed drives the composition, so changing it gives a different tune even if all else
// stays.
music_style track(uint64_t seed) {
    music_style s;
    s.seed = seed;
    return s;
}

// Only the tempo differs from the defaults, so the verse degrees {0, 4, 5, 3} give C, G, A minor
// and F. A change to the defaults in music_style therefore changes this track too.
music_style bgm_main008() {   // bright and busy, in C major
    music_style s = track(8);
    s.bpm = 108;
    return s;
}

// The major scale is kept from the defaults and moved by the root. Degrees count from 0, so the
// verse {0, 5, 3, 4} runs F, D minor, B flat and C before the sevenths are added.
music_style bgm_main009() {   // slow and dreamy, in F major with sevenths
    music_style s = track(9);
    s.bpm = 92;
    s.root = 65;
    s.verse = {0, 5, 3, 4};
    s.bridge = {1, 4, 2, 5};
    s.sevenths = true;
    s.lead = wave::triangle;
    s.lead_cutoff = 3000;
    s.pad_cutoff = 1100;
    s.arp = wave::sine;
    return s;
}

music_style bgm_main010() {   // a light adventure, in D dorian
    music_style s = track(10);
    s.bpm = 116;
    s.root = 62;
    // Dorian has a raised sixth (9) against natural minor's 8. That makes the chord on degree 3 a
    // major one, so the verse {0, 3, 0, 6} runs D minor, G major, D minor and C major.
    s.scale = {0, 2, 3, 5, 7, 9, 10};
    s.verse = {0, 3, 0, 6};
    s.bridge = {2, 3, 4, 6};
    s.lead = wave::pulse25;
    s.lead_cutoff = 2200;
    return s;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. Building it runs no synthesis; that happens when a row's function
// is called. A music row names its style twice, once for the whole-track function and once for
// streaming, and both must name the same style or the two ways of playing would differ.
const std::vector<sound_recipe>& sound_recipes() {
    static const std::vector<sound_recipe> table = {
        // --- interface -----------------------------------------------------------------------
        {"snd_beep_up", sound_kind::effect, [] {   // the general beep: rooms, panels, switches
             buffer b;
             tone(b, wave::pulse25, 880, 0, 0.035, pluck(0.05), 0.4, 0, 5000);
             // The second beep is a fifth above the first and starts 10 ms after the first one's
             // hold ends, so the ear hears two steps going up.
             tone(b, wave::pulse25, 1320, 0.045, 0.05, pluck(0.08), 0.4, 0, 5000);
             return done(b, 0.55);
         }},
        {"snd_but", sound_kind::effect, [] {   // a button press
             buffer b;
             plat::rng r(2);
             hiss(b, r, filter_kind::bandpass, 3200, 0, 0.006, pluck(0.008, 0.0005), 0.6, 0, 1.2);
             tone(b, wave::sine, 640, 0, 0.045, pluck(0.05, 0.001), 0.7, 420);
             return done(b, 0.6);
         }},
        {"snd_ok_c_01", sound_kind::effect, [] {   // turn start
             buffer b;
             bell(b, midi_hz(84), 0, 0.45, 0.5);
             // Starts while the first bell still rings, so the two notes, a fifth apart, blend
             // instead of sounding as separate pings.
             bell(b, midi_hz(91), 0.09, 0.6, 0.5);
             reverb(b, 0.3, 0.25);
             return done(b, 0.65);
         }},
        {"snd_select_major_a_01", sound_kind::effect, [] {   // hovering a reward card
             buffer b;
             arpeggio(b, wave::triangle, {84, 88, 91}, 0, 0.028, 0.12, 0.35);
             return done(b, 0.45);
         }},
        {"snd_chara_select", sound_kind::effect, [] {   // the character select screen opens
             buffer b;
             arpeggio(b, wave::triangle, {72, 74, 76, 79, 81, 84, 86, 88}, 0, 0.05, 0.2, 0.3, 4000);
             // The run above has eight notes 0.05 apart, so its last one starts at 0.35. The chord
             // at 0.42 lands just after it; adding notes to the run means moving this start too.
             for (int m : {72, 76, 79, 84}) bell(b, midi_hz(m), 0.42, 0.7, 0.18);
             reverb(b, 0.45, 0.3);
             return done(b, 0.7);
         }},
        // --- cards ---------------------------------------------------------------------------
        {"snd_card_draw", sound_kind::effect, [] {   // a whoosh: next stage, pack picks
             buffer b;
             plat::rng r(6);
             // The slow 0.07 rise and the band sweeping from 700 up to 4200 Hz make the noise
             // sound like something passing by; a sharp attack would turn it into a hit.
             hiss(b, r, filter_kind::bandpass, 700, 0, 0.14, {0.07, 0.05, 0.6, 0.12}, 0.9, 4200, 1.1);
             return done(b, 0.6);
         }},
        {"snd_card_draw2", sound_kind::effect, [] {   // a light paper slide: tabs, played cards
             buffer b;
             plat::rng r(7);
             hiss(b, r, filter_kind::bandpass, 2400, 0, 0.06, {0.02, 0.03, 0.6, 0.06}, 0.9, 6500, 1.3);
             tone(b, wave::sine, 1500, 0.05, 0.02, pluck(0.03), 0.15);
             return done(b, 0.5);
         }},
        {"snd_card_draw3", sound_kind::effect, [] {   // one card drawn into the hand
             buffer b;
             plat::rng r(8);
             hiss(b, r, filter_kind::bandpass, 1500, 0, 0.045, {0.012, 0.03, 0.5, 0.05}, 0.9, 5200, 1.2);
             tone(b, wave::sine, 1800, 0.04, 0.03, pluck(0.035), 0.25);
             return done(b, 0.55);
         }},
        {"snd_card_flip", sound_kind::effect, [] {   // a card snapped over or tapped
             buffer b;
             plat::rng r(9);
             hiss(b, r, filter_kind::highpass, 2200, 0, 0.02, pluck(0.022, 0.0008), 0.7);
             // Starts 4 ms after the bright snap, so the edge is heard first and the duller body
             // of the card follows.
             hiss(b, r, filter_kind::bandpass, 1100, 0.004, 0.05, pluck(0.05, 0.001), 0.6, 0, 1.5);
             tone(b, wave::sine, 900, 0, 0.03, pluck(0.03, 0.001), 0.3, 600);
             return done(b, 0.55);
         }},
        {"snd_card_summon", sound_kind::effect, [] {   // a unit lands on the line
             buffer b;
             plat::rng r(10);
             // The fall from 180 to 65 Hz gives the landing its weight. The sparkle below is much
             // quieter, at 0.12 against 0.8, and waits 0.03 seconds so the thump is heard first.
             tone(b, wave::sine, 180, 0, 0.2, pluck(0.2, 0.002), 0.8, 65);
             hiss(b, r, filter_kind::lowpass, 1400, 0, 0.08, pluck(0.08, 0.001), 0.45);
             arpeggio(b, wave::triangle, {91, 95, 98}, 0.03, 0.03, 0.16, 0.12);
             reverb(b, 0.25, 0.2);
             return done(b, 0.75);
         }},
        // --- battle --------------------------------------------------------------------------
        {"snd_hit_up", sound_kind::effect, [] {   // a hit landing; also the typing tick
             buffer b;
             plat::rng r(11);
             tone(b, wave::square, 520, 0, 0.06, pluck(0.07, 0.001), 0.45, 250, 3000);
             hiss(b, r, filter_kind::bandpass, 2600, 0, 0.02, pluck(0.025, 0.0005), 0.5, 0, 1.2);
             return done(b, 0.6);
         }},
        {"snd_buff", sound_kind::effect, [] {   // a stat or status gained
             buffer b;
             plat::rng r(12);
             arpeggio(b, wave::triangle, {84, 88, 91, 96}, 0, 0.045, 0.16, 0.3);
             tone(b, wave::sine, 600, 0, 0.2, {0.02, 0.1, 0.5, 0.1}, 0.15, 1400);
             hiss(b, r, filter_kind::highpass, 6500, 0.05, 0.2, {0.05, 0.1, 0.4, 0.1}, 0.06);
             reverb(b, 0.2, 0.22);
             return done(b, 0.6);
         }},
        {"snd_claw", sound_kind::effect, [] {   // a slash: sacrifices, stat changes, summons
             buffer b;
             plat::rng r(13);
             // Three overlapping swipes, 0.04 seconds apart and each weaker: gains 0.9, 0.7 and
             // 0.5 at 0, 0.04 and 0.08. Each sweeps downwards, from 5200 to 1200 Hz.
             for (int i = 0; i < 3; ++i)
                 hiss(b, r, filter_kind::bandpass, 5200, i * 0.04, 0.05, {0.008, 0.03, 0.4, 0.04},
                      0.9 - 0.2 * i, 1200, 2.0);
             tone(b, wave::saw, 900, 0, 0.1, pluck(0.12), 0.12, 200, 2500);
             return done(b, 0.7);
         }},
        {"snd_ice_break", sound_kind::effect, [] {   // frozen card played or returned
             buffer b;
             plat::rng r(14);
             hiss(b, r, filter_kind::highpass, 3000, 0, 0.04, pluck(0.04, 0.0005), 0.9);
             hiss(b, r, filter_kind::bandpass, 1600, 0, 0.15, pluck(0.15, 0.001), 0.5, 0, 1.2);
             for (int i = 0; i < 9; ++i) {
                 // Shards get a random start, pitch and length. The draws come from the generator
                 // the two noise bursts above have already used, so adding, removing or reordering
                 // a burst or a draw changes the shards that follow.
                 const double at = 0.01 + r.random_real(0.3), hz = 2500 + r.random_real(3800);
                 const double decay = 0.08 + r.random_real(0.16);
                 tone(b, wave::sine, hz, at, decay, pluck(decay, 0.001), 0.18);
             }
             reverb(b, 0.35, 0.3);
             return done(b, 0.8);
         }},
        {"snd_electric", sound_kind::effect, [] {   // a strong chained strike
             buffer b;
             plat::rng r(15);
             // A crackle of 24 short buzzes, the last at about 0.414. The fade divides by 0.5, not
             // by the loop's 0.42, so the final buzz still has about 0.17 of full strength instead
             // of dying to nothing.
             for (double t = 0; t < 0.42; t += 0.018) {
                 const double fade = 1.0 - t / 0.5;
                 // The hold equals the loop step, so one buzz follows straight on from the last.
                 // Each has its own random pitch, and those jumps make the rasp.
                 tone(b, wave::square, 90 + r.random_real(160), t, 0.018, {0.001, 0, 1, 0.004},
                      0.3 * fade, 0, 2600);
                 // The chance is drawn on each step, but the noise is added on only some of them,
                 // which keeps the crackle irregular over the steady buzz.
                 if (r.random_real(1) < 0.45)
                     hiss(b, r, filter_kind::bandpass, 2500 + r.random_real(3000), t, 0.01,
                          pluck(0.012, 0.0005), 0.6 * fade, 0, 1.5);
             }
             tone(b, wave::saw, 60, 0, 0.4, {0.005, 0.1, 0.7, 0.06}, 0.18, 0, 1200);
             return done(b, 0.55);
         }},
        {"snd_common_003_01", sound_kind::effect, [] {   // a plain strike
             buffer b;
             plat::rng r(16);
             tone(b, wave::sine, 160, 0, 0.18, pluck(0.18, 0.001), 0.9, 48);
             hiss(b, r, filter_kind::lowpass, 3000, 0, 0.12, pluck(0.12, 0.001), 0.6, 500);
             hiss(b, r, filter_kind::highpass, 4000, 0, 0.01, pluck(0.01, 0.0003), 0.4);
             return done(b, 0.8);
         }},
        {"snd_metal_ting2", sound_kind::effect, [] {   // a hit stopped by a shield
             buffer b;
             plat::rng r(17);
             const double hz = 1750;
             int i = 0;
             // The ratios are not whole multiples, which is what makes the tone sound like a metal
             // plate rather than a string. Higher partials are weaker and shorter: decays 0.6,
             // 0.3, 0.2 and 0.15, gains 0.5, 0.25, 0.17 and 0.125.
             for (double ratio : {1.0, 2.76, 5.40, 8.93}) {
                 const double decay = 0.6 / (1 + i);
                 tone(b, wave::sine, hz * ratio, 0, decay, pluck(decay, 0.0008), 0.5 / (1 + i));
                 ++i;
             }
             hiss(b, r, filter_kind::highpass, 5000, 0, 0.008, pluck(0.01, 0.0003), 0.5);
             return done(b, 0.65);
         }},
        {"snd_retro_bump_hit_beep_short_16", sound_kind::effect, [] {   // damage dealt
             buffer b;
             tone(b, wave::square, 420, 0, 0.07, pluck(0.08, 0.001), 0.5, 140, 4000);
             crush(b, 16);
             return done(b, 0.45);
         }},
        {"snd_retro_explosion_LoFi_03", sound_kind::effect, [] {   // the heaviest damage
             buffer b;
             plat::rng r(19);
             add_noise(b, r, {.start = 0, .hold = 0.9, .env = {0.004, 0.9, 0, 0.1}, .gain = 0.9,
                              .filter = filter_kind::lowpass, .cutoff = 3200, .cutoff_end = 180,
                              .hold_samples = 6});
             tone(b, wave::sine, 95, 0, 0.5, pluck(0.5, 0.002), 0.8, 34);
             // Coarse steps for the lo-fi grain, then the output filter of a cheap sampler
             // so the grain stays warm instead of fizzing.
             crush(b, 48);
             apply(b, biquad::lowpass(6000));
             return done(b, 0.85);
         }},
        // --- rewards and shop ----------------------------------------------------------------
        {"snd_coin", sound_kind::effect, [] {   // IQ gained or paid
             buffer b;
             tone(b, wave::square, 988, 0, 0.06, {0.002, 0.02, 0.8, 0.005}, 0.35, 0, 6000);
             // The first beep holds for 0.06 and fades in 0.005, so this one starts at 0.065,
             // exactly as it ends. The purchase sound keeps the same rule with 0.05 + 0.005 =
             // 0.055.
             tone(b, wave::square, 1319, 0.065, 0.22, pluck(0.25, 0.002), 0.35, 0, 6000);
             return done(b, 0.4);
         }},
        {"snd_shop_purchase", sound_kind::effect, [] {   // a tile bought
             buffer b;
             plat::rng r(21);
             hiss(b, r, filter_kind::bandpass, 4200, 0, 0.05, pluck(0.07, 0.001), 0.5, 0, 1.4);
             tone(b, wave::square, 988, 0, 0.05, {0.002, 0.02, 0.8, 0.005}, 0.25, 0, 6000);
             tone(b, wave::square, 1319, 0.055, 0.1, pluck(0.12, 0.002), 0.25, 0, 6000);
             // The bells enter as the second beep is ending, so the coin sound reads first and the
             // chord confirms it.
             for (int m : {84, 88, 91}) bell(b, midi_hz(m), 0.14, 0.55, 0.2);
             reverb(b, 0.3, 0.2);
             return done(b, 0.65);
         }},
        {"snd_pickup_collect_beep_11", sound_kind::effect, [] {   // a sacrifice summon
             buffer b;
             arpeggio(b, wave::pulse25, {76, 81, 85, 88}, 0, 0.035, 0.07, 0.3, 6000);
             return done(b, 0.5);
         }},
        {"snd_pickup_retro_collect_beeps_10", sound_kind::effect, [] {   // a rare reward on offer
             buffer b;
             arpeggio(b, wave::pulse12, {72, 74, 76, 79, 81, 84, 86, 88}, 0, 0.042, 0.05, 0.25, 7000);
             // Carries on the run's rhythm: eight notes 0.042 apart put the next step at 0.336,
             // and this longer top note starts there, near enough.
             tone(b, wave::square, midi_hz(91), 0.34, 0.12, pluck(0.2), 0.25, 0, 6000);
             echo(b, 0.09, 0.3, 0.35);
             return done(b, 0.6);
         }},
        {"snd_pop_brust_04", sound_kind::effect, [] {   // the reward screen opens
             buffer b;
             plat::rng r(24);
             // The quick rise from 300 to 1300 Hz is the pop itself; the slower fall beneath it
             // gives it body.
             tone(b, wave::sine, 300, 0, 0.03, pluck(0.035, 0.001), 0.7, 1300);
             tone(b, wave::sine, 200, 0, 0.15, pluck(0.15, 0.002), 0.5, 85);
             hiss(b, r, filter_kind::bandpass, 2000, 0, 0.02, pluck(0.025, 0.0005), 0.6, 0, 1.2);
             bell(b, midi_hz(96), 0.03, 0.14, 0.15);
             return done(b, 0.65);
         }},
        {"snd_hit_blackboard01", sound_kind::effect, [] { return knock(210, 2.3, 31); }},
        {"snd_hit_blackboard02", sound_kind::effect, [] { return knock(238, 2.6, 32); }},
        {"snd_hit_blackboard03", sound_kind::effect, [] { return knock(190, 2.1, 33); }},
        {"snd_hit_blackboard04", sound_kind::effect, [] { return knock(262, 2.45, 34); }},
        {"snd_hit_blackboard05", sound_kind::effect, [] { return knock(225, 2.8, 35); }},
        // --- battle and run results ----------------------------------------------------------
        {"snd_battle_start", sound_kind::effect, [] {
             buffer b;
             plat::rng r(40);
             brass(b, 67, 0, 0.1, 0.25);
             brass(b, 72, 0.12, 0.1, 0.25);
             // The two lead-in notes are 0.12 apart, so the chord falls on the next beat at 0.24.
             // The drum and cymbal share that start and must move with it.
             for (int m : {64, 67, 72, 76}) brass(b, m, 0.24, 0.55, 0.16);
             tone(b, wave::sine, 140, 0.24, 0.2, pluck(0.2), 0.6, 45);
             hiss(b, r, filter_kind::highpass, 5000, 0.24, 0.5, pluck(0.6, 0.002), 0.12);
             reverb(b, 0.4, 0.25);
             return done(b, 0.75);
         }},
        {"snd_battle_win", sound_kind::effect, [] {
             buffer b;
             arpeggio(b, wave::square, {72, 76, 79}, 0, 0.1, 0.12, 0.22, 3500);
             // Takes the fourth step of the arpeggio, whose notes start at 0, 0.1 and 0.2, and
             // holds it over the brass chord.
             tone(b, wave::square, midi_hz(84), 0.3, 0.5, {0.005, 0.1, 0.6, 0.3}, 0.22, 0, 3500);
             for (int m : {60, 64, 67, 72}) brass(b, m, 0.3, 0.55, 0.1);
             reverb(b, 0.4, 0.25);
             return done(b, 0.7);
         }},
        {"snd_battle_lose", sound_kind::effect, [] {
             buffer b;
             const std::initializer_list<int> fall = {67, 66, 65, 64};
             double t = 0;
             for (int m : fall) {
                 add_note(b, {.w = wave::triangle, .freq = midi_hz(m), .start = t, .hold = 0.17,
                              .env = {0.01, 0.1, 0.7, 0.05}, .gain = 0.4, .vibrato_hz = 5,
                              .vibrato_cents = 20});
                 t += 0.2;
             }
             // The loop leaves t at 0.8, but this note and the chord below write 0.8 out. A change
             // to the number of falling notes or their spacing must be carried over to both. The
             // note itself sags by a semitone, from 64 to 63.
             add_note(b, {.w = wave::triangle, .freq = midi_hz(64), .freq_end = midi_hz(63), .start = 0.8,
                          .hold = 0.45, .env = {0.01, 0.2, 0.6, 0.3}, .gain = 0.4, .vibrato_hz = 5,
                          .vibrato_cents = 25});
             for (int m : {52, 55, 59}) brass(b, m, 0.8, 0.4, 0.08);
             reverb(b, 0.4, 0.25);
             return done(b, 0.65);
         }},
        {"snd_battle_draw", sound_kind::effect, [] {
             buffer b;
             tone(b, wave::triangle, midi_hz(67), 0, 0.18, {0.01, 0.1, 0.7, 0.06}, 0.4);
             tone(b, wave::triangle, midi_hz(72), 0.22, 0.35, {0.01, 0.15, 0.6, 0.25}, 0.4);
             // C, F and G form a suspended chord, neither major nor minor, so a draw sounds
             // unresolved, neither won nor lost.
             for (int m : {60, 65, 67}) brass(b, m, 0.22, 0.35, 0.08);
             reverb(b, 0.35, 0.25);
             return done(b, 0.6);
         }},
        {"snd_game_result", sound_kind::effect, [] {   // a drum roll into a cymbal
             buffer b;
             plat::rng r(44);
             // The roll is 35 overlapping strokes. Swell climbs from 0.2 to about 0.99, taking the
             // gain from 0.1 to nearly 0.5. The last stroke starts at 1.19, just before the drum
             // and cymbal at 1.22.
             for (double t = 0; t < 1.2; t += 0.035) {
                 const double swell = 0.2 + 0.8 * t / 1.2;
                 hiss(b, r, filter_kind::bandpass, 1800, t, 0.02, pluck(0.04, 0.001), 0.5 * swell, 0, 0.8);
             }
             tone(b, wave::sine, 110, 1.22, 0.3, pluck(0.35, 0.002), 0.7, 50);
             hiss(b, r, filter_kind::highpass, 4500, 1.22, 0.9, pluck(0.9, 0.002), 0.5);
             reverb(b, 0.4, 0.2);
             return done(b, 0.85);
         }},
        {"snd_game_result_win", sound_kind::effect, [] {
             buffer b;
             plat::rng r(45);
             const std::initializer_list<int> tune = {67, 72, 76, 79, 76, 79};
             double t = 0;
             for (int m : tune) {
                 brass(b, m, t, 0.11, 0.22);
                 t += 0.13;
             }
             // Here t is where the tune ended, 6 x 0.13 = 0.78 seconds, and the chord, bell, drum
             // and cymbal all start from it. Notes can be added to the tune without touching them.
             for (int m : {60, 64, 67, 72, 84}) brass(b, m, t, 1.1, 0.12);
             bell(b, midi_hz(96), t, 1.0, 0.12);
             tone(b, wave::sine, 130, t, 0.3, pluck(0.3), 0.6, 50);
             hiss(b, r, filter_kind::highpass, 5000, t, 1.0, pluck(1.0, 0.002), 0.18);
             reverb(b, 0.5, 0.3);
             return done(b, 0.85);
         }},
        {"snd_game_result_lose", sound_kind::effect, [] {
             buffer b;
             const std::initializer_list<std::pair<int, double>> tune = {
                 {69, 0.22}, {67, 0.22}, {65, 0.22}, {64, 0.45}, {62, 0.22}, {64, 0.22}, {57, 0.6}};
             double t = 0;
             for (auto [m, len] : tune) {
                 // Sounds for nine tenths of its slot, so a 0.22 note leaves a gap of 0.022 before
                 // the next and repeated phrases stay articulated.
                 add_note(b, {.w = wave::triangle, .freq = midi_hz(m), .start = t, .hold = len * 0.9,
                              .env = {0.02, 0.15, 0.6, 0.15}, .gain = 0.35, .vibrato_hz = 4.5,
                              .vibrato_cents = 15});
                 t += len;
             }
             // The chords have their own fixed times, not the melody's: holds of 0.9 and 0.45 make
             // them meet at 0.9 and 1.35. The melody's last note starts at 1.55, over the final
             // chord, so changing a note length means checking these by ear.
             for (int m : {57, 60, 64}) brass(b, m, 0, 0.9, 0.05);
             for (int m : {53, 57, 60}) brass(b, m, 0.9, 0.45, 0.05);
             for (int m : {45, 52, 57, 60}) brass(b, m, 1.35, 0.55, 0.05);
             reverb(b, 0.3, 0.3);
             return done(b, 0.6);
         }},
        // --- the mascot's voice ----------------------------------------------------------------
        {"snd_orlip_say_aho", sound_kind::voice, [] { return say("aho", 520, {2, 0, -3}, 1.1); }},
        {"snd_orlip_say_anone", sound_kind::voice, [] { return say("anone", 540, {0, 2, 1, 4}, 1.2); }},
        {"snd_orlip_say_antanee", sound_kind::voice, [] { return say("antanee", 500, {0, 2, -1, 3}, 1.25); }},
        {"snd_orlip_say_antanet", sound_kind::voice, [] { return say("antanet", 560, {1, 3, 1, -2}, 1.25); }},
        {"snd_orlip_say_pelk", sound_kind::voice, [] { return say("pelku", 600, {3, -1, -3}, 1.4); }},
        {"snd_orlip_say_eet", sound_kind::voice, [] { return say("eet", 520, {-1, 5}, 1.0); }},
        {"snd_orlip_say_horane", sound_kind::voice, [] { return say("horane", 530, {0, 3, 0}, 1.2); }},
        {"snd_orlip_say_maji", sound_kind::voice, [] { return say("maji", 480, {-2, 0, 6}, 1.0); }},
        {"snd_orlip_say_masaka", sound_kind::voice, [] { return say("masaka", 580, {4, 2, -3}, 1.2); }},
        {"snd_orlip_say_ungnya", sound_kind::voice, [] { return say("uNnya", 550, {-2, 0, 3, 0}, 1.1); }},
        {"snd_orlip_say_uung", sound_kind::voice, [] { return say("uuuN", 470, {0, -1, -5}, 0.9); }},
        {"snd_orlip_hit_itat", sound_kind::voice, [] { return say("itat", 640, {7, 0, -4}, 1.6, 0.6); }},
        {"snd_orlip_hit_iyat", sound_kind::voice, [] { return say("iyat", 680, {8, 2, -3}, 1.5, 0.6); }},
        {"snd_orlip_hit_kono", sound_kind::voice, [] { return say("kono", 600, {4, 5, -2}, 1.5, 0.6); }},
        {"snd_orlip_hit_uwat", sound_kind::voice, [] { return say("uwat", 620, {3, 6, -2}, 1.5, 0.6); }},
        // --- music ---------------------------------------------------------------------------
        {"snd_bgm_main008", sound_kind::music, [] { return music_track(bgm_main008()); }, bgm_main008},
        {"snd_bgm_main009", sound_kind::music, [] { return music_track(bgm_main009()); }, bgm_main009},
        {"snd_bgm_main010", sound_kind::music, [] { return music_track(bgm_main010()); }, bgm_main010},
    };
    return table;
}

// Finds a recipe by its exact name, scanning from the top, so the first of two equal names would
// win. The pointer goes into the static table and must not be freed. An unknown name gives null,
// which the caller has to check.
const sound_recipe* sound_recipe_find(std::string_view name) {
    for (const sound_recipe& r : sound_recipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace assets
