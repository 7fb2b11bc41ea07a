#pragma once

#include "audio/sounds/sound.h"

namespace orvex {

/// Plays one audio clip. On its own it is flat, at full volume, and bypasses the mixer: wrap it in a `SoundCue`.
class SoundClip : public ISound {
    DECLARE_TYPE(SoundClip, ISound);

public:
    SoundHandle Play(const Ref<IAudioSourceProvider>& provider, Vec3 position) override;
    void Load() override;
    void Unload() override;
    void PlayInternal(const Ref<IAudioSourceProvider>& provider, Vec3 position, SoundHandle& parentContext,
                      const SoundProperties* parentProperties, float delay) override;
    bool IsLoopOrContinuous() const override { return m_loop; }
    bool PlaysIn3DSpace() const override { return m_source && m_source->m_spatialBlend > 0; }

    /// In seconds; 0 without a clip.
    float Length() const;

    Ref<AudioClip> m_audioClip;
    bool m_loop = false;

private:
    Ref<AudioSource> m_source;  ///< Where it last played.
};

}  // namespace orvex
