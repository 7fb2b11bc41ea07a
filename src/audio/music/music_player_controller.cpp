/*
 * Passes a chosen change of track, or a stop, to the shared `MusicPlayer` at start and at
 * destruction, and passes on pauses when asked. The controller looks the player up once, in
 * `OnStart`, so the change at destruction does nothing if the object never started or found no
 * player.
 */
#include "audio/music/music_player_controller.h"

#include "audio/music/music_player.h"

namespace orvex {

DESCRIBE_TYPE(MusicPlayerController) {
    FIELD(m_changeOnStart);
    FIELD(m_changeOnDestroy);
    FIELD(m_fadeOutTime);
}

void MusicPlayerController::OnStart() {
    m_player = MusicPlayer::Instance();
    HandleChange(m_changeOnStart);
}

void MusicPlayerController::HandleChange(MusicPlayerChange change) {
    if (!m_player) return;
    switch (change) {
        case MusicPlayerChange::None: break;
        case MusicPlayerChange::StopPlayback: m_player->StopPlayback(m_fadeOutTime); break;
        case MusicPlayerChange::PlayNextTrack: m_player->PlayNextTrack(); break;
        case MusicPlayerChange::PlayPreviousTrack: m_player->PlayPreviousTrack(); break;
    }
}

DESCRIBE_TYPE(MusicHelper) { OPERATION(SetPauseMusicState); }

void MusicHelper::SetPauseMusicState(bool isPaused) {
    if (const Ref<MusicPlayer> player = MusicPlayer::Instance()) player->PauseMusic(isPaused);
}

}  // namespace orvex
