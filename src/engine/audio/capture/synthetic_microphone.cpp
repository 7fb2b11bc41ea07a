/*
 * Simulates a microphone fed from a queue, and synthesises speech-like sound to put in it. No
 * thread records: `Read` and `Say` first call `CatchUp`, which works out from the audio clock how
 * many samples have fallen due since `Open` and moves that many from `m_queue` to `m_recorded`,
 * with silence once the queue is empty.
 */
#include "engine/audio/capture/synthetic_microphone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {

struct Vowel {
    float first;  ///< The formants, in Hz.
    float second;
};
constexpr std::array<Vowel, 5> kVowels{{{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}}};
constexpr float kHighestHarmonic = 4000;  ///< Hz.
constexpr float kLevel = 0.25f;

/// A small generator of its own, so that the sound does not depend on the library's.
class Dice {
public:
    // The added 1 turns seed 0 into state 1; from a state of zero the shifts below would give zero
    // for ever.
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    float Between(float low, float high) {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The top 24 bits fit a float exactly, so the fraction runs from 0 to just under 1.
        return low + (high - low) * static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// Two bell curves over a floor of 0.05. The floor keeps each harmonic faintly present, and so the
// total that `Syllable` divides by above zero.
float FormantGain(float frequency, const Vowel& vowel) {
    const auto peak = [frequency](float centre, float width) {
        const float distance = (frequency - centre) / width;
        return std::exp(-distance * distance);
    };
    return 0.05f + peak(vowel.first, 90) + 0.6f * peak(vowel.second, 120);
}

/// One syllable, written over `out` from its start.
void Syllable(std::span<float> out, float pitch, const Vowel& vowel) {
    const auto harmonics = static_cast<int>(kHighestHarmonic / pitch);
    float total = 0;
    std::vector<float> gains(static_cast<std::size_t>(harmonics));
    // Higher harmonics are weakened by the root of their number. Dividing by the sum of the gains
    // later keeps a sample within `kLevel`, even if all the sines peak together.
    for (int k = 1; k <= harmonics; ++k) total += gains[k - 1] = FormantGain(pitch * k, vowel) / std::sqrt(k);
    const auto length = static_cast<float>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Pitch is the slope of the phase: the squared term makes it 1 - 0.1 * t / duration, which
        // is 1 at the start and 0.9 at the end.
        const float t = static_cast<float>(i) / kCaptureRate;
        // The pitch falls by a tenth through the syllable.
        const float phase = 2 * std::numbers::pi_v<float> * pitch * (t - 0.05f * t * t * kCaptureRate / length);
        float sample = 0;
        for (int k = 1; k <= harmonics; ++k) sample += gains[k - 1] * std::sin(phase * static_cast<float>(k));
        // Half a sine wave, close to zero at both ends, so that neighbouring syllables join
        // without a click.
        const float envelope = std::sin(std::numbers::pi_v<float> * static_cast<float>(i) / length);
        out[i] = kLevel * envelope * sample / total;
    }
}

}  // namespace

void SyntheticMicrophone::SetPresent(bool isPresent) {
    m_isPresent = isPresent;
    if (!isPresent) Close();
}

bool SyntheticMicrophone::Open(std::string& error) {
    if (!m_isPresent) {
        error = "it is unplugged";
        return false;
    }
    if (!m_isOpen) {
        m_isOpen = true;
        // `CatchUp` counts from this moment, so the count restarts with it. The queue is kept:
        // what was said while closed is recorded from here on.
        m_openedAt = AudioSystem::Clock();
        m_recordedCount = 0;
        m_recorded.clear();
    }
    return true;
}

void SyntheticMicrophone::CatchUp() {
    if (!m_isOpen) return;
    // Taken from the whole time since opening, not from the last call, so that rounding errors do
    // not add up.
    const std::int64_t due = std::llround((AudioSystem::Clock() - m_openedAt) * kCaptureRate) - m_recordedCount;
    if (due <= 0) return;
    // With 1000 samples due and 300 queued, 300 come from the queue and 700 are silence.
    const auto spoken = static_cast<std::size_t>(std::min<std::int64_t>(due, std::ssize(m_queue)));
    m_recorded.insert(m_recorded.end(), m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(spoken));
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(spoken));
    m_recorded.resize(m_recorded.size() + static_cast<std::size_t>(due) - spoken, 0.0f);
    m_recordedCount += due;
}

void SyntheticMicrophone::Read(std::vector<float>& samples) {
    CatchUp();
    samples.insert(samples.end(), m_recorded.begin(), m_recorded.end());
    m_recorded.clear();
}

double SyntheticMicrophone::Say(std::span<const float> samples) {
    // Time that has already passed must be recorded first, or the new samples would fill it and
    // sound too early.
    CatchUp();
    const double waiting = static_cast<double>(m_queue.size()) / kCaptureRate;
    m_queue.insert(m_queue.end(), samples.begin(), samples.end());
    return AudioSystem::Clock() + waiting;
}

std::vector<float> SynthesiseSpeech(float seconds, std::uint32_t seed) {
    Dice dice(seed);
    std::vector<float> speech(static_cast<std::size_t>(std::max(0.0f, seconds) * kCaptureRate), 0.0f);
    std::size_t at = 0;
    float pitch = dice.Between(110, 150);
    while (at < speech.size()) {
        const int syllables = static_cast<int>(dice.Between(1, 4));
        for (int i = 0; i < syllables && at < speech.size(); ++i) {
            const auto length = static_cast<std::size_t>(dice.Between(0.12f, 0.25f) * kCaptureRate);
            const std::size_t end = std::min(speech.size(), at + length);
            // The upper bound of 4.99 truncates to an index from 0 to 4.
            const auto vowel = static_cast<std::size_t>(dice.Between(0, kVowels.size() - 0.01f));
            Syllable(std::span(speech).subspan(at, end - at), pitch, kVowels[vowel]);
            pitch = std::clamp(pitch * dice.Between(0.93f, 1.05f), 90.0f, 180.0f);
            at = end;
        }
        // The pause may carry `at` past the end, which finishes the loop and leaves the rest
        // silent.
        at += static_cast<std::size_t>(dice.Between(0.05f, 0.15f) * kCaptureRate);
    }
    return speech;
}

}  // namespace engine
