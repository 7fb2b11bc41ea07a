#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/output/voice.h"
#include "engine/content/asset.h"

namespace engine {

class AudioMixer;

/// At this level and below, nothing is heard.
inline constexpr float kSilentDecibels = -80;

float DecibelsToGain(float decibels);

/// What the mixer does to a signal.
struct MixerEffect {
    float gain = 1;
    float lowPass = kOpenLowPass;  ///< Hz.
};

/// A bus of the mixer. Its level is that of its parameter plus that of the current snapshot, and it feeds its parent.
class AudioMixerGroup : public Asset {
    DECLARE_TYPE(AudioMixerGroup, Asset);

public:
    /// Of the whole way from this group to the output.
    MixerEffect Effect();
    void Check(Faults& faults) const override;

    Ref<AudioMixer> m_mixer;
    Ref<AudioMixerGroup> m_parent;
    std::string m_volumeParameter;  ///< Optional.
};

/// One balance of the mixer's groups. Those it leaves out are at 0 dB and unfiltered.
class AudioMixerSnapshot : public Asset {
    DECLARE_TYPE(AudioMixerSnapshot, Asset);

public:
    struct Setting {
        DECLARE_RECORD(Setting);

        Ref<AudioMixerGroup> m_group;
        float m_volume = 0;              ///< dB.
        float m_lowPass = kOpenLowPass;  ///< Hz.
    };

    /// Moves the mixer here from wherever it is, over seconds of the audio clock.
    void TransitionTo(float seconds);

    Ref<AudioMixer> m_mixer;
    std::vector<Setting> m_settings;
};

/// The exposed decibel parameters of a tree of groups, and the snapshot that it is at or moving to.
class AudioMixer : public Asset {
    DECLARE_TYPE(AudioMixer, Asset);

public:
    /// False when there is no such parameter.
    bool SetFloat(std::string_view name, float decibels);
    std::optional<float> GetFloat(std::string_view name) const;

    /// The snapshot last asked for, which it may still be moving to.
    const Ref<AudioMixerSnapshot>& Snapshot() const { return m_snapshot; }
    void TransitionTo(AudioMixerSnapshot& snapshot, float seconds);
    /// What the snapshots do to that one group now.
    MixerEffect SnapshotEffect(const Ref<AudioMixerGroup>& group) const;

private:
    std::map<std::string, float, std::less<>> m_parameters;
    Ref<AudioMixerSnapshot> m_snapshot;

    std::map<Ref<AudioMixerGroup>, MixerEffect> m_departure;  ///< Where the transition began.
    double m_transitionStart = 0;
    float m_transitionTime = 0;
};

}  // namespace engine
