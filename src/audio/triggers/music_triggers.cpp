/*
 * Forwards a trigger's play and stop to the shared music player along with the fade settings, and
 * skips the call when there is no player.
 */
#include "audio/triggers/music_triggers.h"

namespace orvex {

DESCRIBE_TYPE(MusicTrigger) {
    FIELD(m_fadeInTime);
    FIELD(m_fadeOutTime);
    FIELD(m_crossfade);
}

void MusicTrigger::OnEnable() {
    // Must come before the base call, which may play at once on `Enable` and needs the runner for
    // that.
    m_routineRunner = m_player = MusicPlayer::Instance();
    SoundTrigger::OnEnable();
}

DESCRIBE_TYPE(MusicCueTrigger) {
    FIELD(m_music).Required();
    FIELD(m_playBehaviour);
}

void MusicCueTrigger::PlayInternal() {
    if (m_player) m_player->Play(*m_music, m_fadeInTime, m_fadeOutTime, m_crossfade, m_playBehaviour);
}

void MusicCueTrigger::Stop() {
    if (m_player) m_player->StopPlayback(m_fadeOutTime);
}

DESCRIBE_TYPE(MusicPlaylistTrigger) { FIELD(m_playlist).Required(); }

void MusicPlaylistTrigger::PlayInternal() {
    if (m_player) m_player->Play(*m_playlist, m_fadeInTime, m_fadeOutTime, m_crossfade);
}

void MusicPlaylistTrigger::Stop() {
    if (m_player) m_player->StopPlayback(m_playlist->m_fadeOutTime);
}

}  // namespace orvex
