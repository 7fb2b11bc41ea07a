#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "audio/providers/owned_audio_source.h"

namespace orvex {

/// The scene's pool of sources, through which one-shot sounds play.
class AudioManager : public Component, public IAudioSourceProvider {
    DECLARE_TYPE(AudioManager, Component, IAudioSourceProvider);

public:
    /// Found in the loaded scenes on first use; empty when they have none.
    static Ref<AudioManager> Instance();
    /// Forgets the instance.
    static void Init() { s_instance = nullptr; }

    Ref<OwnedAudioSource> GetAudioSource() override;
    ITimedRoutineWrapper StartRoutine(Routine routine) override {
        return {Component::StartRoutine(std::move(routine))};
    }

    void FadeInSound(Ref<AudioSource> source, float fadeTime);
    void FadeOutSound(Ref<AudioSource> source, float fadeTime);

    bool IsAudioEnabled() const { return m_isAudioEnabled; }
    /// Mutes the pool's own sources only.
    void SetAudioEnabled(bool enabled);
    /// Reaches every `SingleAudioSource` too.
    void PauseAudio(bool paused);

    const std::vector<std::unique_ptr<OwnedAudioSource>>& GetAllAudioSources() const { return m_audioSources; }

    Event<bool> OnAudioPaused;

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline PerRun<Ref<AudioManager>> s_instance;

    int m_numAudioSources = 32;

    std::vector<std::unique_ptr<OwnedAudioSource>> m_audioSources;
    std::size_t m_audioSourceIndex = 0;  ///< The source last handed out.
    bool m_isAudioEnabled = true;
};

}  // namespace orvex
