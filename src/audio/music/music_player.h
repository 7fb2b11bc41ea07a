#pragma once

#include "audio/music/music_playlist.h"

namespace orvex {

/// Plays all the music, on two sources that take turns: the new track fades in on one as the old fades out on the
/// other. Fades are in scaled seconds. The operations that change the track give false when there is none to change to.
class MusicPlayer : public Component {
    DECLARE_TYPE(MusicPlayer, Component);

public:
    enum class PlayBehaviour { AddToPlaylistStart, AddToPlaylistEnd, ReplacePlaylist };

    /// Found in the loaded scenes on first use; empty when they have none.
    static Ref<MusicPlayer> Instance();

    /// Puts the cue into the playlist and moves to the next track, unless the cue's clip is playing already.
    bool Play(MusicCue& cue, float fadeInTime, float fadeOutTime, bool crossfade, PlayBehaviour behaviour);
    /// Takes over the playlist's tracks and settings. The arguments govern only the change to its first track.
    bool Play(const MusicPlaylist& playlist, float fadeInTime, float fadeOutTime, bool crossfade);
    /// `index` is a position of the play order.
    bool PlayTrack(int index);
    bool PlayNextTrack() { return PlayTrack(m_playlist.CurrentTrackIndex + 1); }
    /// At the first position this asks for the next track by the loop type.
    bool PlayPreviousTrack() { return PlayTrack(m_playlist.CurrentTrackIndex - 1); }

    void StopPlayback(float fadeOutTime);
    void PauseMusic(bool paused);
    void SetMusicEnabled(bool enabled);
    void SetCurrentPlaybackTime(float time);

    bool IsPlaying() const { return m_source && m_source->IsPlaying(); }
    /// Empty until the first track.
    const Ref<AudioSource>& CurrentMusicSource() const { return m_source; }
    bool IsPlayingSameTracks(const MusicPlaylist& playlist) const { return m_playlist.ContainsSameTracks(playlist); }
    bool IsCurrentlyPlayingClip(const Ref<AudioClip>& clip) const { return m_source && m_source->Clip() == clip; }

private:
    struct Fades {
        float inTime = 0;
        float outTime = 0;
        bool crossfade = false;
    };

    void OnCreate() override;

    Fades PlaylistFades() const { return {m_playlist.m_fadeInTime, m_playlist.m_fadeOutTime, m_playlist.m_crossfade}; }
    void SetPlaylistFades(Fades fades);
    void ReplacePlaylistWith(MusicCue& cue, Fades fades);
    void Rewind();

    AudioSource& CreateAudioSource();
    bool ChangeTrack(int index, bool isNewPlaylist, Fades fades);
    bool SetupNextTrack(int index, bool isNewPlaylist);
    void StartCrossfade(Fades fades);
    void StopFading();
    Routine Crossfade(Fades fades);
    Routine EndSongCrossFade(float delay, Fades fades);

    static inline PerRun<Ref<MusicPlayer>> s_instance;

    MusicPlaylist m_playlist;
    Ref<AudioSource> m_source;
    Ref<AudioSource> m_fadingOutSource;
    RoutineHandle m_crossfadeRoutine;
    RoutineHandle m_fadeInRoutine;
    RoutineHandle m_fadeOutRoutine;
    RoutineHandle m_endTrackRoutine;
    RoutineHandle m_stopRoutine;  ///< The current source's fade after `StopPlayback`.
    bool m_isMusicEnabled = true;
};

}  // namespace orvex
