/*
 * Tracks which sounds hold a source, and puts a sound's properties onto it before it plays. The
 * list of owners runs from oldest to latest, and the latest is the one that the source counts as
 * busy for.
 */
#include "audio/providers/owned_audio_source.h"

namespace orvex {

void OwnedAudioSource::AddOwnership(const SoundHandle& context) {
    // An owner that is added again moves to the back, so it is listed once and counts as the
    // latest. Owners that no longer exist are dropped on the way.
    std::erase_if(m_contexts, [&](const auto& owner) { return owner.expired() || owner.lock() == context; });
    m_contexts.emplace_back(context);
}

void OwnedAudioSource::RemoveAllOwnership() {
    for (const auto& owner : m_contexts) {
        if (const SoundHandle context = owner.lock()) context->RemoveSource(*this);
    }
    m_contexts.clear();
}

bool OwnedAudioSource::IsBusyFor(const SoundPlaybackContext& context) const {
    const bool isBusy = m_source && (m_source->IsPlaying() || m_source->IsPaused());
    // An earlier owner gets false even while the source plays, because a later sound has taken it
    // over. An expired owner locks to null, which matches no context.
    return isBusy && !m_contexts.empty() && m_contexts.back().lock().get() == &context;
}

void OwnedAudioSource::SetupParametersForPlay(const ISound::SoundProperties* properties) {
    if (!properties) return;
    AudioSource& source = *m_source;
    source.m_output = properties->m_audioMixerGroup;
    source.m_priority = properties->m_priority;
    source.m_dopplerLevel = properties->m_dopplerLevel;
    source.m_spread = properties->m_spread;
    source.m_stereoPan = properties->m_stereoPan;
    source.m_spatialBlend = properties->m_spatialBlend;
    // Volume and pitch are drawn from their ranges afresh at each call, unless the source is set
    // to keep its own.
    if (!KeepAudioSourcePitchProperty) source.SetPitch(properties->m_pitch.GetRandomValue());
    if (!KeepAudioSourceVolumeProperty) source.SetVolume(properties->m_volume.GetRandomValue());
    if (!KeepAudioSourceRolloffProperties) {
        source.m_rolloffMode = properties->m_volumeRolloff;
        source.m_minDistance = properties->m_minDistance;
        source.m_maxDistance = properties->m_maxDistance;
    }
}

void OwnedAudioSource::UpdatePosition(Vec3 position) {
    if (m_source) m_source->Owner().SetPosition(position);
}

}  // namespace orvex
