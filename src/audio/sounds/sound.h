#pragma once

#include <memory>

#include "audio/providers/audio_source_provider.h"
#include "audio/sounds/sound_playback_context.h"
#include "core/utility/ranged_values.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset.h"

namespace orvex {

/// Something that can be played: a clip, or a cue that picks among other sounds.
///
///     if (m_hitSound) m_hitSound->Play(AudioManager::Instance(), position);
class ISound : public Asset {
    DECLARE_TYPE(ISound, Asset);

public:
    struct SoundProperties {
        DECLARE_RECORD(SoundProperties);

        enum class ThrottleType { KillOldest, DoNotPlay };

        /// Scales the volume and pitch by the parent's, and takes its mixer group even when it has none.
        void InheritProperties(const SoundProperties& parent);

        RangedFloat m_volume{1, 1};
        RangedFloat m_pitch{1, 1};
        int m_priority = 128;
        float m_spatialBlend = 0;
        float m_stereoPan = 0;
        Ref<AudioMixerGroup> m_audioMixerGroup;
        float m_minRepeatTime = 0.1f;  ///< Real seconds.
        float m_fadeInTime = 0;
        float m_fadeOutTime = 0;
        int m_throttle = 0;  ///< The most instances that play at once; 0 is no limit.
        ThrottleType m_throttleType = ThrottleType::DoNotPlay;
        float m_dopplerLevel = 1;
        float m_spread = 0;
        AudioRolloffMode m_volumeRolloff = AudioRolloffMode::Logarithmic;
        float m_minDistance = 1;
        float m_maxDistance = 500;
    };

    /// Null when the sound refuses to play.
    virtual SoundHandle Play(const Ref<IAudioSourceProvider>& provider, Vec3 position) = 0;

    /// Decodes its clips ahead of the first play.
    virtual void Load() = 0;
    virtual void Unload() = 0;

    /// Plays as a part of `parentContext`, or stores a new context there if it is null.
    virtual void PlayInternal(const Ref<IAudioSourceProvider>& provider, Vec3 position, SoundHandle& parentContext,
                              const SoundProperties* parentProperties, float delay) = 0;

    /// Whether it keeps sounding until it is stopped.
    virtual bool IsLoopOrContinuous() const = 0;
    virtual bool PlaysIn3DSpace() const = 0;
};

}  // namespace orvex
