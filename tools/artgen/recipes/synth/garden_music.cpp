// The music between games.
#include "artgen/recipe/recipe.h"
#include "artgen/synth/score.h"
#include "artgen/synth/wav.h"

using namespace artgen;

// Builds 24 bars, 72 s at 80 beats a minute, from three passes of one 8-bar chord cycle. The first
// pass is pad and zither alone, the second adds the flute's tune, and the third puts the marimba's
// answer in its place.
RECIPE(Hub) {
    constexpr auto kChords =
        "D3+A3+F#4 | B2+F#3+D4 | G2+D3+B3 | A2+E3+B3 | D3+A3+F#4 | B2+F#3+D4 | E3+B3+G4 | A2+E3+D4";
    constexpr auto kRipple =
        "D3 A3 D4 E4 F#4 . A3 . | B2 F#3 B3 D4 F#4 . D4 . | G2 D3 A3 B3 D4 . B3 . | A2 E3 A3 B3 E4 . . . |"
        "D3 A3 D4 E4 A4 . F#4 . | B2 F#3 B3 D4 E4 . D4 . | E3 B3 D4 E4 B4 . A4 . | A2 E3 A3 D4 E4 . . .";
    constexpr auto kTune =
        "F#5 - - - A5 - F#5 E5 | D5 - - - - - B4 D5 | E5 - - D5 B4 - D5 - | E5 - - - - - . . |"
        "F#5 - - A5 B5 - A5 - | F#5 - - - D5 - E5 F#5 | E5 - - D5 B4 - - - | A4 - - - - - . .";
    constexpr auto kAnswer =
        ". . A5 . D6 . A5 . | B5 . . F#5 . . . . | . . D5 E5 B5 . A5 . | E5 . . . . . . . |"
        ". . F#5 A5 E6 . D6 . | B5 . . A5 F#5 . . . | . . E5 F#5 B5 . E5 . | A5 . . . . . . .";
    Score score(80);
    score.Play(Pad, kChords, {.times = 3, .gain = 0.05f});
    score.Play(Zither, kRipple, {.times = 3, .gain = 0.15f, .pan = -0.3f});
    score.Play(Flute, kTune, {.bar = 8, .gain = 0.12f, .pan = 0.25f});
    // Starts where the flute's 8 bars from bar 8 end, so tune and answer follow each other and
    // don't overlap.
    score.Play(Marimba, kAnswer, {.bar = 16, .gain = 0.16f, .pan = 0.4f});
    // Two bars played 8 times from bar 8 cover both later passes and stop at bar 24, the loop's
    // end.
    score.Beat(Shaker(), "..x...x.|..x...xx", {.bar = 8, .times = 8, .gain = 0.05f, .pan = 0.5f});
    WriteStereo("music/hub", score.Loop(24, 0.3f));
}

// Chords and drops run twice through 8 bars. The flute waits for the second pass, so the loop
// starts over with the sparser half.
RECIPE(Calm) {
    constexpr auto kChords = "G2+D3+B3 | - | D3+A3+F#4 | - | E3+B3+D4 | - | B2+F#3+D4 | A2+E3+B3";
    constexpr auto kDrops =
        "G3+B4 . . D5 . . A4 . | . . B4 . . . . . | D3+A4 . . F#4 . . E4 . | . . F#4 . . . . . |"
        "E3+B4 . . E5 . . D5 . | . . B4 . A4 . . . | B2+F#4 . . D4 . . F#4 . | A2+E4 . . . . . . .";
    constexpr auto kTune =
        ". . D5 E5 | B4 - - - | . . A4 B4 | F#5 - - - | . . E5 F#5 | B5 - A5 - | F#5 - - D5 | E5 - - .";
    Score score(80);
    score.Play(Pad, kChords, {.times = 2, .gain = 0.06f});
    score.Play(Zither, kDrops, {.times = 2, .gain = 0.16f, .pan = -0.25f});
    score.Play(Flute, kTune, {.bar = 8, .gain = 0.09f, .pan = 0.3f});
    score.Play(Chime, ". . . . | . . . D6 | . . . . | . . A5 .", {.times = 4, .gain = 0.05f, .pan = 0.6f});
    WriteStereo("music/calm", score.Loop(16, 0.4f));
}

// Every part meets on the D chord at bar 4, counted from 0, which is 10 s in at 96 beats a minute.
// Moving one part's start means moving its arrival too.
RECIPE(Intro) {
    Score score(96);
    // Two passes of four bars put the strokes on bars 0 and 4, the second one on the arrival.
    score.Beat(Gong(Pitch("D3")), "X|.|.|.", {.times = 2, .gain = 0.25f});
    score.Play(Pad, "B2+F#3+D4 | G2+D3+B3 | E3+B3+G4 | A2+E3+D4 | D3+A3+F#4 | -", {.gain = 0.08f});
    score.Play(
        Flute,
        ". . F#5 - B5 - - A5 | B5 - - - D5 - E5 F#5 | E5 - - - B5 - A5 - | A5 - - - B5 - E6 - | D6 - - - - - - -",
        {.gain = 0.14f, .pan = 0.2f});
    // Three bars from bar 2 end on bar 4, as do the drum's three bars below.
    score.Play(Zither, "E3 B3 E4 G4 B4 G4 E4 B3 | A3 B3 D4 E4 A4 B4 D5 E5 | D3+A3+D4+F#5 . . . A4 . D5 .",
               {.bar = 2, .gain = 0.17f, .pan = -0.3f});
    score.Beat(BigDrum(), "x.......x.......|x...x...x.x.XxXx|X...............", {.bar = 2, .gain = 0.35f});
    // Nothing new is struck after bar 4, so the last two of the 7 bars are left to what still
    // sounds.
    WriteStereo("music/intro", score.Piece(7, 0.32f));
}
