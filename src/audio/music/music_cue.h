#pragma once

#include <vector>

#include "audio/sounds/sound_clip.h"

namespace orvex {

/// A track for the `MusicPlayer`, which alone reads the fields below. Played as a sound it is a plain clip.
class MusicCue : public SoundClip {
    DECLARE_TYPE(MusicCue, SoundClip);

public:
    /// The sample at which the next play starts.
    int PickStartPoint() const;

    float m_volume = 1;
    Ref<AudioMixerGroup> m_audioMixerGroup;
    int m_firstPlaySampleCountStartPoint = 0;
    std::vector<int> m_possibleSampleCountStartPoints;  ///< For later plays.

    int PlayCount = 0;
};

}  // namespace orvex
