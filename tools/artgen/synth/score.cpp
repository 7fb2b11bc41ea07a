/*
 * Lays patterns out on a grid of bars and mixes them into one stereo sound. `Play` and `Beat` both
 * use `Measure` to check the bars and find the length of a step, render the pattern once, and hand
 * it to `Place`, which adds a copy for each repeat.
 */
#include "artgen/synth/score.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

struct Metre {
    int bars = 0;
    std::ptrdiff_t stepsPerBar = 0;
};

/// A step is one `Step` as a stream reads it: a word, or a character.
template <class Step>
Metre Measure(std::string_view pattern) {
    Metre metre;
    std::istringstream bars{std::string(pattern)};
    for (std::string bar; std::getline(bars, bar, '|'); ++metre.bars) {
        std::istringstream steps(bar);
        const auto count = std::distance(std::istream_iterator<Step>(steps), {});
        if (metre.bars == 0) metre.stepsPerBar = count;
        if (count != metre.stepsPerBar) throw std::invalid_argument("A bar of the wrong length: " + bar);
    }
    return metre;
}

}  // namespace

Score& Score::Play(Instrument instrument, std::string_view notes, Placement placement) {
    const Metre metre = Measure<std::string>(notes);
    return Place(Phrase(instrument, notes, m_barSeconds / static_cast<double>(metre.stepsPerBar)), metre.bars,
                 placement);
}

Score& Score::Beat(const Signal& hit, std::string_view steps, Placement placement) {
    const Metre metre = Measure<char>(steps);
    Signal pattern;
    double time = 0;
    for (const char step : steps) {
        if (step == '|' || step == ' ') continue;
        if (step != '.') pattern.Add(hit, time, step == 'X' ? 1 : 0.5f);
        time += m_barSeconds / static_cast<double>(metre.stepsPerBar);
    }
    return Place(pattern, metre.bars, placement);
}

Score& Score::Place(const Signal& pattern, int bars, Placement placement) {
    for (int i = 0; i < placement.times; ++i) {
        // Repeats are spaced by whole bars, not by the length of the sound, so notes that ring on
        // overlap the next round.
        m_sound.Add(pattern, (placement.bar + i * bars) * m_barSeconds, placement.gain, placement.pan);
    }
    return *this;
}

}  // namespace artgen
