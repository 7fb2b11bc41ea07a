#pragma once

#include <optional>
#include <utility>

#include "audio/providers/owned_audio_source.h"

namespace orvex {

class AudioManager;

/// Hands the `AudioSource` on its object to every sound, for loops that follow that object.
class SingleAudioSource : public Component, public IAudioSourceProvider {
    DECLARE_TYPE(SingleAudioSource, Component, IAudioSourceProvider);

public:
    Ref<OwnedAudioSource> GetAudioSource() override { return Source(); }
    ITimedRoutineWrapper StartRoutine(Routine routine) override {
        return {Component::StartRoutine(std::move(routine))};
    }

    OwnedAudioSource& Source();

    float Pitch() { return Source().m_source->Pitch(); }
    /// Later sounds leave it alone.
    void SetPitch(float pitch);
    float Volume() { return Source().m_source->Volume(); }
    /// Later sounds leave it alone.
    void SetVolume(float volume);

    void Check(Faults& faults) const override;

private:
    void OnDestroy() override;

    void Initialise();
    Routine RegisterWithAudioManager();
    void Register(AudioManager& manager);
    void OnPause(bool pause);

    bool m_keepRolloffProperties = false;

    std::optional<OwnedAudioSource> m_source;  ///< Made on first use.
    Ref<AudioManager> m_manager;
};

}  // namespace orvex
