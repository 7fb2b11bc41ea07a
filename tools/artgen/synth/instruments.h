#pragma once

#include <string_view>

#include "artgen/synth/signal.h"

namespace artgen {

/// The frequency of a note such as "A4" or "F#3". Throws for anything else.
/// The music and every tuned effect keep to D major and B minor, so that any two agree when they meet.
float Pitch(std::string_view note);

/// Plays one note at a peak of about 1. Struck instruments ring on whatever the length.
using Instrument = Signal (*)(float frequency, float seconds);

Signal Zither(float frequency, float seconds);
Signal Marimba(float frequency, float seconds);
Signal Chime(float frequency, float seconds);
Signal Flute(float frequency, float seconds);
Signal Pad(float frequency, float seconds);
Signal Bass(float frequency, float seconds);

/// Notes separated by spaces, one every `interval` seconds. Notes joined by '+' sound together, a '-' holds the last
/// step, a '.' is a rest, and a '|' takes no time: "D4+A4 - . F#4 | E4".
Signal Phrase(Instrument instrument, std::string_view notes, double interval);

Signal BigDrum();
Signal HandDrum();
Signal Clap();
Signal Shaker();
Signal WoodBlock(float frequency);
Signal Gong(float frequency);

}  // namespace artgen
