/*
 * Works out the gain and low-pass cut-off that a group applies to a sound. Effect() walks from the
 * group up through its parents and combines each one's snapshot effect with its volume parameter.
 * Transitions need no update per frame: TransitionTo() records where the groups stand and the
 * clock time, and SnapshotEffect() interpolates from there when asked.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/math/scalar.h"

namespace engine {
namespace {

/// Deeper than any real mixer: a longer chain of parents is a circle.
constexpr int kMaxGroupDepth = 16;

}  // namespace

// 0 dB gives 1 and -20 dB gives 0.1. From -80 dB down the result is exactly 0, not a tiny
// remainder.
float DecibelsToGain(float decibels) { return decibels <= kSilentDecibels ? 0 : std::pow(10.0f, decibels / 20); }

DESCRIBE_TYPE(AudioMixerGroup) {
    FIELD(m_mixer).Required();
    FIELD(m_parent);
    FIELD(m_volumeParameter);
}

MixerEffect AudioMixerGroup::Effect() {
    MixerEffect total;
    AudioMixerGroup* group = this;
    for (int depth = 0; group && group->m_mixer && depth < kMaxGroupDepth; ++depth, group = group->m_parent.Get()) {
        const AudioMixer& mixer = *group->m_mixer;
        const MixerEffect own = mixer.SnapshotEffect(group);
        // Gains multiply, so decibels add along the chain: -20 dB under a parent at -20 dB gives
        // 0.1 * 0.1 = 0.01. A parameter the mixer lacks counts as 0 dB.
        total.gain *= own.gain * DecibelsToGain(mixer.GetFloat(group->m_volumeParameter).value_or(0));
        total.lowPass = std::min(total.lowPass, own.lowPass);
    }
    return total;
}

void AudioMixerGroup::Check(Faults& faults) const {
    if (m_mixer && !m_volumeParameter.empty() && !m_mixer->GetFloat(m_volumeParameter)) {
        faults.push_back(fmt::format("the mixer has no parameter \"{}\"", m_volumeParameter));
    }
    const AudioMixerGroup* group = this;
    for (int depth = 0; group && depth < kMaxGroupDepth; ++depth) group = group->m_parent.Get();
    // A chain that ends leaves the pointer null; one that still has a group after 16 steps is
    // reported.
    if (group) faults.push_back("the group's parents form a circle");
}

DESCRIBE_TYPE(AudioMixerSnapshot::Setting) {
    FIELD(m_group).Required();
    FIELD(m_volume);
    FIELD(m_lowPass);
}

DESCRIBE_TYPE(AudioMixerSnapshot) {
    FIELD(m_mixer).Required();
    FIELD(m_settings);
    OPERATION(TransitionTo);
}

void AudioMixerSnapshot::TransitionTo(float seconds) { m_mixer->TransitionTo(*this, seconds); }

DESCRIBE_TYPE(AudioMixer) {
    FIELD(m_parameters);
    FIELD(m_snapshot);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const auto parameter = m_parameters.find(name);
    if (parameter == m_parameters.end()) return false;
    parameter->second = decibels;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const auto parameter = m_parameters.find(name);
    return parameter == m_parameters.end() ? std::nullopt : std::optional(parameter->second);
}

void AudioMixer::TransitionTo(AudioMixerSnapshot& snapshot, float seconds) {
    if (m_snapshot) {
        // A group that an earlier transition was still moving is among the keys already.
        for (const auto& setting : m_snapshot->m_settings) m_departure.try_emplace(setting.m_group);
    }
    // Freezes each group where it is now, even halfway through a transition. This must precede the
    // assignments below, because SnapshotEffect() reads the old snapshot, start and duration.
    for (auto& [group, effect] : m_departure) effect = SnapshotEffect(group);
    m_snapshot = snapshot;
    m_transitionStart = AudioSystem::Clock();
    m_transitionTime = seconds;
}

MixerEffect AudioMixer::SnapshotEffect(const Ref<AudioMixerGroup>& group) const {
    MixerEffect to;
    if (!m_snapshot) return to;
    for (const auto& setting : m_snapshot->m_settings) {
        // The floor of 1 Hz keeps the cut-off usable as a divisor and as the base of a power
        // below.
        if (setting.m_group == group) to = {DecibelsToGain(setting.m_volume), std::max(setting.m_lowPass, 1.0f)};
    }
    const auto elapsed = static_cast<float>(AudioSystem::Clock() - m_transitionStart);
    // A transition time of 0 ends here, before anything is divided by it.
    if (elapsed >= m_transitionTime) return to;

    const auto departure = m_departure.find(group);
    const MixerEffect from = departure == m_departure.end() ? MixerEffect() : departure->second;
    const float t = elapsed / m_transitionTime;
    // Gain moves linearly, the cut-off by equal ratios in equal times: halfway from 16000 Hz to
    // 1000 Hz it is 4000 Hz, not 8500.
    return {Lerp(from.gain, to.gain, t), from.lowPass * std::pow(to.lowPass / from.lowPass, t)};
}

}  // namespace engine
