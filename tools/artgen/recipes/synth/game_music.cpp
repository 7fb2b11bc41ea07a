// The music of a game, in layers of equal length that can be swapped at any moment.
#include "artgen/recipe/recipe.h"
#include "artgen/synth/score.h"
#include "artgen/synth/wav.h"

using namespace artgen;

/// Four mixes of one piece, from waiting to the last seconds.
RECIPE(Action) {
    // Every layer takes its tempo from here, which keeps the beats of the four mixes in step; a
    // Score with its own tempo would drift against the others.
    constexpr double kTempo = 120;
    // A part's bars, counted between the | signs, times its repeats must come to 16. kChords has 8
    // bars and plays 2 times, while a one-bar drum line plays kBars times. At 120 beats a minute
    // and four beats a bar, each mix lasts 32 s.
    constexpr int kBars = 16;
    constexpr auto kChords = "B2+F#3+D4 | - | G2+D3+B3 | A2+E3+A3 | B2+F#3+D4 | D3+A3+F#4 | G2+D3+B3 | A2+E3+E4";
    // Adjacent string pieces are joined as they stand, so the first piece must end in |. Without
    // it the last note of bar 4 and the first of bar 5 would run together as D4B3. Both bed and
    // drive play this riff, so a change to it is heard in all four files.
    constexpr auto kRiff =
        "B3 . F#4 B3 . D4 E4 F#4 | B3 . F#4 B3 . A4 F#4 E4 | G3 . D4 G3 . B3 D4 E4 | A3 . E4 A3 . F#4 E4 D4 |"
        "B3 . F#4 B3 . D4 E4 F#4 | D4 . A4 D4 . B4 A4 F#4 | G3 . D4 G3 . B3 D4 E4 | A3 . E4 A3 . E4 F#4 A4";
    constexpr auto kBassLine =
        "B1 - . B1 - . B2 . | B1 - . B1 - . A1 . | G1 - . G1 - . G2 . | A1 - . A1 - . A2 . |"
        "B1 - . B1 - . B2 . | D2 - . D2 - . A1 . | G1 - . G1 - . G2 . | A1 - . A1 - . F#2 A2";
    // This line is 16 bars long by itself, so climax plays it once, where the 8-bar lines above
    // need two passes.
    constexpr auto kTune =
        "F#5 - - B5 - - A5 F#5 | E5 - F#5 - - - . . | D5 - - E5 - - F#5 D5 | E5 - - - - - . . |"
        "F#5 - - B5 - - D6 B5 | A5 - F#5 - - - A5 - | B5 - - A5 - - F#5 D5 | E5 - - - F#5 - A5 - |"
        "B5 - - - - - D6 - | B5 - A5 - F#5 - . . | B5 - - D6 - - E6 D6 | E6 - - - A5 - . . |"
        "D6 - - B5 - - A5 B5 | F#5 - - - A5 - F#5 - | E5 - - D5 - - B4 D5 | E5 - - - - - . .";

    const Stereo bed = Score(kTempo)
                           .Play(Pad, kChords, {.times = 2, .gain = 0.055f})
                           .Play(Marimba, kRiff, {.times = 2, .gain = 0.13f, .pan = 0.3f})
                           .Loop(kBars, 0.28f);
    const Stereo pulse = Score(kTempo)
                             .Play(Bass, kBassLine, {.times = 2, .gain = 0.18f})
                             .Beat(Shaker(), "x.X.x.X.x.X.x.Xx", {.times = kBars, .gain = 0.06f, .pan = -0.5f})
                             .Loop(kBars, 0.08f);
    // The zither doubles the marimba's riff from the opposite side, at pan -0.35 against 0.3.
    const Stereo drive =
        Score(kTempo)
            .Beat(BigDrum(), "X.....x.X.......|X.....x.X.....x.", {.times = 8, .gain = 0.3f})
            .Beat(HandDrum(), "....X......xX...|....X......xX.xx", {.times = 8, .gain = 0.18f, .pan = 0.25f})
            .Play(Zither, kRiff, {.times = 2, .gain = 0.14f, .pan = -0.35f})
            .Loop(kBars, 0.14f);
    const Stereo climax =
        Score(kTempo)
            .Play(Flute, kTune, {.gain = 0.12f, .pan = 0.1f})
            .Beat(Clap(), ".X.X", {.times = kBars, .gain = 0.13f})
            .Beat(WoodBlock(Pitch("B5")), "x.xx.xx.x.xx.xX.", {.times = kBars, .gain = 0.08f, .pan = 0.6f})
            .Loop(kBars, 0.25f);
    // Each file holds the whole mix up to its level, not just the added layer. They are meant to
    // replace one another: action_0 played together with action_1 would double the bed.
    WriteStereo("music/action_0", bed);
    WriteStereo("music/action_1", bed + pulse);
    WriteStereo("music/action_2", bed + pulse + drive);
    WriteStereo("music/action_3", bed + pulse + drive + climax);
}

/// Three mixes of one piece, one for each tier of a combo streak.
RECIPE(Tiers) {
    constexpr double kTempo = 128;
    // At 128 beats a minute these 16 bars last 30 s. The bass, the pad and the run are 4 bars long
    // and play 4 times, so a bar added to one of them breaks the fit with the others.
    constexpr int kBars = 16;
    constexpr auto kBassLine = "E2 . E2 . . E2 D2 . | G1 . G1 . . G2 A1 . | B1 . B1 . . B2 A1 . | A1 . A1 . . A2 D2 .";
    constexpr auto kRun =
        "E4 . B4 E4 . B4 D5 . B4 . A4 . B4 . E4 . | G4 . B4 G4 . B4 D5 . E5 . D5 . B4 . A4 . |"
        "F#4 . B4 F#4 . B4 D5 . F#5 . E5 . D5 . B4 . | E4 . A4 E4 . A4 B4 . E5 . D5 . B4 . A4 .";
    constexpr auto kTune =
        "B5 - - - A5 B5 E5 - | D5 - E5 - - - . . | F#5 - - - A5 B5 D6 - | B5 - A5 - - - . . |"
        "E6 - - D6 B5 - A5 B5 | D6 - B5 - - - . . | B5 - - A5 F#5 - D5 F#5 | E5 - - - - - . .";

    const Stereo ground = Score(kTempo)
                              .Play(Pad, "E3+B3+G4 | G3+B3+D4 | F#3+B3+D4 | E3+A3+E4", {.times = 4, .gain = 0.05f})
                              .Play(Bass, kBassLine, {.times = 4, .gain = 0.19f})
                              .Beat(BigDrum(), "X.x.X.x.|X.x.X.xx", {.times = 8, .gain = 0.26f})
                              .Beat(Shaker(), ".X.X.X.X", {.times = kBars, .gain = 0.06f, .pan = 0.5f})
                              .Loop(kBars, 0.14f);
    const Stereo motion = Score(kTempo)
                              .Play(Zither, kRun, {.times = 4, .gain = 0.14f, .pan = -0.3f})
                              .Beat(HandDrum(), "...xX..x..x.X..x", {.times = kBars, .gain = 0.17f, .pan = 0.3f})
                              .Loop(kBars, 0.2f);
    // The flute plays the 8-bar tune twice. The chime joins at bar 8, counted from 0, and so
    // doubles only the second pass, ending with it at bar 16.
    const Stereo crown = Score(kTempo)
                             .Play(Flute, kTune, {.times = 2, .gain = 0.11f, .pan = 0.15f})
                             .Play(Chime, kTune, {.bar = 8, .gain = 0.06f, .pan = -0.5f})
                             .Beat(Clap(), ".X.X", {.times = kBars, .gain = 0.14f})
                             .Loop(kBars, 0.26f);
    // The file names count from 1, and each tier contains the one below it.
    WriteStereo("music/tier_1", ground);
    WriteStereo("music/tier_2", ground + motion);
    WriteStereo("music/tier_3", ground + motion + crown);
}
