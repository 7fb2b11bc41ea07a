#pragma once

#include <array>

#include "core/prelude.h"
#include "engine/audio/audio_source.h"

namespace orvex {

/// Reduces the music's spectrum to eight bands and one amplitude, each relative to its loudest moment so far.
class AudioData_AmplitudeBand : public Component {
    DECLARE_TYPE(AudioData_AmplitudeBand, Component);

public:
    enum class m_channel { Stereo, Left, Right };

    static constexpr std::size_t kBandCount = 8;
    using Bands = std::array<float, kBandCount>;

    // Shared: several instances overwrite these in turn.
    static inline PerRun<Bands> m_freqBand;
    static inline PerRun<Bands> m_audioBand;        ///< As a share of the band's peak.
    static inline PerRun<Bands> m_audioBandBuffer;  ///< The same, falling slowly.

    float Amplitude = 0;        ///< From 0 to 1; 0 until there has been sound.
    float AmplitudeBuffer = 0;  ///< The same, falling slowly.

private:
    using Samples = std::array<float, 512>;

    void OnStart() override { AudioProfile(); }
    void OnFrame() override;

    void AudioProfile() { m_freqBandHighest.fill(m_audioProfile); }
    void GetSpectrumAudioSource(const AudioSource& source);
    float WeightedBin(std::size_t bin) const;
    void MakeFrequencyBands();
    void BandBuffer();
    void CreateAudioBands();
    void GetAmplitude();

    FFTWindow m_fftWindow = FFTWindow::Rectangular;
    float m_audioProfile = 0;  ///< The peak that every band starts with.
    m_channel channel = m_channel::Stereo;

    Samples m_samplesLeft{};
    Samples m_samplesRight{};
    Bands m_bandBuffer{};
    Bands m_bufferDecrease{};
    Bands m_freqBandHighest{};
    float m_amplitudeHighest = 0;
};

}  // namespace orvex
