/*
 * Drives one exposed mixer parameter for the master fade and a lock of snapshots for the mix.
 * FadeAudio acts when its lock changes between held and free. The static snapshot operations store
 * a transition time and a direction on the instance, then change the lock, whose callback
 * OnSnapshotLockChanged picks the snapshot and starts the transition.
 */
#include "audio/mixer/audio_mixer_manager.h"

#include "core/logging/logging.h"
#include "core/utility/mixer_fade.h"

namespace orvex {

DESCRIBE_TYPE(AudioMixerManager) {
    FIELD(title_mixsnapshot);
    FIELD(ingame_mixsnapshot).Required();
    FIELD(m_defaultSnapshotTransitionTime);
    FIELD(m_fadeInMixer).Required();
    FIELD(m_mixerParameterName);
    // It must read the master level before anyone silences it.
    type.SetOrder(-100);
}

Ref<AudioMixerManager> AudioMixerManager::Instance() {
    if (!s_instance) s_instance = FindComponent<AudioMixerManager>();
    return s_instance;
}

void AudioMixerManager::OnCreate() {
    if (!s_instance) s_instance = this;
    if (s_instance != this) Logging::LogError("an AudioMixerManager already exist ", s_instance.Get());
    // This level in decibels is what a later fade-in returns to; a mixer that does not give the
    // parameter counts as 0 dB.
    m_mixerOriginalVolume = m_fadeInMixer->GetFloat(m_mixerParameterName).value_or(0);
}

void AudioMixerManager::FadeAudio(const LockOwner& owner, bool fadeIn, float time) {
    const bool wasLocked = m_soundFading.IsLocked();
    m_soundFading.LockOrRelease(owner, !fadeIn);
    // Only the first hold and the last release pass. With two owners fading out, the second
    // changes nothing, and neither does the first of them to fade in again.
    if (m_soundFading.IsLocked() == wasLocked) return;

    // A fade still running would go on writing the same parameter.
    m_fadeRoutine.Stop();
    const float from = fadeIn ? m_mixerQuietVolume : m_mixerOriginalVolume;
    const float to = fadeIn ? m_mixerOriginalVolume : m_mixerQuietVolume;
    if (time <= 0) {
        m_fadeInMixer->SetFloat(m_mixerParameterName, to);
    } else {
        m_fadeRoutine = StartRoutine(Extensions::Fade(m_fadeInMixer, m_mixerParameterName, from, to, time));
    }
}

void AudioMixerManager::SetMixerSnapshot(const Ref<AudioMixerSnapshot>& snapshot, const LockOwner& owner, float time,
                                         bool forceOverride) {
    const Ref<AudioMixerManager> self = Instance();
    if (!self) return;
    // The in-game snapshot is what applies when nobody holds the lock, so it is refused as a hold.
    if (snapshot == self->ingame_mixsnapshot) {
        return Logging::LogError("Can't assign default, Use ReleaseSnapshot instead", self.Get());
    }
    self->m_snapshotLock.Release(owner);
    self->m_currentAudioMixerTransitionTime = time;
    // Time and direction must be set before Lock, because OnSnapshotLockChanged reads them from
    // the members.
    self->m_increasingAudioMixerLock = true;
    self->m_snapshotLock.Lock(owner, snapshot, forceOverride);
}

void AudioMixerManager::SetMixerSnapshot_title(const LockOwner& owner, float time, bool forceOverride) {
    const Ref<AudioMixerManager> self = Instance();
    if (self && self->title_mixsnapshot) SetMixerSnapshot(self->title_mixsnapshot, owner, time, forceOverride);
}

void AudioMixerManager::ReleaseSnapshot(const LockOwner& owner, float time) {
    const Ref<AudioMixerManager> self = Instance();
    if (!self) return;
    self->m_currentAudioMixerReleaseTransitionTime = time;
    self->m_increasingAudioMixerLock = false;
    self->m_snapshotLock.Release(owner);
}

void AudioMixerManager::ReleaseSnapshot(const LockOwner& owner) {
    if (const Ref<AudioMixerManager> self = Instance()) ReleaseSnapshot(owner, self->m_defaultSnapshotTransitionTime);
}

void AudioMixerManager::OnSnapshotLockChanged(bool isLocked, Ref<AudioMixerSnapshot> snapshot) {
    // The snapshot already in force is not started again.
    if (isLocked && snapshot == m_currentSnapshot) return;
    // Being locked does not by itself mean a push: when the top holder leaves and an earlier one
    // applies again, the lock is still held, and the release time is the right one.
    const bool isPush = isLocked && m_increasingAudioMixerLock;
    m_currentSnapshot = isLocked ? snapshot : ingame_mixsnapshot;
    if (!m_currentSnapshot) return;
    m_currentSnapshot->TransitionTo(isPush ? m_currentAudioMixerTransitionTime
                                           : m_currentAudioMixerReleaseTransitionTime);
}

}  // namespace orvex
