/*
 * Holds the basic operations on one channel of samples. Level changes such as `Shape`, `Strike`
 * and `Swell` go through `Modulated`, and the three filters through `Filtered`; both work on a
 * copy, so the source stays as it was. `Add` is the exception, as it changes its own signal. A
 * `Contour` supplies the values that vary over time.
 */
#include "artgen/synth/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace artgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Multiplies each sample by `gainAt(seconds)`.
template <class Gain>
Signal Modulated(Signal signal, Gain gainAt) {
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        signal.samples[i] *= gainAt(static_cast<float>(i) / kSampleRate);
    }
    return signal;
}

struct FilterMix {
    float low = 0;
    float band = 0;
    float high = 0;
};

/// A two-pole state-variable filter.
Signal Filtered(Signal signal, const Contour& frequency, float resonance, FilterMix mix) {
    constexpr std::size_t kRetuneInterval = 16;
    // Without this faint offset the states would decay into subnormal numbers in silence, which
    // many processors handle slowly.
    constexpr float kAgainstSubnormals = 1e-20f;
    const float damping = 1 / resonance;
    float g = 0;
    float scale = 0;
    float bandState = 0;
    float lowState = 0;
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        if (i % kRetuneInterval == 0) {
            // The tangent shoots up at half the sample rate, so the frequency is held to 0.48 of
            // it, or 15360 Hz. It is worked out every 16 samples, or 0.5 ms, to save time.
            g = std::tan(kPi * std::min(frequency.At(static_cast<float>(i) / kSampleRate) / kSampleRate, 0.48f));
            scale = 1 / (1 + g * (g + damping));
        }
        const float input = signal.samples[i] + kAgainstSubnormals;
        const float band = scale * (bandState + g * (input - lowState));
        const float low = lowState + g * band;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
        // Multiplying the band by `damping` keeps its gain at the centre at 1 whatever the
        // resonance.
        signal.samples[i] = mix.low * low + mix.band * damping * band + mix.high * (input - damping * band - low);
    }
    return signal;
}

}  // namespace

// Rounds to the nearest sample. The time must not be negative, as the result is unsigned.
std::size_t ToSamples(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kSampleRate)); }

Contour::Contour(std::vector<Point> points) : m_points(std::move(points)) {}

// Needs at least one point, with the points in time order. `next` is the first point later than
// `time`, so the division is never by zero, even where two points share a time to make a jump.
float Contour::At(float time) const {
    const auto next = std::ranges::upper_bound(m_points, time, {}, &Point::time);
    if (next == m_points.begin()) return next->value;
    const Point& last = *std::prev(next);
    if (next == m_points.end()) return last.value;
    return last.value + (next->value - last.value) * (time - last.time) / (next->time - last.time);
}

float Signal::Peak() const {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

Signal& Signal::Add(const Signal& other, double time, float gain) {
    const std::size_t start = ToSamples(time);
    // New samples start at 0, so a gap before `time` is silent.
    samples.resize(std::max(samples.size(), start + other.samples.size()));
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += gain * other.samples[i];
    return *this;
}

Signal Signal::Shape(const Contour& gain) const {
    return Modulated(*this, [&](float time) { return gain.At(time); });
}

Signal Signal::Strike(float attack) const {
    return Modulated(*this, [attack, length = Length()](float time) {
        const float left = 1 - time / length;
        // The fourth power falls fast: halfway through, the level is down to 1/16.
        return std::min(1.0f, time / attack) * left * left * left * left;
    });
}

Signal Signal::Swell(float peakTime) const {
    return Modulated(*this, [peakTime, length = Length()](float time) {
        // `t` climbs from 0 to 1 at the peak and returns to 0 at the end; halfway up, the gain is
        // 0.25 * 1.5 = 0.375.
        const float t = time < peakTime ? time / peakTime : (length - time) / (length - peakTime);
        return t * t * (2 - t);
    });
}

Signal Signal::Flutter(float rate, float depth) const {
    return Modulated(*this, [=](float time) { return 1 - depth * 0.5f * (1 - std::cos(2 * kPi * rate * time)); });
}

Signal Signal::LowPass(const Contour& cutOff, float resonance) const {
    return Filtered(*this, cutOff, resonance, {.low = 1});
}

Signal Signal::HighPass(const Contour& cutOff, float resonance) const {
    return Filtered(*this, cutOff, resonance, {.high = 1});
}

Signal Signal::BandPass(const Contour& centre, float resonance) const {
    return Filtered(*this, centre, resonance, {.band = 1});
}

Signal Signal::Drive(float amount) const {
    // Normalising first makes `amount` bend the sound equally whatever its level was. The new peak
    // is tanh(`amount`).
    Signal result = Normalised();
    for (float& sample : result.samples) sample = std::tanh(sample * amount);
    return result;
}

// The lower limit keeps a silent signal silent instead of dividing by zero.
Signal Signal::Normalised(float peak) const { return *this * (peak / std::max(Peak(), 1e-9f)); }

Signal Signal::Reversed() const {
    Signal result = *this;
    std::ranges::reverse(result.samples);
    return result;
}

// The result starts with the sample that came right after its new last one, so the repeat runs on
// smoothly. The overlap must not be longer than the signal, or the unsigned subtraction wraps
// round.
Signal Signal::Looped(float overlap) const {
    const std::size_t count = ToSamples(overlap);
    const std::size_t length = samples.size() - count;
    Signal result = *this;
    for (std::size_t i = 0; i < count; ++i) {
        const float angle = kPi / 2 * static_cast<float>(i) / static_cast<float>(count);
        // The squares of the two gains add up to 1, which keeps the level of unrelated sounds
        // steady through the blend.
        result.samples[i] = samples[i] * std::sin(angle) + samples[length + i] * std::cos(angle);
    }
    result.samples.resize(length);
    return result;
}

Signal operator+(Signal a, const Signal& b) {
    a.Add(b);
    return a;
}

Signal operator*(Signal signal, float gain) {
    for (float& sample : signal.samples) sample *= gain;
    return signal;
}

}  // namespace artgen
