#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace artgen {

/// Samples a second. A beat at 80, 96, 100, 120 or 128 to the minute is a whole number of them.
inline constexpr float kSampleRate = 32000;

std::size_t ToSamples(double seconds);

/// A value over time: a constant, or straight lines through (seconds, value) points and level beyond them.
class Contour {
public:
    struct Point {
        float time;
        float value;
    };

    Contour(float constant) : m_points{{0, constant}} {}
    Contour(std::initializer_list<Point> points) : m_points(points) {}
    explicit Contour(std::vector<Point> points);

    float At(float time) const;

private:
    std::vector<Point> m_points;
};

/// One channel of sound. Operations give a new signal, so they chain: `Noise(0.3, 1).BandPass(900, 2).Swell(0.1)`.
/// Times are in seconds and frequencies in hertz.
class Signal {
public:
    Signal() = default;
    explicit Signal(double seconds) : samples(ToSamples(seconds)) {}

    float Length() const { return static_cast<float>(samples.size()) / kSampleRate; }
    float Peak() const;

    /// Mixes `other` in, starting at `time`, and grows to hold it.
    Signal& Add(const Signal& other, double time = 0, float gain = 1);

    Signal Shape(const Contour& gain) const;
    /// Rises over `attack`, then dies away to silence at the end.
    Signal Strike(float attack = 0.002f) const;
    /// Rises smoothly until `peakTime`, and falls smoothly to silence at the end.
    Signal Swell(float peakTime) const;
    /// Wavers in level; `depth` runs from 0 to 1.
    Signal Flutter(float rate, float depth) const;

    Signal LowPass(const Contour& cutOff, float resonance = 0.7f) const;
    Signal HighPass(const Contour& cutOff, float resonance = 0.7f) const;
    Signal BandPass(const Contour& centre, float resonance) const;

    /// Rounds the peaks off, which thickens the sound.
    Signal Drive(float amount) const;
    Signal Normalised(float peak = 1) const;
    Signal Reversed() const;
    /// Shortens it by `overlap`, blending its end into its start so that it repeats without a seam.
    Signal Looped(float overlap) const;

    std::vector<float> samples;
};

Signal operator+(Signal a, const Signal& b);
Signal operator*(Signal signal, float gain);

}  // namespace artgen
