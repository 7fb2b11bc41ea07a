/*
 * Turns one playing sound into blocks of output. `Render` waits out the delay, has `Read` resample
 * or pull each channel and filter it, and mixes the result with gains that ramp from the last
 * block's to the current target. The cursor, the filter states and `m_gains` carry over between
 * blocks, so that they join smoothly while `Update` changes the settings.
 */
#include "engine/audio/output/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/output/sample_stream.h"
#include "engine/audio/sound_file.h"

namespace engine {
namespace {

float SampleOrSilence(const SoundSamples& samples, int frame, int channel, bool loop) {
    const int frames = samples.format.frames;
    if (frame >= 0 && frame < frames) return samples.At(frame, channel);
    // The second modulo handles frames before the start: in a loop of 100, frame -1 gives -1, then
    // 99.
    return loop && frames > 0 ? samples.At((frame % frames + frames) % frames, channel) : 0;
}

}  // namespace

float Interpolate(const SoundSamples& samples, double frame, int channel, bool loop) {
    // Rounds down, where a cast alone rounds towards zero: -0.5 gives frame -1 and t = 0.5.
    const int whole = static_cast<int>(frame) - (frame < 0 ? 1 : 0);
    const auto t = static_cast<float>(frame - whole);
    const float a = SampleOrSilence(samples, whole - 1, channel, loop);
    const float b = SampleOrSilence(samples, whole, channel, loop);
    const float c = SampleOrSilence(samples, whole + 1, channel, loop);
    const float d = SampleOrSilence(samples, whole + 2, channel, loop);
    // Passes through b at t = 0 and c at t = 1. For samples 0, 1, 2, 3 and t = 0.5 it gives 1 +
    // 0.25 * 2 = 1.5.
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

void CutOffFilter::Apply(Pass pass, float cutOff, std::span<float> signal) {
    constexpr float kDamping = std::numbers::sqrt2_v<float>;
    constexpr float kNegligible = 1e-15f;
    // The clamp keeps the cut-off below half the output rate, where the tangent would run to
    // infinity.
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(cutOff, kOpenHighPass, kOpenLowPass) / kOutputRate);
    const float scale = 1 / (1 + g * (g + kDamping));
    for (float& sample : signal) {
        const float band = scale * (m_band + g * (sample - m_low));
        const float low = m_low + g * band;
        // The states step by the trapezoidal rule, twice the new value less the old, and do not
        // depend on g. That is why the cut-off can move between blocks.
        m_band = 2 * band - m_band;
        m_low = 2 * low - m_low;
        sample = pass == Pass::Low ? low : sample - kDamping * band - low;
    }
    // A tail that decays into subnormal numbers is very slow to compute.
    if (std::abs(m_band) + std::abs(m_low) < kNegligible) Reset();
}

// A stream has no `samples`, so the sample rate is read only without one.
Voice::Voice(const VoiceSettings& settings)
    : m_settings(settings),
      m_cursor(settings.stream ? 0 : settings.position * settings.samples->format.sampleRate),
      m_delayFrames(std::llround(settings.delay * kOutputRate)) {
    // A sound keeps its attack, but one joined in the middle fades in.
    if (settings.position <= 0) m_gains = TargetGains();
}

// The next `Render` ramps from the current gains to these zeros and then marks the voice finished.
void Voice::Release() {
    m_isReleased = true;
    m_settings.directGain = m_settings.spatialGain = 0;
}

Voice::Gains Voice::TargetGains() const {
    // Pan only weakens the far side: 0.5 gives left 0.5 and right 1, and the centre leaves both at
    // full gain.
    const float pan = std::clamp(m_settings.pan, -1.0f, 1.0f);
    return {m_settings.directGain * std::min(1.0f, 1 - pan), m_settings.directGain * std::min(1.0f, 1 + pan),
            m_settings.spatialGain};
}

double Voice::Step() const {
    if (m_settings.stream) return 1;
    // Frames of the sound per output frame: 24000 Hz at pitch 2 gives 1.
    return static_cast<double>(m_settings.pitch) * m_settings.samples->format.sampleRate / kOutputRate;
}

void Voice::Read(int channel, std::span<float> signal) {
    if (m_settings.stream) {
        m_settings.stream->Pull(signal);
    } else {
        const double step = Step();
        // A copy, so that both channels start from the same place; `Render` advances the real
        // cursor once.
        double cursor = m_cursor;
        for (float& sample : signal) {
            sample = Interpolate(*m_settings.samples, cursor, channel, m_settings.loop);
            cursor += step;
        }
    }
    if (m_settings.lowPass < kOpenLowPass) {
        m_lowPass[channel].Apply(CutOffFilter::Pass::Low, m_settings.lowPass, signal);
    }
    if (m_settings.highPass > kOpenHighPass) {
        m_highPass[channel].Apply(CutOffFilter::Pass::High, m_settings.highPass, signal);
    }
}

void Voice::Render(std::span<float> stereo, std::span<float> spatial) {
    std::ranges::fill(spatial, 0.0f);
    // A delay of 300 frames silences a block of 256, then the first 44 frames of the next.
    const auto waited = static_cast<std::size_t>(std::min(m_delayFrames, std::ssize(spatial)));
    m_delayFrames -= static_cast<std::int64_t>(waited);
    const std::size_t count = spatial.size() - waited;
    const Gains target = TargetGains();
    const int channels = m_settings.stream ? 1 : m_settings.samples->format.channels;

    std::array<std::array<float, kBlockFrames>, 2> signal;
    if (!m_gains.IsSilent() || !target.IsSilent()) {
        for (int channel = 0; channel < channels; ++channel) Read(channel, {signal[channel].data(), count});
        const float* left = signal[0].data();
        // With one channel this is the left signal again, so mono reaches both ears.
        const float* right = signal[channels - 1].data();
        for (std::size_t i = 0; i < count; ++i) {
            // Reaches 1 on the last frame, so the next block starts exactly from `target`.
            const float t = static_cast<float>(i + 1) / static_cast<float>(count);
            const auto glide = [t](float from, float to) { return from + (to - from) * t; };
            stereo[2 * (waited + i)] += left[i] * glide(m_gains.left, target.left);
            stereo[2 * (waited + i) + 1] += right[i] * glide(m_gains.right, target.right);
            spatial[waited + i] = 0.5f * (left[i] + right[i]) * glide(m_gains.spatial, target.spatial);
        }
    } else if (m_settings.stream) {
        // A silenced stream still moves on, so that it keeps to the time at which it was sent.
        m_settings.stream->Pull({signal[0].data(), count});
    }

    m_gains = target;
    m_isFinished = m_isReleased;
    if (m_settings.stream) return;
    // Moves on even when silent, so a voice that becomes audible again is in the right place.
    m_cursor += Step() * static_cast<double>(count);
    const double end = m_settings.samples->format.frames;
    // Two frames past the end, all four points that `Interpolate` reads are silent. Holding the
    // cursor there also keeps its cast to int in range.
    m_cursor = m_settings.loop && end > 0 ? std::fmod(m_cursor, end) : std::min(m_cursor, end + 2);
}

}  // namespace engine
