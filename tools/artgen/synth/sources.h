#pragma once

#include <cstdint>
#include <vector>

#include "artgen/synth/signal.h"

namespace artgen {

Signal Sine(float seconds, const Contour& frequency);

/// A bright, buzzing tone with every harmonic.
Signal Saw(float seconds, const Contour& frequency);

Signal Noise(float seconds, std::uint32_t seed);

/// Single clicks at random, `rate` to the second. Filtered, they make sparks, creaks and debris.
Signal Crackle(float seconds, const Contour& rate, std::uint32_t seed);

/// A value that drifts at random between two limits, turning about every `interval` seconds.
Contour Wander(float seconds, float interval, float low, float high, std::uint32_t seed);

/// One way in which a struck or plucked body vibrates.
struct Mode {
    float ratio;  ///< To the body's frequency.
    float gain;
    float ring;  ///< Seconds to fall by 60 dB.
};

/// A body struck once, at a peak of 1. It lasts as long as its longest mode.
Signal Ring(float frequency, const std::vector<Mode>& modes);

/// A drop of liquid: a short tone that rises.
Signal Bubble(float frequency, float seconds);

/// A soft, heavy blow: a short tone that falls to `frequency`.
Signal Thump(float frequency, float seconds);

/// Moving air, whose pitch follows `centre` and which is loudest at `peakTime`. Its peak is 1.
Signal Whoosh(float seconds, float peakTime, const Contour& centre, std::uint32_t seed);

/// A burst of noise around `centre` that dies away. Its peak is 1.
Signal Burst(float seconds, const Contour& centre, float resonance, std::uint32_t seed);

}  // namespace artgen
