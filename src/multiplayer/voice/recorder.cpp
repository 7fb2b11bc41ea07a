/*
 * Brings several conditions together into one microphone state and passes the captured samples to
 * the voice channel. The recording switch, the pause, the component's enabled state and the
 * session each lead to Apply, which compares what is wanted with m_isRecording and acts only on a
 * difference. While that flag is set, OnFrame reads the samples and either transmits or drops
 * them.
 */
#include "multiplayer/voice/recorder.h"

#include <utility>

#include "engine/audio/capture/microphone.h"
#include "engine/net/voice/voice_channel.h"
#include "platform/application_state_manager.h"

namespace orvex {

DESCRIBE_TYPE(Recorder) {
    FIELD(m_stopRecordingWhenPaused);
    type.SetOrder(-1001);  // Before the runner, which sends what it is given in the same frame.
}

void Recorder::OnCreate() {
    m_runner = GetComponent<engine::net::Runner>();
    m_channel = GetComponent<engine::net::VoiceChannel>();
    Platform::ApplicationStateManagerBase::OnApplicationStateChanged->Subscribe(this,
                                                                                &Recorder::OnApplicationStateChanged);
}

void Recorder::OnDestroy() {
    Platform::ApplicationStateManagerBase::OnApplicationStateChanged->Unsubscribe(this,
                                                                                  &Recorder::OnApplicationStateChanged);
    // With the switch off, Apply finds recording unwanted whatever the other conditions say, so a
    // running microphone stops with its component.
    m_recordingEnabled = false;
    Apply();
}

void Recorder::SetRecordingEnabled(bool enabled) {
    m_recordingEnabled = enabled;
    Apply();
}

void Recorder::OnApplicationStateChanged(bool isPaused) {
    // The pause has a flag of its own, so m_recordingEnabled still holds what was asked for when
    // the resume passes false.
    m_isHeldByPause = isPaused && m_stopRecordingWhenPaused;
    Apply();
}

void Recorder::Apply() {
    const bool wanted = m_recordingEnabled && !m_isHeldByPause && IsActiveAndEnabled() && m_runner &&
                        m_runner->IsRunning() && m_channel;
    engine::Microphone& microphone = engine::Microphone::Get();
    if (wanted && !m_isRecording) {
        // When Start returns false the flag stays false, and the next Apply tries again. OnFrame
        // alone does not retry: it calls Apply only when the session state flips.
        m_isRecording = microphone.Start();
    } else if (!wanted && m_isRecording) {
        m_isRecording = false;
        microphone.Stop();
        if (m_channel) m_channel->ClearTransmission();
    }
}

void Recorder::OnFrame() {
    // A session that starts or ends changes what is wanted.
    const bool isInSession = m_runner && m_runner->IsRunning();
    if (std::exchange(m_wasInSession, isInSession) != isInSession) Apply();
    if (!m_isRecording) return;
    m_samples.clear();
    // Read while muted as well: muting leaves the microphone running and only keeps its samples
    // from the channel.
    engine::Microphone::Get().Read(m_samples);
    if (m_transmitEnabled) {
        m_channel->Transmit(m_samples);
    } else {
        m_channel->ClearTransmission();
    }
}

}  // namespace orvex
