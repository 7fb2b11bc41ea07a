#pragma once

#include <span>

#include "ui/screens/leaderboards/leaderboard_display.h"

namespace engine {
class LayoutGroup;
class Toggle;
}  // namespace engine

namespace orvex {

class GameEventLeaderboardScoreSubmitted;
class GameEventLevelSelected;
class LODCanvas;

/// The board beside level select: the selected level's top scores, and the scores around the player's.
class LevelSelectLeaderboardDisplay : public LeaderboardDisplay {
    DECLARE_TYPE(LevelSelectLeaderboardDisplay, LeaderboardDisplay);

public:
    void UpdateLeaderboards(const std::string& levelId);

private:
    using Entries = std::span<const LeaderboardEntry>;

    void OnCreate() override;
    void OnEnable() override { StartLoadingAvatars(); }
    void OnStart() override;
    void OnDisable() override { ReleasePingLock(); }
    void OnDestroy() override;

    void OnLODMatched(bool isActive);
    void OnLevelSelected(const GameEventLevelSelected& event);
    void OnScoreSubmitted(const GameEventLeaderboardScoreSubmitted& event);
    void OnPingResultReceived(bool connected);
    bool IsShown() const;
    /// Loads the fixed leaderboard if there is one, and else that level's.
    void Reload(const Ref<Level>& level);

    void DownloadLeaderboards(const std::string& levelId);
    void OnAnswer(bool failed, const Board& board);
    void DisplayLeaderboards();
    void FillTopPanel(Entries top, const LeaderboardEntry* playerEntry);
    void FillAroundPanel(Entries top, const LeaderboardEntry* playerEntry);
    /// False when a pool has run dry.
    bool AddRows(Entries entries, Object& panel, bool setPlayerApart = false);
    /// `playerEntry` is one of `entries`.
    Entries WindowAround(const LeaderboardEntry& playerEntry, Entries entries) const;

    Ref<Object> m_topScoresParent;
    Ref<LayoutGroup> m_topScoreLayout;
    Ref<Object> m_scoresAroundUserParent;
    Ref<LayoutGroup> m_aroundUserLayout;
    std::string m_leaderboardID;  ///< Empty to follow the selected level.
    Ref<Toggle> m_aroundUserToggle;
    Ref<Object> m_underAgeText;
    RangedInt m_aroundActiveUserRange;
    int m_entriesAmount = 6;  ///< Of the top panel, with the player's own row.
    int m_entriesToGrabAboveCurrentUser = 3;
    int m_entriesToGrabBelowCurrentUser = 2;
    bool m_updateOnLeaderboardsSubmitted = false;

    Answer m_globalAroundUserLeaderboard;
    Ref<LODCanvas> m_lodCanvas;
    bool m_hasMissedScore = false;  ///< Submitted for its level while it was hidden.
};

}  // namespace orvex
