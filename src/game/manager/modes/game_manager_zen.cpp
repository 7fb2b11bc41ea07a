/*
 * Adds time to the round when a fruit of one configured kind is cut, and counts the fruit that
 * reach the ground between the start and the game over, which reports the count in an event.
 */
#include "game/manager/modes/game_manager_zen.h"

#include "core/events/flow_events.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {

DESCRIBE_TYPE(GameManagerZen) { FIELD(m_configTimePeach); }

void GameManagerZen::StartGameInternal() {
    GameManagerVR1::StartGameInternal();
    m_fruitGrounded = 0;
    Fruit::OnFruitGrounded->Subscribe(this, &GameManagerZen::OnFruitGrounded);
}

void GameManagerZen::OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                                   const FruitSlicedEvent& sliced) {
    if (sliced.m_fruitConfig == m_configTimePeach) m_gameTimeRemaining += kTimePeachSeconds;
    GameManagerVR1::OnFruitSliced(fruit, leftHalf, rightHalf, sliced);
}

void GameManagerZen::GameOver(GameOverReason reason) {
    Fruit::OnFruitGrounded->Unsubscribe(this, &GameManagerZen::OnFruitGrounded);
    GameEventGameOverZen event;
    event.GameRules = CurrentRules();
    // The exchange also zeroes the count, so it can't be carried over into a later report.
    event.m_fruitDropped = std::exchange(m_fruitGrounded, 0);
    event.Trigger();
    GameManagerVR1::GameOver(reason);
}

}  // namespace orvex
