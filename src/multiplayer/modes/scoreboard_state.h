#pragma once

#include <cstdint>

namespace orvex {

/// Which screen an arena's scoreboards show, as the game mode decides each tick. `SyncedScoreboard::State`.
enum class ScoreboardState : std::int32_t {
    None = 0,
    WaitingForPlayers = 1,
    Countdown = 2,
    Score = 3,
    PlayerDisconnected = 4,
    GameOver = 5,
    GameOverScore = 6,
    ReturnToLobby = 7,
    AbortingPlayersCheating = 8,
};

}  // namespace orvex
