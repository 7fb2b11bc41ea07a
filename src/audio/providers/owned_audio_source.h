#pragma once

#include <memory>
#include <vector>

#include "audio/sounds/sound.h"

namespace orvex {

/// A provider's source, and the playing sounds that may stop or change it.
class OwnedAudioSource : public Entity {
public:
    explicit OwnedAudioSource(Ref<AudioSource> source) : m_source(source) {}

    void AddOwnership(const SoundHandle& context);
    /// Takes the source away from every sound that has it.
    void RemoveAllOwnership();
    /// Whether the source is playing or paused, with `context` as its latest owner.
    bool IsBusyFor(const SoundPlaybackContext& context) const;

    /// With null, the source stays as its last use left it.
    void SetupParametersForPlay(const ISound::SoundProperties* properties);
    void UpdatePosition(Vec3 position);

    Ref<AudioSource> m_source;
    bool KeepAudioSourceRolloffProperties = false;
    bool KeepAudioSourceVolumeProperty = false;
    bool KeepAudioSourcePitchProperty = false;
    bool IsPaused = false;  ///< By the pool's pause.

private:
    /// Oldest first. Weak, so that a source that is never handed back lists only the sounds that someone still holds.
    std::vector<std::weak_ptr<SoundPlaybackContext>> m_contexts;
};

}  // namespace orvex
