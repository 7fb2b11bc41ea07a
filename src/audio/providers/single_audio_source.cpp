/*
 * Wraps the `AudioSource` of its own object on first use, and lends that same source to every
 * sound that asks. The wrapping also ties it to the `AudioManager`, at once or as soon as one
 * appears, so that it follows the manager's pauses.
 */
#include "audio/providers/single_audio_source.h"

#include "audio/providers/audio_manager.h"

namespace orvex {

DESCRIBE_TYPE(SingleAudioSource) {
    FIELD(m_keepRolloffProperties);
    OPERATION(SetPitch);
    OPERATION(SetVolume);
}

void SingleAudioSource::Check(Faults& faults) const {
    // `Initialise` dereferences this component without a test.
    if (!GetComponent<AudioSource>()) faults.push_back("it needs an AudioSource on its object");
}

OwnedAudioSource& SingleAudioSource::Source() {
    if (!m_source) Initialise();
    return *m_source;
}

void SingleAudioSource::SetPitch(float pitch) {
    Source().m_source->SetPitch(pitch);
    // `SetupParametersForPlay` reads this flag and then leaves the pitch as it is.
    Source().KeepAudioSourcePitchProperty = true;
}

void SingleAudioSource::SetVolume(float volume) {
    Source().m_source->SetVolume(volume);
    Source().KeepAudioSourceVolumeProperty = true;
}

void SingleAudioSource::OnDestroy() {
    if (m_source) m_source->RemoveAllOwnership();
    // The manager is set only once `Register` has run, so there is no subscription to undo without
    // it.
    if (m_manager) m_manager->OnAudioPaused.Unsubscribe(this, &SingleAudioSource::OnPause);
}

void SingleAudioSource::Initialise() {
    AudioSource& source = *GetComponent<AudioSource>();
    source.m_playOnEnable = false;
    // The wrapper must exist before `Register`, which may mute it and lets `OnPause` reach it.
    m_source.emplace(source).KeepAudioSourceRolloffProperties = m_keepRolloffProperties;
    if (const Ref<AudioManager> manager = AudioManager::Instance()) {
        Register(*manager);
    } else {
        Component::StartRoutine(RegisterWithAudioManager());
    }
}

Routine SingleAudioSource::RegisterWithAudioManager() {
    while (!AudioManager::Instance()) co_await NextFrame();
    Register(*AudioManager::Instance());
}

void SingleAudioSource::Register(AudioManager& manager) {
    m_manager = manager;
    // The manager's setting is read once, at registration.
    if (!manager.IsAudioEnabled()) m_source->m_source->SetMute(true);
    manager.OnAudioPaused.Subscribe(this, &SingleAudioSource::OnPause);
}

void SingleAudioSource::OnPause(bool pause) {
    if (pause) {
        m_source->m_source->Pause();
    } else {
        m_source->m_source->Resume();
    }
}

}  // namespace orvex
