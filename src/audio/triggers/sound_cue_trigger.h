#pragma once

#include <map>
#include <string>
#include <vector>

#include "audio/sounds/sound.h"
#include "audio/triggers/sound_trigger.h"

namespace orvex {

/// A trigger that plays sounds, and can stop the last one.
class SoundPlayingTrigger : public SoundTrigger {
    DECLARE_TYPE(SoundPlayingTrigger, SoundTrigger);

public:
    void Stop() override;

protected:
    void OnEnable() override;

    Ref<IAudioSourceProvider> m_audioManager;
    SoundHandle m_playbackContext;
};

/// Plays one sound, through the `SingleAudioSource` on its object or else the pool. A positional one follows it.
class SoundCueTrigger : public SoundPlayingTrigger {
    DECLARE_TYPE(SoundCueTrigger, SoundPlayingTrigger);

public:
    Vec3 EmitterPosition() const;

    Ref<ISound> m_sound;

private:
    void OnCreate() override;
    void OnFrame() override;
    void PlayInternal() override;

    Ref<Object> m_soundPositionSource;  ///< Optional.

    Ref<IAudioSourceProvider> m_audioSourceProvider;
};

/// Plays one of several sounds through the pool, chosen by its asset's name.
class SoundCueTriggerBank : public SoundPlayingTrigger {
    DECLARE_TYPE(SoundCueTriggerBank, SoundPlayingTrigger);

public:
    using SoundTrigger::Play;
    /// An unknown name plays nothing, and leaves nothing selected.
    void Play(const std::string& sound);

    void Check(Faults& faults) const override;

private:
    void OnCreate() override;
    void PlayInternal() override;

    std::vector<Ref<ISound>> m_sounds;

    std::map<std::string, Ref<ISound>> m_soundBank;
    Ref<ISound> m_selectedSound;
};

}  // namespace orvex
