// The garden: wind, water, fire, birds and chimes.
#include "artgen/recipe/recipe.h"
#include "artgen/synth/instruments.h"
#include "artgen/synth/sources.h"
#include "artgen/synth/wav.h"

using namespace artgen;

namespace {

// The gusts have a fixed seed, so both channels of the clip swell together while their noise
// differs. A call also uses seed + 1, so the seeds of two channels must be at least 2 apart.
Signal Wind(float seconds, std::uint32_t seed) {
    const Contour gusts = Wander(seconds, 2.5f, 0.35f, 1, 1);
    const Signal air = Noise(seconds, seed).BandPass(Wander(seconds, 2, 220, 560, seed), 1.2f).LowPass(900);
    // Shaped twice, the leaves follow the square of the gusts: a lull of 0.35 leaves them 0.12, so
    // they fade sooner than the air.
    const Signal leaves = Noise(seconds, seed + 1).BandPass(3200, 0.9f).LowPass(5000).Shape(gusts).Shape(gusts);
    return (air.Shape(gusts) + leaves * 0.07f).Looped(2).Normalised(0.5f);
}

}  // namespace

RECIPE(Wind) { WriteStereo("clips/wind", {Wind(22, 10), Wind(22, 20)}); }

RECIPE(Stream) {
    Random random(1);
    Signal water = Noise(6.5f, 2).BandPass(1100, 0.6f).LowPass(3500) * 0.25f;
    for (int i = 0; i < 900; ++i) {
        const float size = random.Next();
        // Larger bubbles are lower and longer: size 0 gives 1900 for 0.02 s, size 1 gives 400 for
        // 0.06 s. The latest ends at 6.46 s, within the 6.5 s of water.
        water.Add(Bubble(1900 - 1500 * size, 0.02f + 0.04f * size), random.Range(0, 6.4f), random.Range(0.02f, 0.2f));
    }
    WriteLoop("stream", water.Looped(0.5f));
}

RECIPE(Fire) {
    const Signal flame = Noise(4.4f, 1).LowPass(260).Shape(Wander(4.4f, 0.12f, 0.5f, 1, 2)).Normalised(0.5f);
    WriteLoop("fire", (flame + Crackle(4.4f, 14, 3).BandPass(1900, 2).Normalised()).Looped(0.4f));
}

RECIPE(Birds) {
    WriteVariants("bird", 5, [](Random& random, auto) {
        const float voice = random.Range(2100, 3200);
        const float bend = random.Range(0.75f, 1.35f);
        const int calls = 2 + static_cast<int>(random.Range(0, 4));
        Signal song;
        for (int call = 0; call < calls; ++call) {
            const float length = random.Range(0.06f, 0.16f);
            const float start = voice * random.Range(0.92f, 1.08f);
            const Signal chirp = Sine(length, {{0, start}, {length * 0.4f, start * bend}, {length, start * 1.05f}});
            // Length() is the end of the song so far, so a chirp starts after the one before it,
            // with a short gap.
            song.Add(chirp.Swell(length * 0.3f), song.Length() + random.Range(0.02f, 0.08f), random.Range(0.6f, 1));
        }
        return song;
    });
}

RECIPE(WindChimes) {
    WriteClip("wind_chime_1", Phrase(Chime, "A5 . E6 B5 . . D6", 0.16));
    WriteClip("wind_chime_2", Phrase(Chime, "D6 F#6 . . B5 . A5 . . E6", 0.14));
}
