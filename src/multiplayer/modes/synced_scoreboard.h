#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/modes/scoreboard_state.h"

namespace engine {
class AuthoredTween;
class Image;
class SpriteRenderer;
class TextGraphic;
}  // namespace engine

namespace orvex {

/// A board of the arena that follows its game mode on every peer: the screen of the mode's state, its countdowns, and
/// one row per slot with the player's name in the faction's colours, the score, a progress bar and a mark on the
/// player who is active. Not networked: the mode calls `UpdateState` every network tick.
class SyncedScoreboard : public Component {
    DECLARE_TYPE(SyncedScoreboard, Component);

public:
    using State = ScoreboardState;

    /// One row of the board.
    struct PlayerScore {
        DECLARE_RECORD(PlayerScore);
        Ref<engine::SpriteRenderer> m_faction;  ///< The faction's emblem.
        Ref<engine::TextGraphic> m_title;       ///< The player's name.
        Ref<engine::TextGraphic> m_score;
        Ref<engine::Image> m_progressBar;  ///< Filled.
        Ref<Object> m_activePlayer;        ///< Shown on the active player's row.
    };

    void UpdateState(State state);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetState(State state);
    void ApplyScoresWithSetup(std::vector<PlayerScore>& rows);
    void FillFromFinalScore(std::vector<PlayerScore>& rows);
    void SetupRow(PlayerScore& row, const NetworkedGameMode::PlayerData& data,
                  const NetworkedGameMode::PlayerNetworkStruct& slot);
    void ApplyScore(PlayerScore& row, const NetworkedGameMode::PlayerNetworkStruct& slot);
    void ShowCountdown(const Ref<engine::TextGraphic>& text);

    Ref<NetworkedGameMode> m_gameMode;
    Ref<Faction> m_factionFilter;  ///< When set, only that faction's slots.

    Ref<Object> m_idleHolder;  ///< Optional: shown while no game runs, as the board starts.
    Ref<Object> m_waitingHolder;
    Ref<Object> m_countdownHolder;
    Ref<Object> m_scoreHolder;
    Ref<Object> m_playerDisconnected;
    Ref<Object> m_gameOverHolder;
    Ref<Object> m_gameOverScoreHolder;
    Ref<Object> m_gameAbortedCheatingHolder;
    Ref<Object> m_returnLobbyHolder;

    Ref<engine::TextGraphic> m_countdownText;
    Ref<engine::TextGraphic> m_playerDisconnectedCountdown;
    Ref<engine::TextGraphic> m_gameAbortedCheatingCountdownText;
    Ref<engine::TextGraphic> m_returnLobbyCountdownText;

    std::vector<PlayerScore> m_scores;          ///< The play screen's rows.
    std::vector<PlayerScore> m_gameOverScores;  ///< The final screen's rows.

    std::vector<Ref<engine::AuthoredTween>> m_animations;
    std::string m_openAnimationId = "ArenaScoreboardSlider_Open";
    std::string m_closeAnimationId = "ArenaScoreboardSlider_Close";

    State m_lastState = State::None;
};

}  // namespace orvex
