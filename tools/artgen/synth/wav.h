#pragma once

#include <functional>
#include <string>

#include "artgen/recipe/random.h"
#include "artgen/synth/stereo.h"

namespace artgen {

/// Writes clips/NAME.wav without its silent tail. All clips are brought to about the same loudness, so that the cues
/// alone set the balance.
void WriteClip(const std::string& name, const Signal& signal);

/// Writes clips/NAME_1.wav and onwards, each from its own random numbers.
void WriteVariants(const std::string& name, int count, const std::function<Signal(Random&, std::uint32_t seed)>& make);

/// Writes clips/NAME.wav at its exact length.
void WriteLoop(const std::string& name, const Signal& signal);

/// Writes PATH.wav at its own level, so that layers keep their balance. The highest peaks are rounded off.
void WriteStereo(const std::string& path, const Stereo& stereo);

}  // namespace artgen
