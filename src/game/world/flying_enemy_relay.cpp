/*
 * Turns game events into calls on the manager: a new sequence disables it, the start of play
 * enables it, and during play each frame passes on a changed score. The manager resets itself when
 * enabled, so Dismiss has to come before the next start.
 */
#include "game/world/flying_enemy_relay.h"

#include "core/events/flow_events.h"
#include "game/manager/game_manager.h"
#include "game/waves/wave_manager.h"
#include "game/world/flying_enemy_manager.h"

namespace orvex {

DESCRIBE_TYPE(FlyingEnemyRelay) { FIELD(m_manager).Required(); }

void FlyingEnemyRelay::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventGameSequenceStarted>(this, &Self::Dismiss);
    GameEvent::AddEventTypeCallback<GameEventGameStart>(this, &Self::OnGameStart);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void FlyingEnemyRelay::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventGameSequenceStarted>(this, &Self::Dismiss);
    GameEvent::RemoveEventTypeCallback<GameEventGameStart>(this, &Self::OnGameStart);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
    Dismiss();
}

void FlyingEnemyRelay::OnGameStart() {
    m_isInPlay = true;
    m_manager->SetEnabled(true);
}

// Once the waves are finished, Shoot is called every frame, which keeps setting the time since the
// last shot to zero, so CanShoot stays false.
void FlyingEnemyRelay::OnFrame() {
    if (!m_isInPlay) return;
    // A game whose time is up waits for the air to clear.
    if (WaveManager::Instance && WaveManager::Instance->CurrentState() == WaveManager::State::Finished)
        return m_manager->Shoot();
    const int score = GameManager::CurrentGame->CurrentScore();
    if (score != m_manager->Score()) m_manager->OnScoreChanged(score);
}

void FlyingEnemyRelay::OnGameOver() {
    // The flag lets this work once, and only for a game that began. The manager stays enabled, so
    // its enemies remain.
    if (std::exchange(m_isInPlay, false)) m_manager->OnGameover();
}

void FlyingEnemyRelay::Dismiss() {
    m_isInPlay = false;
    if (m_manager) m_manager->SetEnabled(false);
}

}  // namespace orvex
