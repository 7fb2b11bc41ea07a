#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/output/device_clock.h"
#include "engine/audio/output/speakers.h"
#include "engine/audio/output/voice_mixer.h"

namespace engine {

/// Makes the playing sources heard: once a frame it describes each to the mixer, as the listener hears it.
class AudioOutput {
public:
    enum class Target { Speakers, Memory };

    /// Throws std::runtime_error when the target cannot be had.
    explicit AudioOutput(Target target);

    bool HasSpeakers() const { return m_speakers.has_value(); }
    void Add(AudioSource& source);
    void Update();

    /// The seconds to add to the audio clock in this frame, so that it keeps to the sound card.
    double ClockCorrection();
    std::vector<float> TakeRecording() { return std::exchange(m_recording, {}); }

private:
    void RecordUpToNow();

    VoiceMixer m_mixer;
    std::optional<Speakers> m_speakers;  ///< After the mixer, which its thread reads.
    DeviceClock m_deviceClock;
    double m_startClock;
    std::vector<float> m_recording;

    std::vector<Ref<AudioSource>> m_sources;
    std::vector<VoiceSettings> m_voices;
    Vec3 m_listenerPosition;
    Quat m_listenerRotation;
};

}  // namespace engine
