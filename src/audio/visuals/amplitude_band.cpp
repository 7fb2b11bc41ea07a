/*
 * Turns the current music's spectrum into band levels, slowly falling copies of them, and a total
 * amplitude. Each frame runs a fixed chain in which every stage reads what earlier ones wrote. The
 * peaks used for scaling only ever rise, so a loud moment lowers all later shares. Without a
 * player or a source, the last values stay.
 */
#include "audio/visuals/amplitude_band.h"

#include <algorithm>
#include <numeric>

#include "audio/music/music_player.h"

namespace orvex {
namespace {

// The fall is applied once per frame and grows by the factor each time: 0.005, then 0.006, then
// 0.0072.
constexpr float kFirstFall = 0.005f;
constexpr float kFallGrowth = 1.2f;

float ShareOf(float value, float peak) { return peak > 0 ? value / peak : 0; }

float Sum(const AudioData_AmplitudeBand::Bands& bands) { return std::accumulate(bands.begin(), bands.end(), 0.0f); }

}  // namespace

DESCRIBE_TYPE(AudioData_AmplitudeBand) {
    FIELD(m_fftWindow);
    FIELD(m_audioProfile);
    FIELD(channel);
}

void AudioData_AmplitudeBand::OnFrame() {
    const Ref<MusicPlayer> player = MusicPlayer::Instance();
    if (!player || !player->CurrentMusicSource()) return;
    // The order matters, and the chain has to finish within one call: the band arrays are shared,
    // so another instance would overwrite them between stages.
    GetSpectrumAudioSource(*player->CurrentMusicSource());
    MakeFrequencyBands();
    BandBuffer();
    CreateAudioBands();
    GetAmplitude();
}

void AudioData_AmplitudeBand::GetSpectrumAudioSource(const AudioSource& source) {
    source.GetSpectrumData(m_samplesLeft, 0, m_fftWindow);
    source.GetSpectrumData(m_samplesRight, 1, m_fftWindow);
}

float AudioData_AmplitudeBand::WeightedBin(std::size_t bin) const {
    const auto weight = static_cast<float>(bin + 1);
    if (channel == m_channel::Left) return m_samplesLeft[bin] * weight;
    if (channel == m_channel::Right) return m_samplesRight[bin] * weight;
    return m_samplesLeft[bin] + m_samplesRight[bin] * weight;
}

void AudioData_AmplitudeBand::MakeFrequencyBands() {
    // Each band is twice as wide as the one before, and the last also takes what is left.
    std::size_t bin = 0;
    for (std::size_t band = 0; band < kBandCount; ++band) {
        // The widths are 2, 4, 8 and so on up to 128, which covers bins 0 to 253. The last band
        // would end at 510, so it is extended to 512.
        const std::size_t end = band + 1 == kBandCount ? m_samplesLeft.size() : bin + (std::size_t{2} << band);
        float sum = 0;
        for (; bin < end; ++bin) sum += WeightedBin(bin);
        (*m_freqBand)[band] = sum / static_cast<float>(end) * 10;
    }
}

void AudioData_AmplitudeBand::BandBuffer() {
    for (std::size_t band = 0; band < kBandCount; ++band) {
        const float value = (*m_freqBand)[band];
        // A rise is followed at once and resets the fall speed, while a drop is followed in
        // growing steps.
        if (value > m_bandBuffer[band]) {
            m_bandBuffer[band] = value;
            m_bufferDecrease[band] = kFirstFall;
        } else if (value < m_bandBuffer[band]) {
            m_bandBuffer[band] -= m_bufferDecrease[band];
            m_bufferDecrease[band] *= kFallGrowth;
        }
    }
}

void AudioData_AmplitudeBand::CreateAudioBands() {
    for (std::size_t band = 0; band < kBandCount; ++band) {
        // Raising the peak before dividing keeps the band's share at 1 or below. With a peak of 2,
        // a level of 1 gives 0.5; a level of 4 raises the peak to 4 and gives 1.
        const float peak = m_freqBandHighest[band] = std::max(m_freqBandHighest[band], (*m_freqBand)[band]);
        (*m_audioBand)[band] = ShareOf((*m_freqBand)[band], peak);
        (*m_audioBandBuffer)[band] = ShareOf(m_bandBuffer[band], peak);
    }
}

void AudioData_AmplitudeBand::GetAmplitude() {
    const float sum = Sum(*m_audioBand);
    m_amplitudeHighest = std::max(m_amplitudeHighest, sum);
    Amplitude = ShareOf(sum, m_amplitudeHighest);
    AmplitudeBuffer = ShareOf(Sum(*m_audioBandBuffer), m_amplitudeHighest);
}

}  // namespace orvex
