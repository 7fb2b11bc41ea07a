/*
 * Makes the raw sounds that instruments and effects are built from. `Sine` and `Saw` run through
 * `Oscillate`, which follows a changing frequency, while `Ring` adds up one `DampedSine` for each
 * mode. The noisy sources draw from a `Random` made from the caller's seed. `Whoosh` and `Burst`
 * filter and shape noise, and normalise last because those steps change its peak.
 */
#include "artgen/synth/sources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "artgen/recipe/random.h"

namespace artgen {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

/// `wave(phase, step)` gives one sample; both are in cycles.
template <class Wave>
Signal Oscillate(float seconds, const Contour& frequency, Wave wave) {
    Signal signal(seconds);
    float phase = 0;
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        const float step = frequency.At(static_cast<float>(i) / kSampleRate) / kSampleRate;
        signal.samples[i] = wave(phase, step);
        // Adding up steps, rather than multiplying frequency by time, keeps the wave unbroken when
        // the frequency changes. One subtraction is enough as long as the frequency is below the
        // sample rate.
        phase += step;
        if (phase >= 1) phase -= 1;
    }
    return signal;
}

// Each sample comes from the two before it, which gives radius^n * sin(n * angle) without a sine
// call per sample. `radius` is chosen so that the level reaches 0.001, or -60 dB, after `ring`
// seconds. Doubles are used because rounding errors feed back into later samples.
Signal DampedSine(float frequency, float ring) {
    Signal signal(ring);
    const double radius = std::pow(0.001, 1.0 / (ring * kSampleRate));
    const double angle = static_cast<double>(kTau) * frequency / kSampleRate;
    const double feedback = 2 * radius * std::cos(angle);
    double current = 0;
    double next = radius * std::sin(angle);
    for (float& sample : signal.samples) {
        sample = static_cast<float>(current);
        const double after = feedback * next - radius * radius * current;
        current = next;
        next = after;
    }
    return signal;
}

}  // namespace

Signal Sine(float seconds, const Contour& frequency) {
    return Oscillate(seconds, frequency, [](float phase, float) { return std::sin(kTau * phase); });
}

Signal Saw(float seconds, const Contour& frequency) {
    return Oscillate(seconds, frequency, [](float phase, float step) {
        // Rounding the jump over one sample on each side keeps most of the aliasing out.
        const float after = std::max(0.0f, 1 - phase / step);
        const float before = std::max(0.0f, 1 - (1 - phase) / step);
        // Right at the jump, where `phase` is 0, this gives -1 + 1 = 0, midway between the two
        // ends.
        return 2 * phase - 1 + after * after - before * before;
    });
}

Signal Noise(float seconds, std::uint32_t seed) {
    Random random(seed);
    Signal signal(seconds);
    for (float& sample : signal.samples) sample = random.Spread(1);
    return signal;
}

Signal Crackle(float seconds, const Contour& rate, std::uint32_t seed) {
    Random random(seed);
    Signal signal(seconds);
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        // A second number is drawn only for a click, so changing the rate also changes the numbers
        // that later samples get.
        const bool clicks = random.Next() * kSampleRate < rate.At(static_cast<float>(i) / kSampleRate);
        if (clicks) signal.samples[i] = random.Spread(1);
    }
    return signal;
}

Contour Wander(float seconds, float interval, float low, float high, std::uint32_t seed) {
    Random random(seed);
    std::vector<Contour::Point> points{{0, random.Range(low, high)}};
    // The last point lies at or beyond the end. `interval` must be above 0, or the times would not
    // move on and the loop would not finish.
    while (points.back().time < seconds) {
        points.push_back({points.back().time + interval * random.Range(0.6f, 1.4f), random.Range(low, high)});
    }
    return Contour(points);
}

Signal Ring(float frequency, const std::vector<Mode>& modes) {
    constexpr float kHighest = 0.4f * kSampleRate;
    Signal signal;
    for (const Mode& mode : modes) {
        // Modes at 12800 Hz or above are left out, well before half the sample rate, where they
        // would fold back as false tones. If none is left, the result is empty.
        if (frequency * mode.ratio < kHighest) signal.Add(DampedSine(frequency * mode.ratio, mode.ring), 0, mode.gain);
    }
    // The ramp of 1.2 ms softens the start, and normalising the sum keeps the balance between
    // modes.
    return signal.Shape({{0, 0}, {0.0012f, 1}}).Normalised();
}

Signal Bubble(float frequency, float seconds) {
    return Sine(seconds, {{0, frequency}, {seconds, frequency * 2.1f}}).Strike();
}

Signal Thump(float frequency, float seconds) {
    // At 58 Hz and 0.5 s, the pitch drops from about 139 to 75 Hz in 25 ms, which makes the blow,
    // and settles at 58 Hz by 0.275 s.
    return Sine(seconds, {{0, frequency * 2.4f}, {0.025f, frequency * 1.3f}, {seconds / 2 + 0.025f, frequency}})
        .Strike();
}

Signal Whoosh(float seconds, float peakTime, const Contour& centre, std::uint32_t seed) {
    return Noise(seconds, seed).BandPass(centre, 1.8f).LowPass(5500).Swell(peakTime).Normalised();
}

Signal Burst(float seconds, const Contour& centre, float resonance, std::uint32_t seed) {
    return Noise(seconds, seed).BandPass(centre, resonance).LowPass(8000).Strike(0.001f).Normalised();
}

}  // namespace artgen
