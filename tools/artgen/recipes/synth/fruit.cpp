// Fruit, bombs and the things that throw them.
#include "artgen/recipe/recipe.h"
#include "artgen/synth/instruments.h"
#include "artgen/synth/sources.h"
#include "artgen/synth/wav.h"

using namespace artgen;

namespace {

/// Drops that thin out and fade over `seconds`.
Signal Droplets(Random& random, int count, float seconds) {
    Signal drops;
    for (int i = 0; i < count; ++i) {
        // The product of two random numbers leans towards 0, so most drops fall early. Two halves
        // give 0.25: a quarter of the way through, at a level of 0.79.
        const float lateness = random.Next() * random.Next();
        const float frequency = random.Range(450, 1700);
        drops.Add(Bubble(frequency, random.Range(0.025f, 0.06f)), lateness * seconds, 1 - 0.85f * lateness);
    }
    return drops.Normalised();
}

/// Pulp giving way: a falling, grainy rush.
Signal Squelch(float seconds, float frequency, std::uint32_t seed) {
    // The band falls from 2.2 times the frequency to 0.6 times: 1100 starts at 2420 and ends at
    // 660. The result is normalised, so callers set the loudness by their own gain. It uses seed
    // and seed + 1.
    return Noise(seconds, seed)
        .BandPass({{0, frequency * 2.2f}, {seconds * 0.3f, frequency}, {seconds, frequency * 0.6f}}, 2.2f)
        .Shape(Wander(seconds, 0.007f, 0.1f, 1, seed + 1))
        .LowPass(5000)
        .Strike(0.004f)
        .Normalised();
}

/// `size` is 1 for an apple; larger fruit sound deeper and longer.
Signal Cut(Random& random, std::uint32_t seed, float size) {
    // Dividing by size lowers the pitches, while the lengths of thump, pulp and drops are
    // multiplied by it. At size 1.6 the tone lies between 0.55 and 0.72.
    const float tone = random.Range(0.88f, 1.15f) / size;
    // The layers start at 0, 0.002, 0.004, 0.012 and 0.04 s, from the slice to the drops. The
    // noisy ones take different seeds, up to seed + 3 inside Squelch, so that they do not repeat
    // the same noise.
    Signal cut = Burst(0.07f, {{0, 5200}, {0.07f, 2400}}, 1.6f, seed) * 0.55f;
    cut.Add(Crackle(0.07f, 1800, seed + 1).BandPass(2300 * tone, 1.2f).Strike().Normalised(), 0.002, 0.5f);
    cut.Add(Thump(170 * tone, 0.11f * size), 0.004, 0.55f);
    cut.Add(Squelch(0.3f * size, 1100 * tone, seed + 2), 0.012);
    // LowPass follows Drive to take off the harsh overtones that the distortion adds.
    return cut.Add(Droplets(random, 9, 0.24f * size), 0.04, 0.26f).Drive(2.2f).LowPass(9000);
}

}  // namespace

RECIPE(Cuts) {
    WriteVariants("cut", 5, [](Random& random, auto seed) { return Cut(random, seed, 1); });
    WriteVariants("cut_large", 3, [](Random& random, auto seed) { return Cut(random, seed, 1.6f); });
    WriteVariants("cut_hard", 3, [](Random& random, auto seed) {
        // The knock comes first and at full level; the cut follows 8 ms later, so the hard shell
        // is heard before the flesh.
        return WoodBlock(random.Range(380, 480)).Add(Cut(random, seed, 1.1f), 0.008, 0.7f);
    });
    WriteVariants("skewer", 2, [](Random& random, auto seed) {
        return Thump(random.Range(120, 150), 0.12f) * 0.6f + Squelch(0.22f, 620, seed);
    });
}

RECIPE(Landings) {
    WriteVariants("splat", 4, [](Random& random, auto seed) {
        const Signal slap = Thump(random.Range(95, 130), 0.1f) * 0.6f + Squelch(0.24f, random.Range(600, 850), seed);
        // Add changes the signal it is called on, and `slap` is const, hence the copy.
        return Signal(slap).Add(Droplets(random, 6, 0.22f), 0.03, 0.25f);
    });
    WriteVariants("bounce", 3, [](Random& random, auto seed) {
        return Thump(random.Range(130, 180), 0.13f) + Burst(0.05f, 700, 1, seed) * 0.3f;
    });
}

RECIPE(Launches) {
    WriteVariants("launch", 3, [](Random& random, auto seed) {
        const float tube = random.Range(165, 215);
        // The overtones are at 3 and 5 times the pitch, the odd ones that a pipe closed at one end
        // gives. The thump is an octave below, so it follows the random pitch: 190 gives 95.
        const Signal pop =
            Ring(tube, {{1, 1, 0.22f}, {3, 0.3f, 0.1f}, {5, 0.1f, 0.05f}}) + Thump(tube / 2, 0.14f) * 0.7f;
        return pop + Whoosh(0.34f, 0.04f, {{0, 450}, {0.34f, 1500}}, seed) * 0.4f;
    });
    // The ratios 2.76 and 5.1 are not whole numbers, so this rings like metal rather than like the
    // tube of the small launcher.
    WriteClip("launch_bomb", Thump(62, 0.3f) +
                                 Ring(110, {{1, 1, 0.3f}, {2.76f, 0.5f, 0.3f}, {5.1f, 0.25f, 0.2f}}) * 0.6f +
                                 Whoosh(0.5f, 0.05f, {{0, 1200}, {0.5f, 3800}}, 1) * 0.35f);
    WriteClip("poof", Whoosh(0.36f, 0.03f, {{0, 1500}, {0.36f, 350}}, 2) + Thump(140, 0.12f) * 0.35f);
    WriteClip("pop", Bubble(380, 0.1f) + Burst(0.02f, 1600, 1, 3) * 0.2f);
}

RECIPE(Bombs) {
    const Signal hiss = Noise(2.2f, 1).BandPass(4200, 1.3f).LowPass(7000).Shape(Wander(2.2f, 0.03f, 0.45f, 1, 2));
    const Signal sparks = Crackle(2.2f, 70, 3).BandPass(2400, 2).Normalised();
    // Hiss and sparks have the same length, so neither drops out before the point where the loop
    // closes.
    WriteLoop("fuse", (hiss.Normalised(0.5f) + sparks).Looped(0.2f));

    WriteVariants("explosion", 2, [](Random& random, auto seed) {
        const Signal roar = Noise(1.9f, seed).LowPass({{0, 5000}, {0.1f, 1300}, {0.6f, 380}, {1.9f, 110}}).Strike();
        const Signal debris = Crackle(1.5f, {{0, 260}, {1.5f, 15}}, seed + 1).BandPass(1500, 1.5f).Strike(0.1f);
        // The roar is normalised before the thump joins it, which fixes their balance ahead of
        // Drive. The debris is added after Drive and so is not distorted with them; it ends at 1.6
        // s, inside the 1.9 s of the roar.
        return (roar.Normalised() + Thump(random.Range(40, 48), 1) * 0.7f)
            .Drive(2.4f)
            .Add(debris.Normalised(), 0.1, 0.2f);
    });
}

RECIPE(Machinery) {
    const Signal grind =
        Noise(2.3f, 1).LowPass(170, 1.5f).Normalised() + Crackle(2.3f, 90, 2).BandPass(480, 3).Normalised(0.6f);
    WriteLoop("rumble", grind.Looped(0.3f));
    WriteLoop("propeller", Noise(2.2f, 3).BandPass(420, 1.5f).LowPass(1500).Flutter(18, 0.9f).Looped(0.2f));

    Random random(4);
    Signal splinters = Thump(90, 0.25f) + Burst(0.3f, {{0, 2200}, {0.3f, 600}}, 1, 5);
    for (int i = 0; i < 9; ++i) {
        const float time = random.Range(0, 0.4f);
        // Later splinters are quieter: one at 0.1 s has a level of 0.5, and one at 0.4 s still has
        // 0.2. The range of `time` must stay below 0.6 for the level to remain positive.
        splinters.Add(WoodBlock(random.Range(300, 900)), time, 0.6f - time);
    }
    WriteClip("break", splinters);
}
