// The rhythm levels' tracks. Levels are laid out on their beats: keep each one's tempo and number of bars.
#include "artgen/recipe/recipe.h"
#include "artgen/synth/score.h"
#include "artgen/synth/wav.h"

using namespace artgen;

/// 100 beats a minute for 28 bars, 67.2 s: two to count in, three strains of eight, and two to ring out.
RECIPE(LanternWalk) {
    // Chords, bass and strum share this four-bar cycle, and 6 passes from bar 2 reach bar 26.
    // Verse and chorus are written over two turns of it, which lets them sound together later.
    constexpr auto kChords = "D3+A3+F#4 | A2+E3+E4 | B2+F#3+D4 | G2+D3+B3";
    constexpr auto kBassLine = "D2 - . D2 A1 - D2 . | A1 - . A1 E2 - A1 . | B1 - . B1 F#2 - B1 . | G1 - . G1 D2 - E2 .";
    // The chords fall on beats 2 and 4, the beats the claps take up from bar 10.
    constexpr auto kStrum = ". D4+F#4 . D4+A4 | . A3+E4 . E4+A4 | . D4+F#4 . F#4+B4 | . B3+D4 . D4+G4";
    constexpr auto kVerse =
        "D5 . F#5 . A5 . F#5 A5 | E5 . E5 . A4 . . . | B4 . D5 . F#5 . E5 F#5 | D5 . B4 . D5 . . . |"
        "D5 . F#5 . A5 . B5 A5 | E5 . A5 . E5 . . . | F#5 . E5 . D5 . B4 D5 | B4 . D5 . E5 . . .";
    constexpr auto kChorus =
        "A5 - - - F#5 - A5 B5 | A5 - E5 - - - . . | B5 - - - D6 - B5 A5 | B5 - D5 - E5 - . . |"
        "F#5 - A5 - D6 - - - | E6 - B5 - A5 - - - | B5 - A5 - F#5 - D5 - | E5 - - - B4 - E5 -";
    // A bar lasts 2.4 s here. The bar numbers below count from 0, so the first strain starts at
    // bar 2, 4.8 s in, and the closing chord falls on bar 26, at 62.4 s.
    Score score(100);
    // Eight clicks, 0.6 s apart, fill the two bars before the other parts enter.
    score.Beat(WoodBlock(Pitch("A5")), "Xxxx", {.times = 2, .gain = 0.3f});
    score.Beat(BigDrum(), "XxXx", {.bar = 2, .times = 24, .gain = 0.32f});
    score.Beat(Shaker(), "xXxXxXxX", {.bar = 2, .times = 24, .gain = 0.06f, .pan = 0.5f});
    // The three strains build up: claps enter with the second, at bar 10, and hand drums with the
    // third, at bar 18. The repeats are chosen to stop both at bar 26.
    score.Beat(Clap(), ".X.X", {.bar = 10, .times = 16, .gain = 0.14f});
    score.Beat(HandDrum(), "......x.......x.|......x...x.XxXx", {.bar = 18, .times = 4, .gain = 0.17f, .pan = -0.3f});
    score.Play(Pad, kChords, {.bar = 2, .times = 6, .gain = 0.045f});
    score.Play(Bass, kBassLine, {.bar = 2, .times = 6, .gain = 0.18f});
    score.Play(Zither, kStrum, {.bar = 2, .times = 6, .gain = 0.1f, .pan = -0.4f});
    score.Play(Marimba, kVerse, {.bar = 2, .gain = 0.22f, .pan = 0.2f});
    score.Play(Flute, kChorus, {.bar = 10, .times = 2, .gain = 0.12f, .pan = 0.1f});
    // The verse returns under the chorus's second pass, quieter than at first, at 0.14 against
    // 0.22, and further to the side.
    score.Play(Marimba, kVerse, {.bar = 18, .gain = 0.14f, .pan = 0.45f});
    score.Play(Zither, "D3+A3+D4+F#4+D5", {.bar = 26, .gain = 0.13f});
    score.Beat(Gong(Pitch("D3")) + BigDrum(), "X", {.bar = 26, .gain = 0.25f});
    WriteStereo("music/lantern_walk", score.Piece(28, 0.18f));
}

/// 128 beats a minute for 36 bars, 67.5 s: two to count in, four strains of eight, and two to ring out.
RECIPE(RiverRun) {
    constexpr auto kChords = "B2+F#3+D4 | G2+D3+B3 | D3+A3+F#4 | A2+E3+E4";
    // The bass rests on the first three beats of each bar and plays between them, leaving those
    // beats to the big drum, which strikes all four.
    constexpr auto kBassLine =
        ". B1 . B1 . B1 B2 B1 | . G1 . G1 . G1 G2 G1 | . D2 . D2 . D2 A2 D2 | . A1 . A1 . A1 E2 A1";
    constexpr auto kCurrent =
        "B3 F#4 B4 F#4 D5 F#4 B4 F#4 | G3 D4 B4 D4 D5 D4 B4 D4 | D4 F#4 A4 F#4 D5 F#4 A4 F#4 | A3 E4 A4 E4 E5 E4 B4 A4";
    constexpr auto kVerse =
        "F#5 . F#5 . B5 . A5 F#5 | D5 . D5 . E5 . F#5 . | A5 . A5 . F#5 . E5 D5 | E5 . . . E5 . . . |"
        "F#5 . F#5 . B5 . D6 B5 | B5 . A5 . B5 . D5 . | F#5 . A5 . F#5 . E5 D5 | E5 . A4 . B4 . . .";
    constexpr auto kChorus =
        "B5 - - - D6 - B5 - | B5 - A5 B5 - - . . | A5 - - - F#5 - A5 - | E5 - F#5 E5 - - . . |"
        "B5 - - - D6 - E6 - | D6 - B5 D6 - - . . | A5 - D6 - A5 - F#5 - | E5 - - - F#5 - A5 -";
    // A bar lasts 1.875 s, so the strains begin at 3.75 s and the closing chord falls on bar 34,
    // at 63.75 s.
    Score score(128);
    score.Beat(WoodBlock(Pitch("B5")), "Xxxx", {.times = 2, .gain = 0.3f});
    score.Beat(BigDrum(), "XXXX", {.bar = 2, .times = 32, .gain = 0.3f});
    score.Beat(Shaker(), "x.Xxx.Xxx.Xxx.Xx", {.bar = 2, .times = 32, .gain = 0.055f, .pan = -0.5f});
    // Claps come in halfway through the first strain, so they need 28 bars, not 32, to end at bar
    // 34.
    score.Beat(Clap(), ".X.X", {.bar = 6, .times = 28, .gain = 0.14f});
    score.Beat(HandDrum(), "...x..x....x..x.|...x..x...XxX.Xx", {.bar = 18, .times = 8, .gain = 0.16f, .pan = 0.35f});
    score.Play(Pad, kChords, {.bar = 2, .times = 8, .gain = 0.045f});
    score.Play(Bass, kBassLine, {.bar = 2, .times = 8, .gain = 0.21f});
    score.Play(Zither, kCurrent, {.bar = 2, .times = 8, .gain = 0.11f, .pan = -0.35f});
    // Each turn lays an 8-bar verse and then an 8-bar chorus: verses at bars 2 and 18, choruses at
    // 10 and 26. The turns are 16 bars apart, so they meet without a gap or an overlap.
    for (const int bar : {2, 18}) {
        score.Play(Marimba, kVerse, {.bar = bar, .gain = 0.21f, .pan = 0.25f});
        score.Play(Flute, kChorus, {.bar = bar + 8, .gain = 0.125f, .pan = 0.1f});
    }
    // Doubles the flute in the last chorus only.
    score.Play(Chime, kChorus, {.bar = 26, .gain = 0.06f, .pan = 0.5f});
    score.Play(Zither, "B2+F#3+B3+D4+B4", {.bar = 34, .gain = 0.13f});
    score.Beat(Gong(Pitch("B2")) + BigDrum(), "X", {.bar = 34, .gain = 0.25f});
    WriteStereo("music/river_run", score.Piece(36, 0.16f));
}
