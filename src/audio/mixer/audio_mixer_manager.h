#pragma once

#include <string>

#include "core/locks/feature_lock.h"
#include "core/locks/value_locks.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace orvex {

/// Owns the game's mixer: a master fade that any number of owners can hold down, and a stack of snapshots in which the
/// most recent holder's applies. Times are real seconds. Without an instance, the static operations do nothing.
class AudioMixerManager : public Component {
    DECLARE_TYPE(AudioMixerManager, Component);

public:
    /// Found in the loaded scenes on first use; empty when they have none.
    static Ref<AudioMixerManager> Instance();

    /// Fading out takes the owner's hold and fading in releases it. Sound returns when the last holder has gone.
    void FadeAudio(const LockOwner& owner, bool fadeIn, float time);
    void SetSoundEnabled(const LockOwner& owner, bool isEnabled) { FadeAudio(owner, isEnabled, 0); }

    /// Replaces the owner's earlier snapshot. With `forceOverride`, it stays in force until this owner releases it.
    static void SetMixerSnapshot(const Ref<AudioMixerSnapshot>& snapshot, const LockOwner& owner, float time,
                                 bool forceOverride = false);
    static void SetMixerSnapshot_title(const LockOwner& owner, float time, bool forceOverride);
    static void ReleaseSnapshot(const LockOwner& owner, float time);
    static void ReleaseSnapshot(const LockOwner& owner);

private:
    void OnCreate() override;
    void OnSnapshotLockChanged(bool isLocked, Ref<AudioMixerSnapshot> snapshot);

    static inline PerRun<Ref<AudioMixerManager>> s_instance;

    Ref<AudioMixerSnapshot> title_mixsnapshot;   ///< Optional.
    Ref<AudioMixerSnapshot> ingame_mixsnapshot;  ///< The mix with no holder.
    float m_defaultSnapshotTransitionTime = 1;
    Ref<AudioMixer> m_fadeInMixer;
    std::string m_mixerParameterName = "MasterVolume";

    float m_currentAudioMixerTransitionTime = 0;
    float m_currentAudioMixerReleaseTransitionTime = 0;
    bool m_increasingAudioMixerLock = false;  ///< Whether the last snapshot operation was a push.
    Ref<AudioMixerSnapshot> m_currentSnapshot;
    FeatureLockValue<Ref<AudioMixerSnapshot>> m_snapshotLock{this, &AudioMixerManager::OnSnapshotLockChanged};

    float m_mixerOriginalVolume = 0;  ///< dB, as read at creation.
    float m_mixerQuietVolume = kSilentDecibels;
    RoutineHandle m_fadeRoutine;
    FeatureLock m_soundFading;
};

}  // namespace orvex
