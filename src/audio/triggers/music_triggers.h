#pragma once

#include "audio/music/music_player.h"
#include "audio/triggers/sound_trigger.h"

namespace orvex {

/// A trigger that hands music to the `MusicPlayer`. Without a player it does nothing.
class MusicTrigger : public SoundTrigger {
    DECLARE_TYPE(MusicTrigger, SoundTrigger);

protected:
    void OnEnable() override;

    float m_fadeInTime = 0;
    float m_fadeOutTime = 0;  ///< Of the music that was playing.
    bool m_crossfade = false;

    Ref<MusicPlayer> m_player;
};

/// Plays one track.
class MusicCueTrigger : public MusicTrigger {
    DECLARE_TYPE(MusicCueTrigger, MusicTrigger);

public:
    void Stop() override;

private:
    void PlayInternal() override;

    Ref<MusicCue> m_music;
    MusicPlayer::PlayBehaviour m_playBehaviour = MusicPlayer::PlayBehaviour::ReplacePlaylist;
};

/// Plays a playlist.
class MusicPlaylistTrigger : public MusicTrigger {
    DECLARE_TYPE(MusicPlaylistTrigger, MusicTrigger);

public:
    /// Fades over the playlist's time, not the trigger's.
    void Stop() override;

private:
    void PlayInternal() override;

    Ref<MusicPlaylist> m_playlist;
};

}  // namespace orvex
