#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/audio/capture/microphone.h"

namespace engine {

/// A microphone that code speaks into: a test, or the scripted player. It records silence but for what it is told to
/// say, at the pace of the audio clock, so that it keeps time with and without a sound card.
class SyntheticMicrophone final : public MicrophoneBackend {
public:
    explicit SyntheticMicrophone(bool isPresent = true) : m_isPresent(isPresent) {}

    std::string Name() const override { return "Synthetic"; }
    bool IsPresent() const override { return m_isPresent; }
    /// Unplugged, it records nothing more until it is opened again.
    void SetPresent(bool isPresent);
    bool Open(std::string& error) override;
    void Close() override { m_isOpen = false; }
    void Read(std::vector<float>& samples) override;

    /// Queues `samples` after what is queued already. Returns the second of the audio clock at which the first of them
    /// is recorded, if it records on from now.
    double Say(std::span<const float> samples);
    bool IsSpeaking() const { return !m_queue.empty(); }

private:
    /// Records what is due by now into `m_recorded`.
    void CatchUp();

    bool m_isPresent;
    bool m_isOpen = false;
    double m_openedAt = 0;  ///< Audio clock seconds.
    std::int64_t m_recordedCount = 0;
    std::vector<float> m_recorded;  ///< Not read yet.
    std::deque<float> m_queue;
};

/// Something like a spoken phrase, made in code: voiced syllables with a falling pitch and the formants of vowels, and
/// short pauses between words, at about -12 dB. The same seed gives the same sound.
std::vector<float> SynthesiseSpeech(float seconds, std::uint32_t seed = 1);

}  // namespace engine
