#pragma once

#include "artgen/synth/signal.h"

namespace artgen {

/// Two channels of equal length.
struct Stereo {
    /// `pan` runs from -1, left, to 1, right.
    Stereo& Add(const Signal& signal, double time = 0, float gain = 1, float pan = 0);

    /// With the echo of a hall added at the level `wet`, and longer by its tail.
    Stereo Reverb(float wet) const;

    /// Exactly `seconds` long: what rang on beyond that is heard at the start, as it would be on a repeat.
    Stereo Wrapped(double seconds) const;

    /// Exactly `seconds` long, fading over the last one.
    Stereo Ended(double seconds) const;

    Signal left;
    Signal right;
};

Stereo operator+(const Stereo& a, const Stereo& b);
Stereo operator*(const Stereo& stereo, float gain);

}  // namespace artgen
