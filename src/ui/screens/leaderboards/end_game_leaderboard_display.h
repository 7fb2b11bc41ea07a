#pragma once

#include <optional>

#include "engine/animation/tween/tween.h"
#include "engine/math/curve.h"
#include "ui/screens/leaderboards/leaderboard_display.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace orvex {

class GameEventGameOver;
class ISound;
class ScrollRectScroller;

/// The leaderboard of the results. It loads once the game's score is submitted, so its own object must be active by
/// then. When its pages are shown, a new best rises from the old score's place to its own; otherwise the list scrolls
/// to the player.
///
/// end_game_leaderboard_display.cpp fills it, and end_game_leaderboard_rise.cpp animates it.
class EndGameLeaderboardDisplay : public LeaderboardDisplay {
    DECLARE_TYPE(EndGameLeaderboardDisplay, LeaderboardDisplay);

public:
    void StartAnimationSequenceIfNeeded(bool isActive);
    /// Whether the game was a new best that ranks among the entries.
    bool ShouldDoLeaderboardAnimation() const;

    void Check(Faults& faults) const override;

private:
    static constexpr int kFixedRows = 3;
    static constexpr int kLastAnimatedRank = 50;
    static constexpr std::string_view kBeyondLastRank = "51+";

    void OnCreate() override;
    void OnDestroy() override;
    void OnGameOver(const GameEventGameOver& event);
    void OnScoreSubmitted(const std::string& levelId, bool failed);

    void DownloadLeaderboards(const std::string& levelId);
    void OnGlobalAnswer(bool failed, const Board& board);
    void OnPlayerEntryAnswer(const LeaderboardEntry* entry);
    void CleanUp();
    void DisplayLeaderboard();
    /// False when the pool has run dry.
    bool AddEntry(const LeaderboardEntry& entry, int index);
    void AddPreviousScoreRow();
    void AddPlayerBelowList();
    /// Empty for a rank that has none.
    Ref<LeaderboardEntryDisplay> FixedRow(int rank) const;
    Object& List() const { return *m_leaderboardEntriesParent; }
    /// Hides the list while nobody ranks below the first three, for an empty list is a bare well under them.
    void ShowListIfItHasRows();

    Routine Animate();
    Routine ScrollToPlayer();
    Routine WaitForScroll();
    Routine PerformTopScoreLeaderboardAnimation();
    Routine RiseWithoutScrolling();
    Routine RiseThroughList();
    Ref<LeaderboardEntryDisplay> LiftRisingRow();
    Routine ClimbToPlaceholder(Ref<LeaderboardEntryDisplay> rising);
    Routine SettleRisingRow(Ref<LeaderboardEntryDisplay> rising);
    std::vector<Ref<LeaderboardEntryDisplay>> RowsToPass() const;
    Tween AnimateNewEntryPosition(Object& rising);
    void TweenHeight(RectTransform& rectangle, float from, float to);
    /// `rows` is how far it is, which sets the speed.
    void ScrollTo(Object& child, int rows, const Curve& speed, Ease ease);
    void RevealFixedRow();
    void PlayCompleteSound(int rank);
    int NewChildIndex() const { return std::max(0, m_playerCurrentEntry->m_rank - kFixedRows - 1); }

    Ref<Object> m_leaderboardEntriesParent;  ///< Of the ranks beyond the fixed rows.
    Ref<Object> m_contentPage;
    Ref<RectTransform> m_playerEntryParentDuringAnimation;
    Ref<RectTransform> m_placeHolderForNewPosition;
    Ref<Graphic> m_scrollRectBlocker;
    Ref<ScrollRectScroller> m_leaderboardScroller;
    std::vector<Ref<LeaderboardEntryDisplay>> m_top3Displays;
    float m_animationStartDelay = 0.1f;  ///< Seconds, like the next five.
    float m_popAnimationDuration = 0.5f;
    float m_fadePlaceHolderDuration = 0.2f;
    float m_scrollUpAnimationDelay = 0.1f;
    float m_entriesPassedAnimationDuration = 0.5f;
    float m_disappearAnimationDuration = 0.2f;
    Curve m_scrollDownSpeedNormalized;  ///< The scroller's speed, over the share of the list to be crossed.
    Curve m_scrollUpSpeedNormalized;
    Ease m_scrollingDownEase = Ease::OutQuad;
    Ease m_scrollingUpEase = Ease::OutQuad;
    Ref<ISound> m_passedSound;
    Ref<ISound> m_popOutSound;
    Ref<ISound> m_popInSound;
    Ref<ISound> m_finishNormalSound;
    Ref<ISound> m_finishFirstSound;
    Ref<ISound> m_finishSecondSound;
    Ref<ISound> m_finishThirdSound;

    bool m_downloadedAroundUserLeaderboard = false;
    std::optional<LeaderboardEntry> m_playerCurrentEntry;
    int m_playerPreviousScore = 0;
    bool m_playerWasNewHighscore = false;
    /// The previous score's row before a rise, and else the player's own row in the list.
    Ref<LeaderboardEntryDisplay> m_previousScorePlayerEntryDisplay;
    int m_playerPrevEntryTransformIndex = -1;
    int m_playerPrevEntryRank = -1;
    float m_placeHolderHeight = 0;
    bool m_isAnimationWanted = false;  ///< The pages were shown, and nothing has played since.
    RoutineHandle m_animation;
};

}  // namespace orvex
