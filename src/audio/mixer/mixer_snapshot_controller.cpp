/*
 * Maps the game's start, pause and end to snapshot holds while the component is enabled. It uses
 * two owners: the current game holds the running snapshot and this component holds the pause
 * snapshot. The pause therefore lies on top of the running mix, and releasing it brings that mix
 * back.
 */
#include "audio/mixer/mixer_snapshot_controller.h"

#include "audio/mixer/audio_mixer_manager.h"
#include "audio/music/level_music.h"
#include "core/events/flow_events.h"

namespace orvex {

DESCRIBE_TYPE(MixerSnapshotController) {
    FIELD(m_onGameStartedMixerSnapshot);
    FIELD(m_mixerTransitionToEnableTime);
    FIELD(m_onGamePausedMixerSnapshot);
    FIELD(m_mixerTransitionToPauseTime);
    FIELD(m_mixerTransitionFromPauseTime);
    FIELD(m_mixerTransitionToDisableTime);
}

void MixerSnapshotController::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventGameStart>(this, &Self::OnGameStart);
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &Self::PauseMusic);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void MixerSnapshotController::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventGameStart>(this, &Self::OnGameStart);
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &Self::PauseMusic);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void MixerSnapshotController::OnGameStart() {
    if (!m_onGameStartedMixerSnapshot) return;
    // Owned by the game, not by this component: SetMixerSnapshot first releases the owner's
    // earlier hold, so a shared owner would lose the running snapshot at the first pause.
    AudioMixerManager::SetMixerSnapshot(m_onGameStartedMixerSnapshot, LevelMusic::CurrentGame(),
                                        m_mixerTransitionToEnableTime);
}

void MixerSnapshotController::PauseMusic(const GameEventGamePaused& event) {
    // A level with its own music keeps its mix through pause and resume.
    if (LevelMusic::IsOverridden(LevelMusic::CurrentLevel())) return;
    if (!event.m_isPaused) {
        AudioMixerManager::ReleaseSnapshot(this, m_mixerTransitionFromPauseTime);
    } else if (m_onGamePausedMixerSnapshot) {
        AudioMixerManager::SetMixerSnapshot(m_onGamePausedMixerSnapshot, this, m_mixerTransitionToPauseTime);
    }
}

void MixerSnapshotController::OnGameOver() {
    AudioMixerManager::ReleaseSnapshot(LevelMusic::CurrentGame(), m_mixerTransitionToDisableTime);
    // The pause hold goes too, as a game can end while it is paused.
    AudioMixerManager::ReleaseSnapshot(this, m_mixerTransitionToDisableTime);
}

}  // namespace orvex
