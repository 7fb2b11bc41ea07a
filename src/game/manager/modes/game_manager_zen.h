/*
 * Hooks into the start, the cut and the end of the base game to count grounded fruit and lengthen
 * the clock.
 */
#pragma once

#include "game/manager/modes/game_manager_vr1.h"

namespace orvex {

class FruitConfig;

/// A timed game without lives, which time peaches lengthen.
class GameManagerZen : public GameManagerVR1 {
    DECLARE_TYPE(GameManagerZen, GameManagerVR1);

    void StartGameInternal() override;
    void OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                       const FruitSlicedEvent& sliced) override;
    void GameOver(GameOverReason reason) override;
    void OnFruitGrounded() { ++m_fruitGrounded; }

    Ref<FruitConfig> m_configTimePeach;
    // Back to zero at each start and again once reported.
    int m_fruitGrounded = 0;
};

}  // namespace orvex
