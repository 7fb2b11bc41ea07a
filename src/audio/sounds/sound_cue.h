#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "audio/sounds/sound.h"

namespace orvex {

/// Picks among its elements, which are clips or further cues, and gives them its settings. The repeat time, the
/// sequence, the history and the instance limit are shared by everyone who plays it.
class SoundCue : public ISound {
    DECLARE_TYPE(SoundCue, ISound);

public:
    enum class PlaybackType { Random, Sequential, SequentialRepeatLast, PlayAll };
    /// `Continuous` has an effect only together with `PlayAll`.
    enum class PlaybackMode { Step, Continuous };

    struct SoundCueElement {
        DECLARE_RECORD(SoundCueElement);

        Ref<ISound> m_sound;
        int m_weighting = 1;
        float m_chanceToPlay = 1;
        bool m_ignoreParentProperties = false;
        RangedFloat m_delay{0, 0};  ///< Seconds before it starts, and between continuous plays.
    };

    SoundHandle Play(const Ref<IAudioSourceProvider>& provider, Vec3 position) override;
    void Load() override;
    void Unload() override;
    void PlayInternal(const Ref<IAudioSourceProvider>& provider, Vec3 position, SoundHandle& parentContext,
                      const SoundProperties* parentProperties, float delay) override;
    bool IsLoopOrContinuous() const override;
    bool PlaysIn3DSpace() const override { return m_soundProperties.m_spatialBlend > 0; }
    void Check(Faults& faults) const override;

    void ResetState() { LastPlayTime = kNever; }

    SoundProperties m_soundProperties;
    PlaybackType m_playbackType = PlaybackType::Random;
    int m_randomHistoryLength = 0;   ///< How many recent picks are avoided.
    float m_sequenceResetDelay = 0;  ///< Real seconds of rest after which a sequence starts over; 0 is never.
    PlaybackMode m_playbackMode = PlaybackMode::Step;
    std::vector<SoundCueElement> m_elements;

    float LastPlayTime = kNever;  ///< On the unscaled clock.

private:
    static constexpr float kNever = std::numeric_limits<float>::lowest();

    /// One play of the cue, as its elements see it.
    struct Playback {
        SoundHandle context;
        Vec3 position;
        std::optional<SoundProperties> properties;
        float delay = 0;

        const SoundProperties* Properties() const { return properties ? &*properties : nullptr; }
    };

    bool MakeRoomForInstance();
    SoundProperties CreateAggregateSoundProperties(const SoundProperties* parentProperties) const;
    void PlayElements(const Playback& playback);
    void PlayElement(const SoundCueElement& element, Playback playback) const;
    static Routine ContinuousRetrigger(SoundCueElement element, Playback playback);

    void PlayAllElements(const Playback& playback) const;
    void PlayNextElement(const Playback& playback, bool repeatLast);
    void PlayRandomElement(const Playback& playback);
    void CheckRandomSoundHistoryBuffers();
    void GatherRandomPicks();

    int m_lastPlayedIndex = -1;
    std::vector<int> m_randomPicks;
    std::vector<int> m_randomHistory;  ///< A ring; -1 is an empty slot.
    std::size_t m_randomHistoryCursor = 0;
    std::vector<SoundHandle> m_playingInstances;  ///< Oldest first. Kept only under an instance limit.
};

}  // namespace orvex
