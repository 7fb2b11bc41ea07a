// Hands, movement, menus and the game's signals.
#include "artgen/recipe/recipe.h"
#include "artgen/synth/instruments.h"
#include "artgen/synth/sources.h"
#include "artgen/synth/wav.h"

using namespace artgen;

namespace {

/// A quick run of chimes on a breath of air.
Signal Sparkle(std::string_view notes, double interval) {
    // The chimes are normalised before the air is added, so the air keeps its share however many
    // notes overlap. The air lasts 0.6 s whatever the length of the run.
    return Phrase(Chime, notes, interval).Normalised() + Whoosh(0.6f, 0.12f, {{0, 2500}, {0.6f, 5500}}, 1) * 0.15f;
}

Signal Flourish(std::string_view notes, double interval) {
    // Here the sum is normalised, not the parts: the chime stays at 0.45 of the zither, and
    // callers can weigh a single note or a five-note chord against other sounds with the same
    // factors.
    return (Phrase(Zither, notes, interval) + Phrase(Chime, notes, interval) * 0.45f).Normalised();
}

}  // namespace

RECIPE(Hands) {
    WriteClip("grab", Burst(0.07f, 900, 0.9f, 1) * 0.7f + Thump(190, 0.08f));
    WriteClip("release", Whoosh(0.13f, 0.025f, {{0, 1000}, {0.13f, 450}}, 2));
    WriteClip("pull", Whoosh(0.32f, 0.22f, {{0, 350}, {0.32f, 1700}}, 3));
    // Two bounces after the first knock. The gaps shrink from 0.11 s to 0.06 s while each knock is
    // higher and quieter than the last.
    WriteClip("drop", WoodBlock(260).Add(WoodBlock(290), 0.11, 0.4f).Add(WoodBlock(310), 0.17, 0.15f));
    // Leaving and arriving mirror each other: this sweep rises and peaks late, at 0.2 of 0.3 s,
    // while teleport_end falls and peaks at 0.04 s. The sine climbs one octave, from D4 at 294 Hz
    // to D5 at 587 Hz.
    WriteClip("teleport_start", Whoosh(0.3f, 0.2f, {{0, 300}, {0.3f, 1900}}, 4) +
                                    Sine(0.3f, {{0, 294}, {0.3f, 587}}).Swell(0.2f) * 0.12f);
    WriteClip("teleport_end", Whoosh(0.4f, 0.04f, {{0, 1700}, {0.4f, 280}}, 5) + Thump(95, 0.16f) * 0.5f);
    WriteClip("portal",
              Sparkle("D5 A5 D6 E6 A6", 0.08) * 0.5f + Whoosh(1.3f, 0.5f, {{0, 200}, {0.5f, 1200}, {1.3f, 300}}, 6));
}

RECIPE(Menus) {
    // The shape takes the marimba from half level to silence in 0.14 s, which keeps the click
    // short.
    WriteClip("ui_click", WoodBlock(Pitch("A5")) + Marimba(Pitch("A4"), 0).Shape({{0, 0.5f}, {0.14f, 0}}));
    WriteClip("ui_hover", WoodBlock(Pitch("E6")).LowPass(2500));
    WriteClip("ui_confirm", Phrase(Marimba, "D5 A5", 0.07));
    WriteClip("ui_back", Phrase(Marimba, "A4 D4", 0.07));
    // F#3 and G3 are a semitone apart, and the clash makes the refusal. The second pair enters at
    // 0.11 s, just before the fade from 0.15 to 0.4 s, so both are heard.
    WriteClip("ui_denied", Phrase(Marimba, "F#3+G3 F#3+G3", 0.11).Shape({{0.15f, 1}, {0.4f, 0}}));
    // Opening sweeps up to a high note and closing sweeps down to a low one; keep the pair opposed
    // if either changes.
    WriteClip("ui_open", Whoosh(0.24f, 0.15f, {{0, 500}, {0.24f, 2000}}, 1).Add(Marimba(Pitch("D5"), 0), 0.13, 0.5f));
    WriteClip("ui_close", Whoosh(0.22f, 0.05f, {{0, 1700}, {0.22f, 450}}, 2).Add(Marimba(Pitch("A3"), 0), 0.1, 0.4f));
    WriteClip("notify", Phrase(Chime, "A5 D6", 0.13));
    WriteClip("tick", WoodBlock(Pitch("D6")));
    WriteClip("tock", WoodBlock(Pitch("A5")));
    WriteClip("stamp", BigDrum() + Clap() * 0.4f + Flourish("D4+A4+D5", 1) * 0.5f);
    WriteClip("fill", Phrase(Marimba, "D4 E4 F#4 A4 B4 D5 E5 F#5 A5 B5 D6", 0.07));
    // Each variant is a buzz through two bands that stand in for the resonances of a mouth. The
    // pitch glides by up to 15 percent, so a voice of 140 Hz ends between 119 and 161 Hz. The
    // bands' ranges, 380 to 650 and 900 to 1500 Hz, don't meet, so the second stays above the
    // first.
    WriteVariants("speech", 4, [](Random& random, auto) {
        const float voice = random.Range(125, 165);
        const Signal buzz = Saw(0.17f, {{0, voice}, {0.17f, voice * random.Range(0.85f, 1.15f)}});
        return (buzz.BandPass(random.Range(380, 650), 4) + buzz.BandPass(random.Range(900, 1500), 6) * 0.4f)
            .LowPass(1800)
            .Swell(0.04f);
    });
}

RECIPE(Rounds) {
    WriteClip("countdown", HandDrum() * 0.6f + Marimba(Pitch("A4"), 0));
    // The chord is a single step of the phrase, so the interval of 1 has no second note to place.
    WriteClip("countdown_go", BigDrum() + Flourish("D4+A4+D5+A5", 1) + Gong(Pitch("D3")) * 0.4f);
    WriteClip("gong", Gong(Pitch("D3")));
    WriteClip("warning", Phrase(Marimba, "B5 F#5 B5 F#5", 0.1));
    WriteClip("miss", Phrase(Marimba, "F#4 B3", 0.11) + Thump(90, 0.2f) * 0.5f);
    WriteClip("life_lost", BigDrum() + Phrase(Zither, "F#4 D4 B2+B3", 0.11) * 0.6f);
    WriteClip("life_gained", Sparkle("D5 F#5 A5 D6", 0.08));
    // The closing chord is step 5, counting the rest, and 5 times 0.2 s is 1 s, where the gong and
    // the drum are added. A change of interval or notes must move that 1 as well.
    WriteClip("game_over", Flourish("B4 A4 F#4 E4 . B2+F#3+B3+D4", 0.2).Add(Gong(Pitch("B2")) + BigDrum(), 1, 0.5f));
    WriteClip("success", Flourish("A4 D5 F#5 D5+A5", 0.09));
    WriteClip("fail", Phrase(Zither, "E4 D4 F#3+B3", 0.16));

    // One step in seconds, shared by all three phrases and by the drum hits, so the fanfare can be
    // sped up or slowed down here alone.
    constexpr double kStep = 0.125;
    Signal fanfare = Flourish("A4 B4 D5 . B4 D5 E5 . D4+A4+D5+F#5+A5", kStep);
    // Add changes fanfare itself, which is why its result can be dropped here and on the next
    // phrase.
    fanfare.Add(Phrase(Flute, "A5 B5 D6 - B5 D6 E6 - F#6 - - - - - - -", kStep), 0, 0.2f);
    fanfare.Add(Phrase(Pad, "G3+B3 - - - A3+E4 - - - D3+A3+F#4 - - - - - - - - -", kStep), 0, 0.14f);
    // The hits are placed by step: 2 is the first D5, at 0.25 s, and 8 is the final chord, at 1 s,
    // where flute and pad change too.
    WriteClip("fanfare",
              fanfare.Add(BigDrum(), 2 * kStep, 0.3f).Add(BigDrum() + Gong(Pitch("D3")) * 0.5f, 8 * kStep, 0.5f));
}

RECIPE(Rewards) {
    // Each rung of the combo ladder is a run of three notes, one step further up the scale.
    const std::vector<std::string> scale{"D4", "E4", "F#4", "A4", "B4", "D5", "E5", "F#5", "A5", "B5", "D6"};
    // The highest index used is rung + 3, so 8 rungs reach scale[10], the last of the 11 notes. A
    // ninth rung needs a longer scale.
    for (std::size_t rung = 0; rung < 8; ++rung) {
        // Skipping one note makes the last step a leap: combo_1 is D4 E4 A4 and combo_8 is F#5 A5
        // D6.
        const std::string run = scale[rung] + " " + scale[rung + 1] + " " + scale[rung + 3];
        WriteClip("combo_" + std::to_string(rung + 1), Flourish(run, 0.06));
    }
    WriteClip("critical", Sparkle("A5 D6+A6", 0.05) + Thump(110, 0.2f) * 0.6f);
    WriteClip("bonus", Sparkle("F#5 A5 B5 D6", 0.05));
    WriteClip("unlock", Sparkle("D5 F#5 A5 B5 D6 F#6 A6", 0.075) + Phrase(Pad, "D4+A4+F#5", 1.2) * 0.14f);
    // Two strikes of the same disc, the first quieter and about three semitones lower, the second
    // 35 to 60 ms later. Both follow from one drawn frequency, so the interval between them is the
    // same in each variant.
    WriteVariants("coin", 3, [](Random& random, auto) {
        const std::vector<Mode> disc{{1, 1, 0.3f}, {1.73f, 0.4f, 0.2f}, {2.33f, 0.25f, 0.12f}};
        const float frequency = Pitch("D7") * random.Range(0.9f, 1.05f);
        return (Ring(frequency * 0.84f, disc) * 0.6f).Add(Ring(frequency, disc), random.Range(0.035f, 0.06f));
    });
}

RECIPE(PowerUps) {
    WriteClip("power_up",
              Flourish("D4 F#4 A4 D5 F#5 A5 D6", 0.045) + Whoosh(0.6f, 0.3f, {{0, 400}, {0.6f, 3500}}, 1) * 0.35f);
    WriteClip("power_down",
              Flourish("D6 A5 F#5 D5 A4 D4", 0.06) + Whoosh(0.6f, 0.1f, {{0, 2600}, {0.6f, 300}}, 2) * 0.3f);
    WriteClip("freeze",
              Sparkle("B6 F#6 E6 B5 F#5", 0.07) + Crackle(0.9f, 300, 3).BandPass(5000, 4).Strike().Normalised(0.5f));
    const Signal frost = Noise(4.5f, 4);
    // The first two bands are so narrow that the noise rings at B5 and F#6, two notes of the
    // freeze clip's run. Looped comes last because filters need time to build up; filtering after
    // it would bring the seam back.
    WriteLoop("freeze_loop", (frost.BandPass(Pitch("B5"), 90) + frost.BandPass(Pitch("F#6"), 120) * 0.7f +
                              frost.BandPass(Wander(4.5f, 0.8f, 350, 700, 5), 3) * 0.25f)
                                 .Looped(0.5f));
}
