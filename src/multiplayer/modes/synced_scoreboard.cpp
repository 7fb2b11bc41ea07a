/*
 * Mirrors a game mode's state on one board. UpdateState switches the holders and starts the tweens
 * when the state differs from the last one shown, then refreshes the countdown or the rows that
 * the state displays. Rows are filled from the mode's players and slots, SetupRow before
 * ApplyScore, because a score is written only to a text that the setup left active. The board
 * stays in the mode's Scoreboards list from OnCreate to OnDestroy.
 */
#include "multiplayer/modes/synced_scoreboard.h"

#include <algorithm>
#include <cmath>

#include "core/config/team_looks.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/reflection/describe.h"
#include "engine/render/components/sprite_renderer.h"
#include "engine/text/text_graphic.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/players/network_player.h"

namespace orvex {

DESCRIBE_TYPE(SyncedScoreboard::PlayerScore) {
    FIELD(m_faction);
    FIELD(m_title);
    FIELD(m_score);
    FIELD(m_progressBar);
    FIELD(m_activePlayer);
}

DESCRIBE_TYPE(SyncedScoreboard) {
    FIELD(m_gameMode).Required();
    FIELD(m_factionFilter);
    FIELD(m_idleHolder);
    FIELD(m_waitingHolder);
    FIELD(m_countdownHolder);
    FIELD(m_scoreHolder);
    FIELD(m_playerDisconnected);
    FIELD(m_gameOverHolder);
    FIELD(m_gameOverScoreHolder);
    FIELD(m_gameAbortedCheatingHolder);
    FIELD(m_returnLobbyHolder);
    FIELD(m_countdownText);
    FIELD(m_playerDisconnectedCountdown);
    FIELD(m_gameAbortedCheatingCountdownText);
    FIELD(m_returnLobbyCountdownText);
    FIELD(m_scores);
    FIELD(m_gameOverScores);
    FIELD(m_animations);
    FIELD(m_openAnimationId);
    FIELD(m_closeAnimationId);
}

void SyncedScoreboard::OnCreate() {
    if (m_gameMode) m_gameMode->Scoreboards().push_back(this);
}

void SyncedScoreboard::OnDestroy() {
    if (m_gameMode) std::erase(m_gameMode->Scoreboards(), Ref<SyncedScoreboard>(this));
}

void SyncedScoreboard::UpdateState(State state) {
    // m_lastState starts as None, so a first call with None does nothing here: the holders keep
    // the activity they had and the close animation is not played.
    if (state != m_lastState) {
        SetState(state);
        m_lastState = state;
    }
    // Runs on each call, since countdowns and scores change while the state stays the same.
    // GameOverScore is absent here: its rows are filled once, on entering the state.
    switch (state) {
        case State::Countdown: ShowCountdown(m_countdownText); break;
        case State::Score: ApplyScoresWithSetup(m_scores); break;
        case State::PlayerDisconnected: ShowCountdown(m_playerDisconnectedCountdown); break;
        case State::ReturnToLobby: ShowCountdown(m_returnLobbyCountdownText); break;
        case State::AbortingPlayersCheating: ShowCountdown(m_gameAbortedCheatingCountdownText); break;
        default: break;
    }
}

void SyncedScoreboard::ShowCountdown(const Ref<engine::TextGraphic>& text) {
    if (text && m_gameMode) text->SetText(std::to_string(m_gameMode->Countdown()));
}

void SyncedScoreboard::SetState(State state) {
    // A state without a holder of its own hides all the others. An object set for two states ends
    // as the later call below leaves it.
    const auto show = [&](const Ref<Object>& holder, State own) {
        if (holder) holder->SetActive(state == own);
    };
    show(m_idleHolder, State::None);
    show(m_waitingHolder, State::WaitingForPlayers);
    show(m_countdownHolder, State::Countdown);
    show(m_scoreHolder, State::Score);
    show(m_playerDisconnected, State::PlayerDisconnected);
    show(m_gameOverHolder, State::GameOver);
    show(m_gameOverScoreHolder, State::GameOverScore);
    show(m_gameAbortedCheatingHolder, State::AbortingPlayersCheating);
    show(m_returnLobbyHolder, State::ReturnToLobby);
    const auto play = [&](const std::string& id) {
        for (const Ref<engine::AuthoredTween>& animation : m_animations) {
            if (animation) animation->RestartById(id);
        }
    };
    switch (state) {
        case State::None: play(m_closeAnimationId); break;
        case State::Countdown: play(m_openAnimationId); break;
        case State::Score: ApplyScoresWithSetup(m_scores); break;
        case State::GameOverScore:
            // A filtered board lists its faction's slots in slot order; without a filter the rows
            // follow the order of the mode's final ranking.
            m_factionFilter ? ApplyScoresWithSetup(m_gameOverScores) : FillFromFinalScore(m_gameOverScores);
            break;
        default: break;
    }
}

// Index i names the same seat in Players and in SlotAt, while row advances only past a slot that
// the filter accepts. With slots of factions A, B, A and a filter of A, slots 0 and 2 fill rows 0
// and 1. Rows after the last match keep what they showed.
void SyncedScoreboard::ApplyScoresWithSetup(std::vector<PlayerScore>& rows) {
    if (!m_gameMode || !m_gameMode->IsSpawned()) return;
    std::size_t row = 0;
    const std::vector<NetworkedGameMode::PlayerData>& players = m_gameMode->Players();
    const int count = std::min(static_cast<int>(players.size()), NetworkedGameMode::kSlotCount);
    for (int i = 0; i < count && row < rows.size(); ++i) {
        const NetworkedGameMode::PlayerData& data = players[static_cast<std::size_t>(i)];
        if (m_factionFilter && data.m_faction != m_factionFilter) continue;
        const NetworkedGameMode::PlayerNetworkStruct slot = m_gameMode->SlotAt(i);
        SetupRow(rows[row], data, slot);
        ApplyScore(rows[row], slot);
        ++row;
    }
}

void SyncedScoreboard::FillFromFinalScore(std::vector<PlayerScore>& rows) {
    if (!m_gameMode || !m_gameMode->IsSpawned()) return;
    const std::vector<NetworkedGameMode::FinalScore> ranking = m_gameMode->GetFinalScore();
    for (std::size_t i = 0; i < rows.size() && i < ranking.size(); ++i) {
        // An entry without player data leaves its row as it was; later entries do not move up, so
        // row i still stands for ranking entry i.
        if (!ranking[i].m_playerData) continue;
        SetupRow(rows[i], *ranking[i].m_playerData, ranking[i].m_player);
        ApplyScore(rows[i], ranking[i].m_player);
    }
}

void SyncedScoreboard::SetupRow(PlayerScore& row, const NetworkedGameMode::PlayerData& data,
                                const NetworkedGameMode::PlayerNetworkStruct& slot) {
    const bool hasPlayer = slot.m_playerRef.IsRealPlayer();
    const Ref<Faction> faction = data.m_faction;
    if (row.m_title) {
        row.m_title->Owner().SetActive(hasPlayer);
        const NetworkPlayer* player = hasPlayer ? m_gameMode->FindNetworkPlayer(slot.m_playerRef) : nullptr;
        if (player) {
            // Turned off before the name is set, so that markup in a name appears as plain
            // characters.
            row.m_title->SetRichText(false);
            row.m_title->SetText(player->PlainName());
            if (faction) row.m_title->SetColor(faction->m_mainColor);
        } else {
            row.m_title->SetText("");
        }
    }
    if (row.m_activePlayer) row.m_activePlayer->SetActive(slot.IsActive());
    if (row.m_faction && faction) row.m_faction->SetSprite(faction->m_emblem);
    if (row.m_score) {
        row.m_score->Owner().SetActive(hasPlayer);
        if (faction)
            row.m_score->SetGradient(engine::CornerGradient::Vertical(faction->m_mainColor, faction->m_secondaryColor));
    }
}

void SyncedScoreboard::ApplyScore(PlayerScore& row, const NetworkedGameMode::PlayerNetworkStruct& slot) {
    // Reads the switch that SetupRow has just set from hasPlayer, so an empty slot's text is left
    // alone.
    if (row.m_score && row.m_score->Owner().IsActiveSelf()) {
        // Cuts the fraction off toward zero: 12.9 shows as 12 and -0.5 as 0.
        row.m_score->SetText(std::to_string(static_cast<long long>(std::trunc(slot.m_score))));
    }
    // The mode needs no null check here, because both callers return early without one.
    if (row.m_progressBar) row.m_progressBar->SetFillAmount(m_gameMode->GetScoreboardProgress(slot));
}

}  // namespace orvex
