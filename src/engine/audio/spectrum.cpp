/*
 * Measures how strong each frequency is in the stretch of sound just before a playing position.
 * `Analyse` resamples that stretch to the output rate, weights it with the window, transforms it
 * and scales the magnitudes. The tables and work buffers lie in a `Plan` that is reused for the
 * same size and window, so calls on one analyser must not overlap.
 */
#include "engine/audio/spectrum.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <kiss_fftr.h>

#include "engine/audio/output/voice.h"
#include "engine/audio/sound_file.h"

namespace engine {
namespace {

/// `phase` runs from 0 to 1 across the window.
float WindowWeight(FFTWindow window, float phase) {
    // The Hanning window, for example, gives 0 at phase 0 and 1 at phase 0.5, where the cosine is
    // -1.
    const auto harmonic = [phase](float n) { return std::cos(2 * std::numbers::pi_v<float> * n * phase); };
    switch (window) {
        case FFTWindow::Rectangular: break;
        case FFTWindow::Triangle: return 1 - std::abs(2 * phase - 1);
        case FFTWindow::Hamming: return 0.54f - 0.46f * harmonic(1);
        case FFTWindow::Hanning: return 0.5f - 0.5f * harmonic(1);
        case FFTWindow::Blackman: return 0.42f - 0.5f * harmonic(1) + 0.08f * harmonic(2);
        case FFTWindow::BlackmanHarris:
            return 0.35875f - 0.48829f * harmonic(1) + 0.14128f * harmonic(2) - 0.01168f * harmonic(3);
    }
    return 1;
}

}  // namespace

// A real transform of `size` samples gives `size / 2 + 1` values, and `result` must have room for
// the last one although `Analyse` does not use it. `kiss_fftr` needs an even size, which doubling
// the number of bins ensures.
struct SpectrumAnalyser::Plan {
    Plan(std::size_t size, FFTWindow window)
        : transform(kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr)), signal(size), result(size / 2 + 1) {
        for (std::size_t i = 0; i < size; ++i) {
            weights.push_back(WindowWeight(window, static_cast<float>(i) / static_cast<float>(size)));
        }
    }
    ~Plan() { kiss_fftr_free(transform); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    kiss_fftr_cfg transform;
    std::vector<float> weights;
    std::vector<float> signal;
    std::vector<kiss_fft_cpx> result;
};

// These are defined here because destroying the map's plans needs the complete `Plan`.
SpectrumAnalyser::SpectrumAnalyser() = default;
SpectrumAnalyser::~SpectrumAnalyser() = default;

void SpectrumAnalyser::Analyse(const SpectrumInput& input, FFTWindow window, std::span<float> bins) {
    if (bins.empty()) return;
    const std::size_t size = bins.size() * 2;
    auto& plan = m_plans[{size, window}];
    if (!plan) plan = std::make_unique<Plan>(size, window);

    const SoundFormat& format = input.samples.format;
    const double step = static_cast<double>(input.pitch) * format.sampleRate / kOutputRate;
    // Starts `size` steps back, so that the last sample read lies one step before the position. At
    // 1 second of a 48000 Hz sound, with pitch 1, an output rate of 48000 and 512 bins, it runs
    // from frame 46976 to 47999. Early in a sound the cursor is negative, which `Interpolate` has
    // to answer.
    double cursor = input.position * format.sampleRate - step * static_cast<double>(size);
    for (std::size_t i = 0; i < size; ++i, cursor += step) {
        plan->signal[i] = plan->weights[i] * Interpolate(input.samples, cursor, input.channel, input.loop);
    }

    kiss_fftr(plan->transform, plan->signal.data(), plan->result.data());
    // A full-scale sine on a bin has the magnitude `size / 2`, which this brings to 1. The Hanning
    // weights average one half, so there the same sine reads 0.5.
    const float scale = 2 * input.gain / static_cast<float>(size);
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const auto [real, imaginary] = plan->result[i];
        bins[i] = scale * std::sqrt(real * real + imaginary * imaginary);
    }
}

}  // namespace engine
