/*
 * Fills two panels, the top scores and the scores around the player, from two requests that are
 * answered separately. The component's start, a level selection, a submitted score, a return to
 * view or a regained connection can each lead through UpdateLeaderboards to DownloadLeaderboards.
 * OnAnswer holds the first answer until the second is in, then either tries again or goes on to
 * DisplayLeaderboards. m_levelId ties these steps together: answers for another level are dropped,
 * and a board coming into view compares it with the selection to decide whether to load again.
 */
#include "ui/screens/leaderboards/level_select_leaderboard_display.h"

#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/layout_group.h"
#include "game/manager/game_manager.h"
#include "platform/network_manager.h"
#include "platform/provider_base.h"
#include "ui/screens/leaderboards/leaderboard_entry_display.h"
#include "world/areas/lod_canvas.h"

namespace orvex {

using Platform::LeaderboardBase;

namespace {

bool HasPlayer(std::span<const LeaderboardEntry> entries) {
    return std::ranges::any_of(entries, IsActiveUser, &LeaderboardEntry::m_userId);
}

/// Runs the layout of a panel that may be hidden, and leaves it switched off.
void LayOutOnce(Object& panel, LayoutGroup& layout) {
    // Keeps the panel's own flag and not whether its parents are active, because that flag is what
    // gets restored at the end.
    const bool wasActive = panel.IsActiveSelf();
    panel.SetActive(true);
    layout.SetEnabled(true);
    LayoutRebuilder::Rebuild(panel);
    // Under a hidden board it could not run yet.
    layout.SetEnabled(!panel.IsActive());
    panel.SetActive(wasActive);
}

}  // namespace

DESCRIBE_TYPE(LevelSelectLeaderboardDisplay) {
    FIELD(m_topScoresParent).Required();
    FIELD(m_topScoreLayout).Required();
    FIELD(m_scoresAroundUserParent).Required();
    FIELD(m_aroundUserLayout).Required();
    FIELD(m_leaderboardID);
    FIELD(m_aroundUserToggle).Required();
    FIELD(m_underAgeText).Required();
    FIELD(m_aroundActiveUserRange);
    FIELD(m_entriesAmount);
    FIELD(m_entriesToGrabAboveCurrentUser);
    FIELD(m_entriesToGrabBelowCurrentUser);
    FIELD(m_updateOnLeaderboardsSubmitted);
    OPERATION(UpdateLeaderboards);
}

void LevelSelectLeaderboardDisplay::OnCreate() {
    m_lodCanvas = GetComponentInParent<LODCanvas>();
    if (m_lodCanvas) m_lodCanvas->m_onLODMatched.Subscribe(this, &Self::OnLODMatched);
    GameEvent::AddEventTypeCallback<GameEventLevelSelected>(this, &Self::OnLevelSelected);
    GameEvent::AddEventTypeCallback<GameEventLeaderboardScoreSubmitted>(this, &Self::OnScoreSubmitted);
}

void LevelSelectLeaderboardDisplay::OnStart() {
    Systems::NetworkManager::OnPingResultReceived->Subscribe(this, &Self::OnPingResultReceived);
    const Ref<GameMode> mode = Game() ? Game()->CurrentGameMode() : nullptr;
    if (!mode) return Reload(nullptr);
    const auto& lastSelected = PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>().LastSelectedLevel;
    // The saved id may name a level that this mode does not have; the lookup then gives null and
    // the default level steps in.
    const Ref<Level> level = lastSelected ? mode->GetLevelById(*lastSelected) : nullptr;
    Reload(level ? level : mode->GetDefaultLevel());
}

void LevelSelectLeaderboardDisplay::OnDestroy() {
    LeaderboardDisplay::OnDestroy();
    GameEvent::RemoveEventTypeCallback<GameEventLevelSelected>(this, &Self::OnLevelSelected);
    GameEvent::RemoveEventTypeCallback<GameEventLeaderboardScoreSubmitted>(this, &Self::OnScoreSubmitted);
}

bool LevelSelectLeaderboardDisplay::IsShown() const { return !m_lodCanvas || m_lodCanvas->IsLODCanvasActive(); }

void LevelSelectLeaderboardDisplay::OnLODMatched(bool isActive) {
    if (!isActive || m_lodCanvas->PreviousLODCanvasActive) return;
    const Ref<Level> level = CurrentLevel();
    // The exchange comes first so that it runs each time and clears the flag, even when the level
    // has changed too and one reload serves both.
    if (std::exchange(m_hasMissedScore, false) || (level && (level->m_id != m_levelId || HasUsedAllAttempts())))
        Reload(level);
    StartLoadingAvatars();
}

void LevelSelectLeaderboardDisplay::OnLevelSelected(const GameEventLevelSelected& event) {
    if (IsShown() && GameManager::CurrentGame == Game() && event.SelectedLevel->m_id != m_levelId)
        Reload(event.SelectedLevel);
}

void LevelSelectLeaderboardDisplay::OnScoreSubmitted(const GameEventLeaderboardScoreSubmitted& event) {
    if (!m_updateOnLeaderboardsSubmitted || (!m_leaderboardID.empty() && event.m_levelId != m_leaderboardID)) return;
    // While hidden, a score sends no request. It is only noted if it is for the level held, and
    // OnLODMatched loads it later.
    if (IsShown()) {
        UpdateLeaderboards(event.m_levelId);
    } else if (event.m_levelId == m_levelId) {
        m_hasMissedScore = true;
    }
}

void LevelSelectLeaderboardDisplay::OnPingResultReceived(bool connected) {
    // A connection matters here only once the attempts are used up. Reload then sets their count
    // back to zero.
    if (connected && !m_retrievingLeaderboards && IsShown() && m_downloadingAttempts >= MaxDownloadAttempts)
        Reload(CurrentLevel());
}

void LevelSelectLeaderboardDisplay::Reload(const Ref<Level>& level) {
    if (!m_leaderboardID.empty()) {
        UpdateLeaderboards(m_leaderboardID);
    } else if (level) {
        UpdateLeaderboards(level->m_id);
    }
}

void LevelSelectLeaderboardDisplay::UpdateLeaderboards(const std::string& levelId) {
    // The count restarts here and not in DownloadLeaderboards, because failed answers call that
    // one again and would otherwise never reach the limit.
    m_downloadingAttempts = 0;
    if (!Platform::ProviderBase::Instance->AgeRestrictionsEnabled) return DownloadLeaderboards(levelId);
    m_loadingPage->SetActive(false);
    m_underAgeText->SetActive(true);
}

void LevelSelectLeaderboardDisplay::DownloadLeaderboards(const std::string& levelId) {
    RecycleRows();
    if (!BeginAttempt(levelId)) return;
    // OnAnswer takes a filled board as an answer received, so an old one left here would be paired
    // with a new one from the other request.
    m_globalAroundUserLeaderboard = {};
    LeaderboardBase::RequestEntries(levelId, LeaderboardBase::LeaderboardType::Global, m_globalLeaderboardRange,
                                    {this, &Self::OnAnswer});
    LeaderboardBase::RequestEntries(levelId, LeaderboardBase::LeaderboardType::AroundActiveUser,
                                    m_aroundActiveUserRange, {this, &Self::OnAnswer});
}

void LevelSelectLeaderboardDisplay::OnAnswer(bool failed, const Board& board) {
    // The level may have changed while the request was under way. A failed answer needs a board as
    // well, since its LevelId is read before the failure is looked at.
    if (board->LevelId != m_levelId) return;
    (board->Type == LeaderboardBase::LeaderboardType::Global ? m_globalLeaderboard : m_globalAroundUserLeaderboard) = {
        board, failed};
    if (!m_globalLeaderboard.board || !m_globalAroundUserLeaderboard.board) return;
    m_retrievingLeaderboards = false;
    if (m_globalLeaderboard.failed || m_globalAroundUserLeaderboard.failed) return DownloadLeaderboards(board->LevelId);
    DisplayLeaderboards();
}

void LevelSelectLeaderboardDisplay::DisplayLeaderboards() {
    RecycleRows();
    m_aroundUserToggle->SetIsOn(true);
    m_loadingPage->SetActive(false);

    const Entries all = m_globalLeaderboard.board->LeaderboardEntries;
    if (all.empty()) {
        AddDummyRow(0, *m_topScoresParent);
        AddDummyRow(0, *m_scoresAroundUserParent);
    } else {
        // Keeps one row back for the player: with m_entriesAmount at 6, ten entries give 5 and
        // three give 3. The max stops a negative amount from turning into a huge unsigned count.
        const Entries top = all.first(std::min<std::size_t>(all.size(), std::max(m_entriesAmount - 1, 0)));
        const LeaderboardEntry* playerEntry = m_globalAroundUserLeaderboard.board->GetLocalPlayerEntry();
        FillTopPanel(top, playerEntry);
        FillAroundPanel(top, playerEntry);
    }
    StartLoadingAvatars();
    LayOutOnce(*m_topScoresParent, *m_topScoreLayout);
    LayOutOnce(*m_scoresAroundUserParent, *m_aroundUserLayout);
}

void LevelSelectLeaderboardDisplay::FillTopPanel(Entries top, const LeaderboardEntry* playerEntry) {
    Object& panel = *m_topScoresParent;
    if (!AddRows(top, panel)) return;
    if (!HasPlayer(top)) AddSeparator(panel);
    if (!playerEntry) {
        AddDummyRow(static_cast<int>(top.size()), panel);
    } else if (!HasPlayer(top)) {
        // A player ranked below the top entries comes last, after the separator; one already among
        // them is not added twice.
        AddRow(*playerEntry, static_cast<int>(top.size()), panel);
    }
}

// Without an entry for the player, the top scores stand in and a dummy row follows them after a
// separator.
void LevelSelectLeaderboardDisplay::FillAroundPanel(Entries top, const LeaderboardEntry* playerEntry) {
    Object& panel = *m_scoresAroundUserParent;
    if (playerEntry) {
        AddRows(WindowAround(*playerEntry, m_globalAroundUserLeaderboard.board->LeaderboardEntries), panel);
    } else if (AddRows(top, panel, true)) {
        AddSeparator(panel);
        AddDummyRow(static_cast<int>(top.size()), panel);
    }
}

bool LevelSelectLeaderboardDisplay::AddRows(Entries entries, Object& panel, bool setPlayerApart) {
    for (int index = 0; const LeaderboardEntry& entry : entries) {
        if (setPlayerApart && IsActiveUser(entry.m_userId)) AddSeparator(panel);
        if (!AddRow(entry, index++, panel)) return false;
    }
    return true;
}

// The entry must lie in the span's own storage and not be a copy, because its place is found by
// subtracting pointers. With 3 above, 2 below and ten entries, a player at place 1 has 1 before
// and 8 after: above is 1, below is min(8, 2 + 2) = 4, and the window is places 0 to 5. At place 9
// it is 5 above and none below, places 4 to 9.
auto LevelSelectLeaderboardDisplay::WindowAround(const LeaderboardEntry& playerEntry, Entries entries) const
    -> Entries {
    const int before = static_cast<int>(&playerEntry - entries.data());
    const int after = static_cast<int>(entries.size()) - before - 1;
    // What one side cannot fill, the other may.
    const int above =
        std::min(before, m_entriesToGrabAboveCurrentUser + std::max(m_entriesToGrabBelowCurrentUser - after, 0));
    const int below =
        std::min(after, m_entriesToGrabBelowCurrentUser + std::max(m_entriesToGrabAboveCurrentUser - before, 0));
    return entries.subspan(before - above, above + below + 1);
}

}  // namespace orvex
