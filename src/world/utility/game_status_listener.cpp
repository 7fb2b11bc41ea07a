/*
 * Filters the game-wide event stream by one rule set and raises scene events for the start
 * countdown and the end, listening only while enabled.
 */
#include "world/utility/game_status_listener.h"

#include "core/events/flow_events.h"
#include "game/levels/level.h"

namespace orvex {

DESCRIBE_TYPE(GameStatusListener) {
    FIELD(m_gameRulesType).Required();
    FIELD(m_gameStartEvent);
    FIELD(m_gameEndEvent);
}

void GameStatusListener::OnEnable() { GameEvent::OnEventTriggered->Subscribe(this, &GameStatusListener::OnGameEvent); }

void GameStatusListener::OnDisable() {
    GameEvent::OnEventTriggered->Unsubscribe(this, &GameStatusListener::OnGameEvent);
}

void GameStatusListener::OnGameEvent(const GameEvent& event) {
    if (const auto* countdown = Cast<GameEventGameCountdownStarted>(&event)) {
        // A countdown names its rules through its level, which may be null; such a countdown is
        // ignored.
        if (countdown->Level && countdown->Level->m_gameRules == m_gameRulesType) m_gameStartEvent.Raise();
    } else if (Cast<GameEventGameOver>(&event) && event.GameRules == m_gameRulesType) {
        m_gameEndEvent.Raise();
    }
}

}  // namespace orvex
