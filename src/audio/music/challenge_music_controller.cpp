/*
 * Translates game events into layer changes on the shared MusicPlayer. The countdown starts the
 * playlist on the playing layer, the game start arms a countdown to the next layer up, and the
 * game's end moves to a resting or chosen track and arms the return to the calm layer. OnFrame
 * runs both countdowns and, outside a game, the idle time after which the playlist is stopped.
 * Levels that override the music skip most of these steps.
 */
#include "audio/music/challenge_music_controller.h"

#include "audio/music/level_music.h"
#include "audio/music/music_player.h"
#include "core/events/flow_events.h"

namespace orvex {
namespace {

constexpr float kStopTime = 1;
constexpr float kRestAfterLevelMusic = 2;

void PlayTrack(int layer) {
    if (const Ref<MusicPlayer> player = MusicPlayer::Instance()) player->PlayTrack(layer);
}

void Restart(const MusicPlaylist& playlist, int layer) {
    const Ref<MusicPlayer> player = MusicPlayer::Instance();
    if (!player) return;
    player->StopPlayback(kStopTime);
    player->Play(playlist, playlist.m_fadeInTime, playlist.m_fadeOutTime, playlist.m_crossfade);
    // Play has already begun a track of the playlist's choosing; a layer of 0 or more replaces it,
    // and a negative one keeps it.
    if (layer >= 0) player->PlayTrack(layer);
}

/// True in the frame in which a running countdown ends.
bool RunsOut(float& countdown) { return countdown > 0 && (countdown -= Time::Delta()) <= 0; }

}  // namespace

DESCRIBE_TYPE(ChallengeMusicController) {
    FIELD(m_playlist).Required();
    FIELD(m_useSpecificGameOverPlaylist);
    FIELD(m_gameOverPlaylist);
    FIELD(m_useSpecificGameOverTrackIndex);
    FIELD(m_gameOverTrackIndex);
    FIELD(m_fadeTime);
    FIELD(m_maxIntensityTimeGap);
    FIELD(m_minIntensityCooldownTime);
    FIELD(m_inactiveTimeBeforeDisablingMusic);
}

void ChallengeMusicController::OnEnable() {
    m_musicEnabled = true;
    GameEvent::AddEventTypeCallback<GameEventGameCountdownStarted>(this, &Self::OnCountDownStarted);
    GameEvent::AddEventTypeCallback<GameEventGameStart>(this, &Self::OnGameStart);
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &Self::PauseMusic);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void ChallengeMusicController::OnDisable() {
    m_musicEnabled = false;
    StopOwnMusic();
    GameEvent::RemoveEventTypeCallback<GameEventGameCountdownStarted>(this, &Self::OnCountDownStarted);
    GameEvent::RemoveEventTypeCallback<GameEventGameStart>(this, &Self::OnGameStart);
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &Self::PauseMusic);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void ChallengeMusicController::OnFrame() {
    // A pause freezes both countdowns and the idle time, so the top layer stays in step with the
    // time played.
    if (m_isPaused) return;
    // From the playing layer this goes from 2 to 3. A countdown at 0 or below is off, so each one
    // fires once per arming.
    if (RunsOut(m_maxIntensityCountdown)) PlayTrack(++m_currentLayer);
    // With the music switched off the countdown still runs out, but must not start a track again.
    if (RunsOut(m_minIntensityCountdown) && m_musicEnabled) PlayTrack(m_currentLayer = kCalmLayer);
    if (!m_inGame) UpdateInactivity();
}

void ChallengeMusicController::UpdateInactivity() {
    if (m_timeSpentInactive < m_inactiveTimeBeforeDisablingMusic) {
        m_timeSpentInactive += Time::Delta();
    } else if (StopOwnMusic()) {
        m_musicEnabled = false;
        m_timeSpentInactive = 0;
    }
}

bool ChallengeMusicController::StopOwnMusic() {
    const Ref<MusicPlayer> player = MusicPlayer::Instance();
    // The player is shared, so music that something else has put on is left to play.
    if (!player || !player->IsPlayingSameTracks(*m_playlist)) return false;
    player->StopPlayback(m_fadeTime);
    return true;
}

void ChallengeMusicController::OnCountDownStarted(const GameEventGameCountdownStarted& event) {
    m_inGame = m_musicEnabled = true;
    // The last game may have ended moments ago; its pending return to the calm layer would
    // otherwise cut into this one.
    m_minIntensityCountdown = kOff;
    const Ref<MusicPlayer> player = MusicPlayer::Instance();
    if (!player) return;
    if (LevelMusic::IsOverridden(event.Level)) return player->StopPlayback(kStopTime);

    m_currentLayer = kPlayingLayer;
    player->Play(*m_playlist, m_playlist->m_fadeInTime, m_playlist->m_fadeOutTime, false);
    player->PlayTrack(m_currentLayer);
}

void ChallengeMusicController::OnGameStart(const GameEventGameStart& event) {
    if (LevelMusic::IsOverridden(event.Level)) return;
    const std::optional<float> limit = LevelMusic::FullTimeBonusLimit(event.Level);
    // With a bonus limit of 60 seconds and a gap of 3, the next layer starts after 57 seconds of
    // play. A limit no greater than the gap gives 0 or less, which leaves the countdown off.
    m_maxIntensityCountdown = limit ? *limit - m_maxIntensityTimeGap : kOff;
}

void ChallengeMusicController::PauseMusic(const GameEventGamePaused& event) {
    if (LevelMusic::IsOverridden(LevelMusic::CurrentLevel())) return;
    m_isPaused = event.m_isPaused;
    if (m_isPaused) {
        // The pause plays the resting layer without touching m_currentLayer, so that the resumed
        // game finds its own layer again.
        m_layerToResume = m_currentLayer;
        PlayTrack(kRestingLayer);
    } else {
        // A resume with no recorded pause falls back to the playing layer.
        PlayTrack(m_layerToResume == kNoLayer ? kPlayingLayer : m_layerToResume);
        m_layerToResume = kNoLayer;
    }
}

void ChallengeMusicController::OnGameOver(const GameEventGameOver& event) {
    m_inGame = false;
    m_timeSpentInactive = 0;
    // A game that ends early must not still step up to the top layer.
    m_maxIntensityCountdown = kOff;
    m_minIntensityCountdown = m_minIntensityCooldownTime;

    if (LevelMusic::IsOverridden(event.Level)) {
        // The default playlist was not running during such a level, so it has to be started, not
        // just switched to a layer. An aborted game gets it at once, a finished one after a rest
        // of two seconds.
        if (event.m_abortedGame) return Restart(*m_playlist, kRestingLayer);
        StartRoutine(PlayPlaylistAfterDelay(kRestAfterLevelMusic, m_playlist, kRestingLayer));
        return;
    }
    const int layer = m_useSpecificGameOverTrackIndex ? m_gameOverTrackIndex : kRestingLayer;
    if (m_useSpecificGameOverPlaylist) return Restart(*m_gameOverPlaylist, layer);
    PlayTrack(layer);
}

// The parameters are taken by value because the routine outlives the call that starts it.
Routine ChallengeMusicController::PlayPlaylistAfterDelay(float delay, Ref<MusicPlaylist> playlist, int track) {
    co_await Seconds(delay);
    Restart(*playlist, track);
}

}  // namespace orvex
