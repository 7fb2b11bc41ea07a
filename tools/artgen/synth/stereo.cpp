/*
 * Mixes signals into two channels, adds a hall echo and cuts the result to length. `Reverb`
 * lengthens the sound first and then feeds both channels, summed to one, through a `Hall` sample
 * by sample. `Wrapped` and `Ended` come after it, since they decide what becomes of the tail:
 * folded back to the start, or cut off under a fade.
 */
#include "artgen/synth/stereo.h"

#include <array>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr float kTailSeconds = 2;

/// Eight delay lines that feed each other through a lossless mix, each losing its treble a little faster than its bass.
class Hall {
public:
    Hall() {
        for (std::size_t i = 0; i < kLines; ++i) {
            m_lines[i].memory.resize(kDelays[i]);
            // A sound loses 60 dB in two seconds whichever line it runs through, so longer lines
            // lose more on each pass: the shortest keeps about 0.92 and the longest about 0.76.
            m_lines[i].feedback = std::pow(0.001f, static_cast<float>(kDelays[i]) / kSampleRate / kTailSeconds);
        }
    }

    // The cursor marks the oldest sample in each line, which is read first and then overwritten,
    // so the delay equals the size of the memory. All lines must be read before any is written,
    // because each gets a mix of all the taps.
    std::array<float, 2> Echo(float input) {
        std::array<float, kLines> taps{};
        for (std::size_t i = 0; i < kLines; ++i) {
            Line& line = m_lines[i];
            // This smoothing passes steady levels in full but weakens fast changes, so treble
            // fades a little more on every trip.
            line.damped += 0.6f * (line.memory[line.cursor] * line.feedback - line.damped);
            taps[i] = line.damped;
        }
        // Left and right take different lines, which makes the echo sound wide.
        const std::array echo{taps[0] - taps[2] + taps[4] - taps[6], taps[1] - taps[3] + taps[5] - taps[7]};
        Scatter(taps);
        for (std::size_t i = 0; i < kLines; ++i) {
            Line& line = m_lines[i];
            line.memory[line.cursor] = taps[i] + input * 0.35f;
            if (++line.cursor == line.memory.size()) line.cursor = 0;
        }
        return echo;
    }

private:
    static constexpr std::size_t kLines = 8;
    // The lengths are prime numbers, so the echoes of different lines seldom fall together.
    static constexpr std::array<std::size_t, kLines> kDelays{743, 941, 1163, 1399, 1657, 1931, 2239, 2579};

    struct Line {
        std::vector<float> memory;
        std::size_t cursor = 0;
        float feedback = 0;
        float damped = 0;
    };

    /// The Hadamard transform, scaled to keep the energy.
    static void Scatter(std::array<float, kLines>& taps) {
        constexpr float kScale = 1 / std::numbers::sqrt2_v<float>;
        // Each pass combines pairs, so after three every output holds all eight inputs with equal
        // weight.
        for (int pass = 0; pass < 3; ++pass) {
            const auto before = taps;
            for (std::size_t i = 0; i < kLines / 2; ++i) {
                taps[i] = (before[2 * i] + before[2 * i + 1]) * kScale;
                taps[i + kLines / 2] = (before[2 * i] - before[2 * i + 1]) * kScale;
            }
        }
    }

    std::array<Line, kLines> m_lines;
};

}  // namespace

Stereo& Stereo::Add(const Signal& signal, double time, float gain, float pan) {
    // The squares of the two gains add up to 2 at any `pan`, which keeps the power steady: the
    // centre gives 1 and 1, hard right 0 and about 1.41. Beyond -1 or 1 a root would be of a
    // negative number.
    left.Add(signal, time, gain * std::sqrt(1 - pan));
    right.Add(signal, time, gain * std::sqrt(1 + pan));
    return *this;
}

Stereo Stereo::Reverb(float wet) const {
    Stereo result = *this;
    // Adding silence makes room for the tail. It starts at the length of the left channel, which
    // relies on both being equally long.
    result.Add(Signal(kTailSeconds), left.Length());
    // The bass stays dry, or it would muddy the beat. The faint offset keeps subnormal numbers out of the tail.
    const Signal send = (result.left + result.right).HighPass(250);
    Hall hall;
    for (std::size_t i = 0; i < send.samples.size(); ++i) {
        const auto [leftEcho, rightEcho] = hall.Echo(send.samples[i] + 1e-15f);
        result.left.samples[i] += wet * leftEcho;
        result.right.samples[i] += wet * rightEcho;
    }
    return result;
}

Stereo Stereo::Wrapped(double seconds) const {
    const auto wrap = [seconds](const Signal& signal) {
        Signal loop(seconds);
        for (std::size_t i = 0; i < signal.samples.size(); ++i)
            loop.samples[i % loop.samples.size()] += signal.samples[i];
        return loop;
    };
    return {wrap(left), wrap(right)};
}

Stereo Stereo::Ended(double seconds) const {
    const auto end = [seconds](Signal signal) {
        // Cuts a longer signal and fills a shorter one with silence.
        signal.samples.resize(ToSamples(seconds));
        return signal.Shape({{signal.Length() - 1, 1}, {signal.Length(), 0}});
    };
    return {end(left), end(right)};
}

Stereo operator+(const Stereo& a, const Stereo& b) { return {a.left + b.left, a.right + b.right}; }

Stereo operator*(const Stereo& stereo, float gain) { return {stereo.left * gain, stereo.right * gain}; }

}  // namespace artgen
