/*
 * Builds a fixed pool of sources under its own object and lends them to sounds in turn. Lending
 * takes the source from its earlier owners first, so that a finished sound no longer holds a
 * source that plays something else. Mute and pause run over the whole pool, and the pause is then
 * raised as an event for sources outside it.
 */
#include "audio/providers/audio_manager.h"

#include "audio/providers/audio_utils.h"

namespace orvex {

DESCRIBE_TYPE(AudioManager) {
    FIELD(m_numAudioSources);
    OPERATION(SetAudioEnabled);
    OPERATION(PauseAudio);
    // Before the components that play a sound as soon as they are enabled.
    type.SetOrder(-100);
}

Ref<AudioManager> AudioManager::Instance() {
    if (!s_instance) s_instance = FindComponent<AudioManager>();
    return s_instance;
}

void AudioManager::OnCreate() {
    // Another manager is already the instance, so this one removes its whole object before it
    // makes any sources.
    if (Instance() != this) return Destroy(Owner());
    for (int i = 0; i < m_numAudioSources; ++i) {
        auto& source = Object::Create(fmt::format("AudioSource{}", i), &Owner()).AddComponent<AudioSource>();
        source.SetMute(!m_isAudioEnabled);
        m_audioSources.push_back(std::make_unique<OwnedAudioSource>(source));
    }
}

void AudioManager::OnDestroy() {
    for (const auto& owned : m_audioSources) owned->RemoveAllOwnership();
    m_audioSources.clear();
}

Ref<OwnedAudioSource> AudioManager::GetAudioSource() {
    // The search starts at the source last lent and tries each one once, wrapping from the end to
    // 0. An empty pool skips the loop, and with it the remainder by zero.
    for (std::size_t tried = 0; tried < m_audioSources.size(); ++tried) {
        OwnedAudioSource& owned = *m_audioSources[m_audioSourceIndex];
        // A source that the pool has paused still belongs to its sound, which will resume.
        if (!owned.m_source->IsPlaying() && !owned.IsPaused) {
            owned.RemoveAllOwnership();
            return owned;
        }
        m_audioSourceIndex = (m_audioSourceIndex + 1) % m_audioSources.size();
    }
    return nullptr;
}

void AudioManager::FadeInSound(Ref<AudioSource> source, float fadeTime) {
    Component::StartRoutine(AudioUtils::FadeIn(source, fadeTime));
}

void AudioManager::FadeOutSound(Ref<AudioSource> source, float fadeTime) {
    Component::StartRoutine(AudioUtils::FadeOut(source, fadeTime));
}

void AudioManager::SetAudioEnabled(bool enabled) {
    if (std::exchange(m_isAudioEnabled, enabled) == enabled) return;
    for (const auto& owned : m_audioSources) owned->m_source->SetMute(!enabled);
}

void AudioManager::PauseAudio(bool paused) {
    for (const auto& owned : m_audioSources) {
        // Only sources playing now are marked, so resuming leaves alone those that were silent or
        // paused by other means.
        if (paused && owned->m_source->IsPlaying()) {
            owned->IsPaused = true;
            owned->m_source->Pause();
        } else if (!paused && owned->IsPaused) {
            owned->IsPaused = false;
            owned->m_source->Resume();
        }
    }
    OnAudioPaused.Raise(paused);
}

}  // namespace orvex
