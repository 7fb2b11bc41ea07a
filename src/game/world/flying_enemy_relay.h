#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class FlyingEnemyManager;

/// Ties the flying enemies to the current game. Fresh ones set off when play begins, they hear of its score, hold
/// their fire once its waves have stopped, and retire at its end. They stay on until the next game.
class FlyingEnemyRelay : public Component {
    DECLARE_TYPE(FlyingEnemyRelay, Component);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnGameStart();
    void OnGameOver();
    void Dismiss();

    Ref<FlyingEnemyManager> m_manager;  ///< Authored disabled.
    bool m_isInPlay = false;
};

}  // namespace orvex
