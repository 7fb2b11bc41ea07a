/*
 * Controls one playing sound as a tree: stopping and volume changes act on a context's own sources
 * and then pass down to its children. Volume is multiplied at each level on the way, and a fade
 * repeats that multiplication every frame with a changing percentage. Fades run as routines on the
 * audio provider, so without one a sound starts and stops unfaded.
 */
#include "audio/sounds/sound_playback_context.h"

#include <algorithm>
#include <utility>

#include "audio/providers/owned_audio_source.h"

namespace orvex {
namespace {

/// Visits those that still exist.
template <class Visit>
void ForEachSource(const std::vector<Ref<OwnedAudioSource>>& sources, Visit visit) {
    for (const Ref<OwnedAudioSource>& owned : sources) {
        if (owned && owned->m_source) visit(*owned->m_source);
    }
}

}  // namespace

bool SoundPlaybackContext::IsPlaying() const {
    // A retrigger routine counts as playing even while no source sounds, which covers the pauses
    // between continuous plays.
    bool isPlaying = !m_continuousRetriggerRoutines.empty();
    ForEachSource(m_sources, [&](const AudioSource& source) { isPlaying = isPlaying || source.IsPlaying(); });
    return isPlaying || std::ranges::any_of(m_children, &SoundPlaybackContext::IsPlaying);
}

// A source counts only while it reports itself busy for this very context. The parent drops a
// spent child for good, so one with a retrigger routine or a held source anywhere below it must
// not pass.
bool SoundPlaybackContext::IsSpent() const {
    const auto isHeld = [this](const Ref<OwnedAudioSource>& owned) { return owned && owned->IsBusyFor(*this); };
    return m_continuousRetriggerRoutines.empty() && std::ranges::none_of(m_sources, isHeld) &&
           std::ranges::all_of(m_children, &SoundPlaybackContext::IsSpent);
}

void SoundPlaybackContext::StopPlayback() {
    // Both fades write `m_volumePercentage`, so a fade-in left running would pull against the
    // fade-out.
    StopIfRunning(m_fadeInRoutine);
    if (m_fadeOutTime > 0 && m_audioProvider) {
        m_audioProvider->StartRoutine(Fade(shared_from_this(), m_fadeOutTime, false));
    } else {
        StopSources();
    }
}

void SoundPlaybackContext::StopSources() {
    ForEachSource(m_sources, [](AudioSource& source) { source.Stop(); });
    for (const SoundHandle& child : m_children) child->StopPlayback();
    for (const ITimedRoutineWrapper& routine : m_continuousRetriggerRoutines) StopIfRunning(routine);
    // `IsPlaying` stays true while this list has an entry, and nothing else empties it.
    m_continuousRetriggerRoutines.clear();
}

void SoundPlaybackContext::StopIfRunning(const ITimedRoutineWrapper& routine) {
    if (routine.Routine && m_audioProvider) m_audioProvider->StopRoutine(routine);
}

void SoundPlaybackContext::SetVolume(float volume) {
    m_volume = volume;
    UpdateVolumePercentage(1);
}

void SoundPlaybackContext::UpdateVolumePercentage(float parentVolumePercent) {
    const float volume = m_volume * parentVolumePercent;
    ForEachSource(m_sources, [volume](AudioSource& source) { source.SetVolume(volume); });
    for (const SoundHandle& child : m_children) child->UpdateVolumePercentage(volume);
}

void SoundPlaybackContext::SetPitch(float pitch) {
    ForEachSource(m_sources, [pitch](AudioSource& source) { source.SetPitch(pitch); });
}

void SoundPlaybackContext::UpdatePosition(Vec3 position) {
    ForEachSource(m_sources, [position](AudioSource& source) { source.Owner().SetPosition(position); });
}

void SoundPlaybackContext::Initialise(const RangedFloat& volume, float fadeInTime, float fadeOutTime) {
    m_fadeOutTime = fadeOutTime;
    m_volume = volume.GetRandomValue();
    StopIfRunning(m_fadeInRoutine);
    if (fadeInTime > 0 && m_audioProvider) {
        m_fadeInRoutine = m_audioProvider->StartRoutine(Fade(shared_from_this(), fadeInTime, true));
    }
}

void SoundPlaybackContext::AddSource(OwnedAudioSource& source) {
    source.AddOwnership(shared_from_this());
    // Removing it first keeps a source listed at most once when it is added again.
    RemoveSource(source);
    m_sources.emplace_back(source);
}

void SoundPlaybackContext::RemoveSource(const OwnedAudioSource& source) { std::erase(m_sources, &source); }

void SoundPlaybackContext::AddChildContext(SoundHandle child) {
    // A continuous cue adds children for as long as it plays.
    std::erase_if(m_children, [](const SoundHandle& earlier) { return earlier->IsSpent(); });
    m_children.push_back(std::move(child));
}

void SoundPlaybackContext::AddRetriggerRoutine(ITimedRoutineWrapper routine) {
    m_continuousRetriggerRoutines.push_back(routine);
}

// Holds the context by shared pointer, because `percentage` refers into it and the caller may drop
// its handle during the fade.
Routine SoundPlaybackContext::Fade(SoundHandle self, float fadeTime, bool fadeIn) {
    float& percentage = self->m_volumePercentage;
    percentage = fadeIn ? 0 : self->m_volume;
    if (fadeIn) self->UpdateVolumePercentage(percentage);

    // The change per second: a fade-in over 2 seconds has a rate of 0.5, so a frame of 0.1 seconds
    // adds 0.05.
    const float rate = (fadeIn ? 1.0f : -1.0f) / fadeTime;
    while (fadeIn ? percentage < 1 : percentage > 0) {
        co_await NextFrame();
        percentage += Time::Delta() * rate;
        self->UpdateVolumePercentage(percentage);
    }

    // The last step can overshoot, for example from 0.95 to 1.05, so the end value is set exactly.
    percentage = fadeIn ? 1 : 0;
    self->UpdateVolumePercentage(percentage);
    if (!fadeIn) self->StopSources();
}

}  // namespace orvex
