/*
 * Turns written notes into sound by adding up simple sources. `Phrase` splits a pattern into steps
 * and asks `Note` for each named note; `Note` calls `Pitch` and then the instrument, and keeps the
 * result for the rest of the run. Struck instruments and drums are built on `Ring`, whose modes
 * set their length, while `Flute`, `Pad` and `Bass` shape steady tones that run a little past the
 * written length to fade out.
 */
#include "artgen/synth/instruments.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "artgen/synth/sources.h"

namespace artgen {
namespace {

/// Scoops up to the note, then lets a vibrato grow.
Contour Vibrato(float frequency, float seconds) {
    std::vector<Contour::Point> points{{0, frequency * 0.985f}, {0.06f, frequency}};
    for (float side = 1; points.back().time < seconds; side = -side) {
        const float time = points.back().time + 0.1f;
        points.push_back({time, frequency * (1 + side * 0.007f * std::clamp(time * 2 - 0.4f, 0.0f, 1.0f))});
    }
    return Contour(points);
}

/// A piece repeats a few dozen notes thousands of times, so each is made once.
const Signal& Note(Instrument instrument, const std::string& name, float seconds) {
    // The length is compared exactly, as a float. A map never moves its entries, so references
    // handed out earlier stay valid as it grows.
    static std::map<std::tuple<Instrument, std::string, float>, Signal> made;
    const auto [entry, isNew] = made.try_emplace({instrument, name, seconds});
    if (isNew) entry->second = instrument(Pitch(name), seconds);
    return entry->second;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) {
        // Runs of separators give empty words; dropping them keeps extra spaces from counting as
        // steps.
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

}  // namespace

float Pitch(std::string_view note) {
    const bool isSharp = note.size() == 3 && note[1] == '#';
    // The position in this string is the number of semitones above C, the gaps standing for the
    // black keys.
    const std::size_t letter = std::string_view("C D EF G A B").find(note.substr(0, 1));
    // The size is tested first, so `back()` is never reached for an empty note.
    if (note.size() != (isSharp ? 3U : 2U) || letter == std::string_view::npos || note.back() < '0' ||
        note.back() > '8') {
        throw std::invalid_argument("Not a note: " + std::string(note));
    }
    // "F#3" gives 5 + 1 - 9 - 12 = -15, and 440 * 2^(-15/12) is about 185 Hz.
    const int semitonesFromA4 = static_cast<int>(letter) + (isSharp ? 1 : 0) - 9 + 12 * (note.back() - '4');
    return 440 * std::exp2(static_cast<float>(semitonesFromA4) / 12);
}

Signal Zither(float frequency, float /*seconds*/) {
    constexpr float kPluckPoint = 0.17f;
    // Low notes ring longer: 440 Hz gives about 1.9 s, within limits of 1 and 3 s.
    const float ring = std::clamp(40 / std::sqrt(frequency), 1.0f, 3.0f);
    std::vector<Mode> modes;
    for (int harmonic = 1; harmonic <= 12; ++harmonic) {
        const auto n = static_cast<float>(harmonic);
        // A string plucked at 0.17 of its length hardly sounds the harmonics that are still at
        // that point: for the sixth, sin(1.02 pi) is only about -0.06.
        const float gain = std::sin(n * kPluckPoint * std::numbers::pi_v<float>) / std::pow(n, 1.45f);
        // Stiffness stretches the upper harmonics, the twelfth to about 12.14 times the note, and
        // they die sooner, the twelfth in `ring` / 4.3.
        modes.push_back({n * (1 + 0.00008f * n * n), gain, ring / (0.7f + 0.3f * n)});
    }
    return Ring(frequency, modes) + Burst(0.025f, 2200, 1, 1) * 0.08f;
}

Signal Marimba(float frequency, float /*seconds*/) {
    // The limits take hold below about 204 Hz and above 2500 Hz.
    const float ring = std::clamp(20 / std::sqrt(frequency), 0.4f, 1.4f);
    return Ring(frequency, {{1, 1, ring}, {3.99f, 0.25f, ring / 4}, {9.9f, 0.06f, ring / 12}});
}

Signal Chime(float frequency, float /*seconds*/) {
    // The modes at 1 and 1.003 beat slowly against each other, about 2.6 times a second at 880 Hz.
    return Ring(frequency,
                {{1, 1, 1.6f}, {1.003f, 0.3f, 1.3f}, {2, 0.22f, 0.8f}, {3.01f, 0.08f, 0.4f}, {5.4f, 0.04f, 0.12f}});
}

Signal Flute(float frequency, float seconds) {
    const float length = seconds + 0.14f;
    const Signal tone = Sine(length, Vibrato(frequency, length)) + Sine(length, Vibrato(2 * frequency, length)) * 0.2f +
                        Sine(length, Vibrato(3 * frequency, length)) * 0.09f;
    const Signal breath = Noise(length, 2).BandPass(2 * frequency, 3).LowPass(4000).Shape({{0, 0.7f}, {0.15f, 0.22f}});
    // The contour needs its points in time order, which holds here for notes of 0.1 s or longer.
    return (tone + breath)
        .Shape({{0, 0}, {0.06f, 0.85f}, {seconds * 0.4f + 0.06f, 1}, {seconds, 0.75f}, {length, 0}})
        .Normalised();
}

Signal Pad(float frequency, float seconds) {
    // Taking at most a third of the note for the rise keeps the points of the shape below in order
    // for short notes too.
    const float edge = std::min(0.7f, seconds / 3);
    const float length = seconds + edge;
    // The two saws lie slightly below and above the sine, so the three drift in and out of step
    // and the tone seems to move.
    const Signal voices = Saw(length, frequency * 0.997f) + Saw(length, frequency * 1.0035f) + Sine(length, frequency);
    return voices.LowPass({{0, 500}, {seconds / 2, 1100}, {length, 500}})
        .Shape({{0, 0}, {edge, 1}, {seconds - edge / 4, 0.9f}, {length, 0}})
        .Normalised();
}

Signal Bass(float frequency, float seconds) {
    const float length = seconds + 0.05f;
    const Signal edge = Saw(length, frequency).LowPass({{0, 1100}, {0.14f, 320}}, 1);
    // `Saw` rises from -1 to 1, so its fundamental is a sine turned upside down. The negative gain
    // turns it back, to add to the sine rather than cancel it.
    return (Sine(length, frequency) + edge * -0.6f)
        .Shape({{0, 0}, {0.006f, 1}, {seconds, 0.5f}, {length, 0}})
        .Normalised();
}

Signal Phrase(Instrument instrument, std::string_view notes, double interval) {
    std::string unbarred(notes);
    std::ranges::replace(unbarred, '|', ' ');
    const std::vector<std::string> steps = Split(unbarred, ' ');
    Signal phrase;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        // A '-' that follows a note was already counted into its length; one after a rest or at
        // the start is silent.
        if (steps[step] == "-" || steps[step] == ".") continue;
        std::size_t end = step + 1;
        while (end < steps.size() && steps[end] == "-") ++end;
        const auto seconds = static_cast<float>(interval * static_cast<double>(end - step));
        const float accent = step % 2 == 0 ? 1 : 0.82f;
        for (const std::string& name : Split(steps[step], '+')) {
            // The start is worked out from the step number rather than summed, so rounding errors
            // don't build up.
            phrase.Add(Note(instrument, name, seconds), interval * static_cast<double>(step), accent);
        }
    }
    return phrase;
}

Signal BigDrum() {
    const Signal skin = Ring(98, {{1, 1, 0.4f}, {1.59f, 0.6f, 0.22f}, {2.14f, 0.4f, 0.15f}, {2.9f, 0.2f, 0.1f}});
    // `Drive` normalises the mix before bending it, so the peak ends at tanh(1.4), about 0.89.
    return (Thump(58, 0.5f) + skin * 0.5f + Burst(0.05f, 900, 0.8f, 3) * 0.25f).Drive(1.4f);
}

Signal HandDrum() {
    const Signal skin = Ring(220, {{1, 1, 0.25f}, {1.59f, 0.5f, 0.14f}, {2.3f, 0.35f, 0.09f}, {3.6f, 0.2f, 0.05f}});
    return (skin + Burst(0.04f, 1800, 1, 4) * 0.35f).Normalised();
}

Signal Clap() {
    // Two short bursts 9 ms apart come just before a longer one, like hands that don't quite meet
    // together. Different seeds keep them from being copies of one noise.
    return (Burst(0.03f, 1300, 1.6f, 5) * 0.7f)
        .Add(Burst(0.03f, 1500, 1.6f, 6), 0.009, 0.8f)
        .Add(Burst(0.2f, 1400, 1.3f, 7), 0.018);
}

Signal Shaker() { return Noise(0.1f, 8).BandPass(6000, 1.6f).Strike(0.012f).Normalised(); }

Signal WoodBlock(float frequency) {
    return Ring(frequency, {{1, 1, 0.11f}, {1.72f, 0.3f, 0.06f}, {2.83f, 0.22f, 0.035f}, {4.4f, 0.08f, 0.02f}});
}

Signal Gong(float frequency) {
    // The close pair at 1 and 1.012 gives a slow throb, 1.2 times a second at 100 Hz.
    return Ring(frequency, {{1, 1, 4.5f},
                            {1.012f, 0.5f, 4},
                            {2, 0.6f, 3.6f},
                            {2.42f, 0.3f, 2.6f},
                            {3.01f, 0.4f, 2.8f},
                            {4.17f, 0.25f, 2},
                            {5.43f, 0.16f, 1.4f},
                            {6.8f, 0.1f, 1},
                            {8.9f, 0.06f, 0.6f}});
}

}  // namespace artgen
