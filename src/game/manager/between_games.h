#pragma once

#include "game/manager/game_manager.h"

namespace orvex {

/// Whether no game is current, or the current one has not started or is over, results included.
inline bool IsBetweenGames() {
    if (!GameManager::CurrentGame) return true;
    const GameManager::GameState state = GameManager::CurrentGame->CurrentState();
    return state == GameManager::GameState::NotStarted || state == GameManager::GameState::GameOver;
}

}  // namespace orvex
