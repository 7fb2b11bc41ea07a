#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine::net {
class Runner;
class VoiceChannel;
}  // namespace engine::net

namespace orvex {

/// This device's microphone in a session. While recording is on and a session runs, it records; while transmission is
/// on as well, it sends what it records to the others through the `VoiceChannel` beside it. Muting oneself turns only
/// the transmission off.
class Recorder : public Component {
    DECLARE_TYPE(Recorder, Component);

public:
    bool RecordingEnabled() const { return m_recordingEnabled; }
    void SetRecordingEnabled(bool enabled);
    bool TransmitEnabled() const { return m_transmitEnabled; }
    void SetTransmitEnabled(bool enabled) { m_transmitEnabled = enabled; }
    /// Whether the microphone records for it now.
    bool IsRecording() const { return m_isRecording; }

    /// Holds the recording from a pause of the application until the resume.
    bool m_stopRecordingWhenPaused = false;

private:
    void OnCreate() override;
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }
    void OnDestroy() override;
    void OnFrame() override;
    void OnApplicationStateChanged(bool isPaused);
    /// Starts or stops the microphone as the switches, the pause and the session say.
    void Apply();

    bool m_recordingEnabled = false;
    bool m_transmitEnabled = true;
    bool m_isHeldByPause = false;
    bool m_isRecording = false;
    bool m_wasInSession = false;
    Ref<engine::net::Runner> m_runner;
    Ref<engine::net::VoiceChannel> m_channel;
    std::vector<float> m_samples;
};

}  // namespace orvex
