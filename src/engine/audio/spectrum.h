#pragma once

#include <map>
#include <memory>
#include <span>
#include <utility>

namespace engine {

struct SoundSamples;

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

/// The stretch of a sound that ends at a playing position.
struct SpectrumInput {
    const SoundSamples& samples;
    double position = 0;  ///< Seconds into the sound.
    float pitch = 1;
    float gain = 1;
    bool loop = false;
    int channel = 0;
};

/// Magnitude spectra. It keeps a plan for each size and window it has met, so repeated use allocates nothing.
class SpectrumAnalyser {
public:
    SpectrumAnalyser();
    ~SpectrumAnalyser();

    /// The bins divide 0 to 24 kHz evenly. With the rectangular window a full-scale sine on a bin reads 1.
    void Analyse(const SpectrumInput& input, FFTWindow window, std::span<float> bins);

private:
    struct Plan;

    std::map<std::pair<std::size_t, FFTWindow>, std::unique_ptr<Plan>> m_plans;
};

}  // namespace engine
