#pragma once

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace orvex {

class MusicCue;
class SoundClip;

/// The tempo and the length of one track.
class TrackInfoConfig : public Asset {
    DECLARE_TYPE(TrackInfoConfig, Asset);

public:
    /// A minute when it has no music.
    float TrackLengthSeconds() const;
    float BeatsPerSecond() const { return m_beatsPerMinute / 60; }
    int BeatsInTrack() const { return RoundToInt(BeatsPerSecond() * TrackLengthSeconds()); }
    int RoundedTrackLength() const { return RoundToInt(TrackLengthSeconds()); }

private:
    float m_beatsPerMinute = 0;
    Ref<SoundClip> m_musicTrack;
};

/// Plays a rhythm level's music, and keeps its time on the audio clock, less pauses.
class RhythmTrackPlayer : public Component {
    DECLARE_TYPE(RhythmTrackPlayer, Component);

public:
    void StartTrack();
    void Stop();
    void OnPaused(bool isPaused);

    /// Seconds into the music.
    double CurrentTrackTime() const { return m_lastDSPTime + m_trackStartTime - m_startDSPTime - m_timeSpentPaused; }
    bool IsTrackFinished() const { return CurrentTrackTime() >= m_trackEndTime; }
    float GetRoundedTrackTimeWithBuffer() const;

    /// In every frame from the end time on, until it is stopped.
    Event<> OnTrackFinished;
    bool IsPaused = false;
    bool IsTrackPlaying = false;

    Ref<TrackInfoConfig> m_trackInfoConfig;
    float m_trackStartTime = 0;  ///< Where in the music it begins. Code may set it, after its creation.

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<MusicCue> m_musicCue;
    float m_trackEndTime = 0;
    float m_endTrackTimeBuffer = 0;

    double m_startDSPTime = 0;
    double m_lastDSPTime = 0;
    double m_lastClockReading = 0;
    double m_pauseStartDspTime = 0;
    double m_timeSpentPaused = 0;
};

}  // namespace orvex
