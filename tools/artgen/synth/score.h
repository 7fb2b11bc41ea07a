#pragma once

#include <string_view>

#include "artgen/synth/instruments.h"
#include "artgen/synth/stereo.h"

namespace artgen {

/// Where a part sits in a piece and in the mix. Bars count from 0 and have four beats.
struct Placement {
    int bar = 0;
    int times = 1;  ///< How often the pattern is played, back to back.
    float gain = 1;
    float pan = 0;
};

/// A piece at a steady tempo, whose first beat is at the first sample. In its patterns a '|' ends each bar, and the
/// steps within a bar are of equal length; every bar of a pattern must have as many as its first.
class Score {
public:
    explicit Score(double beatsPerMinute) : m_barSeconds(4 * 60 / beatsPerMinute) {}

    /// The notes are written as for `Phrase`.
    Score& Play(Instrument instrument, std::string_view notes, Placement placement);

    /// One character a step: 'X' is a hard hit, 'x' a soft one and '.' a rest.
    Score& Beat(const Signal& hit, std::string_view steps, Placement placement);

    /// The first `bars` bars, to be repeated without a seam.
    Stereo Loop(int bars, float reverb) const { return m_sound.Reverb(reverb).Wrapped(bars * m_barSeconds); }

    /// The first `bars` bars, to be played once.
    Stereo Piece(int bars, float reverb) const { return m_sound.Reverb(reverb).Ended(bars * m_barSeconds); }

private:
    Score& Place(const Signal& pattern, int bars, Placement placement);

    double m_barSeconds;
    Stereo m_sound;
};

}  // namespace artgen
