// Blades, bows, crossbows and throwing stars, and what they hit.
#include "artgen/recipe/recipe.h"
#include "artgen/synth/instruments.h"
#include "artgen/synth/sources.h"
#include "artgen/synth/wav.h"

using namespace artgen;

namespace {

// Each mode is a ratio to the frequency, a level and a ringing time. The uneven ratios make it
// sound like metal, and higher modes die sooner. The pair at 1 and 1.007 beats slowly: at 620 Hz
// they are about 4 Hz apart.
Signal Steel(float frequency, float ring) {
    return Ring(frequency, {{1, 1, ring},
                            {1.007f, 0.5f, ring},
                            {1.58f, 0.5f, ring * 0.7f},
                            {2.76f, 0.35f, ring * 0.45f},
                            {4.1f, 0.15f, ring * 0.25f}});
}

// A knock with a glint of metal on top; at 0.07 s the steel is too short to be heard as a ringing
// note.
Signal Latch(float frequency) { return WoodBlock(frequency) + Steel(frequency * 2.6f, 0.07f) * 0.4f; }

// Unlike Steel, the ratios lie close to whole numbers, as a string's do, so the ear hears one
// clear pitch.
Signal Twang(float frequency, float ring) {
    return Ring(frequency, {{1, 1, ring},
                            {2.02f, 0.7f, ring * 0.7f},
                            {3.05f, 0.45f, ring * 0.5f},
                            {4.1f, 0.3f, ring * 0.35f},
                            {6.2f, 0.15f, ring * 0.2f}});
}

// The saw's rate is the number of slips a second, not a pitch to be heard: callers stay between 28
// and 75, and the high pass at 300 Hz removes that fundamental. The wandering level makes the
// slips uneven, and the two bands give them a wooden body. Normalising comes last, as the filters
// take away much of the level.
Signal Creak(float seconds, const Contour& rate) {
    const Signal slips = Saw(seconds, rate).HighPass(300).Shape(Wander(seconds, 0.04f, 0.4f, 1, 1));
    return (slips.BandPass(520, 7) + slips.BandPass(1150, 6) * 0.6f).LowPass(2500).Normalised();
}

}  // namespace

RECIPE(Blades) {
    WriteVariants("swish", 4, [](Random& random, auto seed) {
        // One drawn moment serves as the sweep's top and as the peak of both noises, so the swish
        // is brightest when it is loudest. It must stay between 0 and 0.28 s to keep the sweep's
        // points in order.
        const float peak = random.Range(0.06f, 0.09f);
        const float top = random.Range(1500, 2300);
        const Contour sweep{{0, 450}, {peak, top}, {0.28f, 420}};
        // The narrower band gets its own seed, so it isn't the same noise as the whoosh below it.
        return Whoosh(0.28f, peak, sweep, seed) +
               Noise(0.28f, seed + 1).BandPass(sweep, 12).Swell(peak).Normalised(0.4f);
    });
    // Broad on purpose: a blade's filters cut a moving band out of it.
    WriteLoop("swish_loop",
              (Noise(2.3f, 1).LowPass(900) + Noise(2.3f, 2).LowPass(4500) * 0.35f).HighPass(120).Looped(0.3f));
    WriteVariants("clink", 3, [](Random& random, auto seed) {
        return Steel(random.Range(1500, 2000), 0.55f) + Burst(0.025f, 3500, 1, seed) * 0.6f;
    });
    // The steel enters at 0.2 s, just as the whoosh peaks.
    WriteClip("blade_draw", Whoosh(0.3f, 0.2f, {{0, 2200}, {0.3f, 4800}}, 3).Add(Steel(Pitch("A6"), 0.9f), 0.2, 0.3f));
    WriteClip("blade_sheathe", (Whoosh(0.24f, 0.1f, {{0, 3800}, {0.24f, 1500}}, 4) * 0.6f).Add(Latch(520), 0.2));
    WriteClip("shuriken_throw", Whoosh(0.45f, 0.05f, {{0, 2800}, {0.45f, 1300}}, 5).Flutter(30, 0.8f));
}

RECIPE(Bows) {
    WriteClip("bow_nock", WoodBlock(1050) + Twang(196, 0.15f) * 0.3f);
    WriteClip("bow_draw", Creak(0.7f, {{0, 28}, {0.7f, 75}}).Swell(0.4f));
    // The rate wanders between 38 and 54 and doesn't climb as in bow_draw, since a rising creak
    // would jump back at each repeat.
    WriteLoop("bow_stretch", Creak(1.7f, Wander(1.7f, 0.15f, 38, 54, 2)).Looped(0.2f));
    WriteVariants("bow_release", 3, [](Random& random, auto seed) {
        return Twang(random.Range(125, 150), 0.36f) + Burst(0.03f, 1400, 1, seed) * 0.5f +
               Whoosh(0.3f, 0.04f, {{0, 2800}, {0.3f, 900}}, seed + 1) * 0.45f;
    });
}

RECIPE(Crossbows) {
    // The latch comes first and the string follows 12 ms later, so the trigger is heard letting
    // go.
    WriteVariants("crossbow_shot", 3, [](Random& random, auto seed) {
        return (Latch(random.Range(640, 760)) * 0.7f)
                   .Add(Twang(random.Range(170, 195), 0.2f) + Thump(100, 0.1f) * 0.6f, 0.012) +
               Whoosh(0.2f, 0.03f, {{0, 3400}, {0.2f, 1300}}, seed) * 0.4f;
    });
    // Three light clicks, each higher and louder than the last, then a deep one at full level as
    // the string catches.
    WriteClip("crossbow_reload",
              (Latch(800) * 0.5f).Add(Latch(880), 0.06, 0.55f).Add(Latch(970), 0.12, 0.6f).Add(Latch(520), 0.23));
    WriteClip("crossbow_load", Latch(940));
    WriteClip("crossbow_detach", Latch(600).Add(Whoosh(0.16f, 0.05f, {{0, 1800}, {0.16f, 800}}, 1), 0.02, 0.4f));
    WriteClip("crossbow_empty", Latch(430).Add(Latch(380), 0.05, 0.4f));
}

RECIPE(Impacts) {
    WriteVariants("hit_wood", 3, [](Random& random, auto seed) {
        // Block and quiver share this draw: a body of 250 Hz gives a shaft trembling at 200 Hz, so
        // the two stay in tune with each other.
        const float body = random.Range(230, 300);
        const Signal quiver = Twang(body * 0.8f, 0.5f).Flutter(27, 0.9f);
        return WoodBlock(body) + Thump(110, 0.1f) * 0.6f + Burst(0.03f, 1900, 1, seed) * 0.5f + quiver * 0.25f;
    });
    WriteVariants("hit_stone", 2, [](Random& random, auto seed) {
        // The steel rings for 0.08 s, a tenth of its time in hit_metal; a longer ring would turn
        // stone into metal.
        return Burst(0.07f, 2600, 1.4f, seed) + Steel(random.Range(1100, 1400), 0.08f) * 0.6f +
               Thump(190, 0.06f) * 0.4f;
    });
    WriteVariants("hit_soft", 2, [](Random& random, auto seed) {
        return Thump(random.Range(85, 110), 0.13f) + Burst(0.16f, {{0, 1300}, {0.16f, 450}}, 0.8f, seed) * 0.7f;
    });
    WriteVariants("hit_water", 2, [](Random& random, auto seed) {
        // The bubble starts 20 ms into the splash, so the surface breaks first.
        return (Burst(0.4f, {{0, 1100}, {0.4f, 3000}}, 1, seed) * 0.5f)
            .Add(Bubble(random.Range(280, 380), 0.16f), 0.02);
    });
    WriteClip("hit_metal", Steel(620, 0.8f) + Burst(0.03f, 2600, 1, 1) * 0.6f);
}
