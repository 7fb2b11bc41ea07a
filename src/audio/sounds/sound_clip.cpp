/*
 * Plays a clip on a source borrowed from the provider. `Play` and the cues both come through
 * `PlayInternal`, which records the source in the sound's context, sets it up and then starts it.
 * When no source can be had, a warning is logged and the context stays as it was.
 */
#include "audio/sounds/sound_clip.h"

#include "audio/providers/owned_audio_source.h"
#include "engine/audio/audio_clip.h"
#include "engine/system/log.h"

namespace orvex {

DESCRIBE_TYPE(SoundClip) {
    FIELD(m_audioClip);
    FIELD(m_loop);
}

SoundHandle SoundClip::Play(const Ref<IAudioSourceProvider>& provider, Vec3 position) {
    // Null properties would leave the source with the settings of its last sound, so a clip played
    // on its own passes the defaults.
    const SoundProperties defaults;
    SoundHandle context;
    PlayInternal(provider, position, context, &defaults, 0);
    return context;
}

void SoundClip::PlayInternal(const Ref<IAudioSourceProvider>& provider, Vec3 position, SoundHandle& parentContext,
                             const SoundProperties* parentProperties, float delay) {
    if (!provider) return LogWarning("Audio source provider is null.");
    const Ref<OwnedAudioSource> owned = provider->GetAudioSource();
    if (!owned || !owned->m_source) return LogWarning("Could not get an audio source from provider");

    // The context is made only once a source is in hand, so `Play` returns null when there is
    // none.
    if (!parentContext) parentContext = std::make_shared<SoundPlaybackContext>(provider);
    parentContext->AddSource(*owned);

    m_source = owned->m_source;
    m_source->SetLoop(m_loop);
    m_source->SetClip(m_audioClip);
    owned->UpdatePosition(position);
    owned->SetupParametersForPlay(parentProperties);
    m_source->PlayDelayed(delay);
}

void SoundClip::Load() {
    if (m_audioClip) m_audioClip->LoadAudioData();
}

void SoundClip::Unload() {
    if (!m_audioClip || !m_audioClip->IsLoaded()) return;
    // The source may have been lent to another sound since, so it is stopped only if it still
    // holds this clip.
    if (m_source && m_source->Clip() == m_audioClip) m_source->Stop();
    m_audioClip->UnloadAudioData();
}

float SoundClip::Length() const { return m_audioClip ? m_audioClip->Length() : 0; }

}  // namespace orvex
