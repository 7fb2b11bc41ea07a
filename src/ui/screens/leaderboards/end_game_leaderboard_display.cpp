/*
 * Shows a level's leaderboard after a game, with the first ranks in fixed rows and the rest in a
 * scrolled list. OnGameOver notes the previous score and shows the loading page, and
 * OnScoreSubmitted starts the download. Two requests then run side by side, for the global list
 * and for the player's own entry, and DisplayLeaderboard runs once the answers suffice. After a
 * personal best that ranks high enough, the rows are laid out for the player's rise before
 * StartAnimationSequenceIfNeeded is called. CleanUp precedes each download and each layout.
 */
#include "ui/screens/leaderboards/end_game_leaderboard_display.h"

#include "audio/sounds/sound.h"
#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "engine/animation/tween/tweens.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "game/manager/game_manager.h"
#include "platform/provider_base.h"
#include "ui/kit/scroll_rect_scroller.h"
#include "ui/screens/leaderboards/leaderboard_entry_display.h"

namespace orvex {

using Platform::LeaderboardBase;
using Platform::ProviderBase;

DESCRIBE_TYPE(EndGameLeaderboardDisplay) {
    FIELD(m_leaderboardEntriesParent).Required();
    FIELD(m_contentPage).Required();
    FIELD(m_playerEntryParentDuringAnimation).Required();
    FIELD(m_placeHolderForNewPosition).Required();
    FIELD(m_scrollRectBlocker).Required();
    FIELD(m_leaderboardScroller).Required();
    FIELD(m_top3Displays);
    FIELD(m_animationStartDelay);
    FIELD(m_popAnimationDuration);
    FIELD(m_fadePlaceHolderDuration);
    FIELD(m_scrollUpAnimationDelay);
    FIELD(m_entriesPassedAnimationDuration);
    FIELD(m_disappearAnimationDuration);
    FIELD(m_scrollDownSpeedNormalized);
    FIELD(m_scrollUpSpeedNormalized);
    FIELD(m_scrollingDownEase);
    FIELD(m_scrollingUpEase);
    FIELD(m_passedSound);
    FIELD(m_popOutSound);
    FIELD(m_popInSound);
    FIELD(m_finishNormalSound);
    FIELD(m_finishFirstSound);
    FIELD(m_finishSecondSound);
    FIELD(m_finishThirdSound);
    OPERATION(StartAnimationSequenceIfNeeded);
}

// FixedRow goes by the size of this list, but the index arithmetic in DisplayLeaderboard by
// kFixedRows, so the two have to agree.
void EndGameLeaderboardDisplay::Check(Faults& faults) const {
    if (m_top3Displays.size() != kFixedRows) faults.emplace_back("m_top3Displays needs three rows");
}

void EndGameLeaderboardDisplay::OnCreate() {
    m_placeHolderHeight = m_placeHolderForNewPosition->SizeDelta().y;
    // Under age restrictions it hears of neither game overs nor submitted scores, and so starts no
    // download from them.
    if (ProviderBase::Instance && ProviderBase::Instance->AgeRestrictionsEnabled) return;
    GameManager::OnScoreSubmittedRequestFinished->Subscribe(this, &Self::OnScoreSubmitted);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void EndGameLeaderboardDisplay::OnDestroy() {
    LeaderboardDisplay::OnDestroy();
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void EndGameLeaderboardDisplay::OnGameOver(const GameEventGameOver& event) {
    // Aborted games and games of another level leave the display as it was.
    if (event.m_abortedGame || !CurrentLevel() || !event.Level || event.Level->m_id != CurrentLevel()->m_id) return;
    m_playerPreviousScore = event.m_previousScore;
    m_playerWasNewHighscore = event.m_newPersonalBest;
    m_downloadingAttempts = 0;
    m_isAnimationWanted = false;
    CleanUp();
    m_failedText->SetActive(false);
    m_loadingPage->SetActive(true);
}

void EndGameLeaderboardDisplay::OnScoreSubmitted(const std::string& levelId, bool /*failed*/) {
    if (!CurrentLevel() || CurrentLevel()->m_id != levelId) return;
    m_downloadingAttempts = 0;
    DownloadLeaderboards(levelId);
}

void EndGameLeaderboardDisplay::DownloadLeaderboards(const std::string& levelId) {
    CleanUp();
    // The old rows are gone by now, even if no further attempt is made.
    if (!BeginAttempt(levelId)) return;
    // Cleared before the requests go out, so that it can't wipe out an answer to them.
    m_downloadedAroundUserLeaderboard = false;
    LeaderboardBase::RequestEntries(levelId, LeaderboardBase::LeaderboardType::Global, m_globalLeaderboardRange,
                                    {this, &Self::OnGlobalAnswer});
    LeaderboardBase::GetCurrentScore(levelId, {this, &Self::OnPlayerEntryAnswer});
}

// A list that contains the player is enough to go on. Otherwise it waits for the player's own
// entry, unless that came first.
void EndGameLeaderboardDisplay::OnGlobalAnswer(bool failed, const Board& board) {
    if (board->LevelId != m_levelId) return;
    m_globalLeaderboard = {board, failed};
    if (const LeaderboardEntry* entry = board->GetLocalPlayerEntry()) {
        m_playerCurrentEntry = *entry;
    } else if (!m_downloadedAroundUserLeaderboard) {
        return;
    }
    DisplayLeaderboard();
}

void EndGameLeaderboardDisplay::OnPlayerEntryAnswer(const LeaderboardEntry* entry) {
    // Once the list has been displayed, this answer is no longer needed.
    if (!m_retrievingLeaderboards) return;
    // An empty entry still counts as an answer, and AddPlayerBelowList then shows a dummy row.
    m_playerCurrentEntry = entry ? std::optional(*entry) : std::nullopt;
    m_downloadedAroundUserLeaderboard = true;
    if (m_globalLeaderboard.board) DisplayLeaderboard();
}

void EndGameLeaderboardDisplay::CleanUp() {
    // Routines and tweens stop before the rows are recycled, so that none goes on animating a row
    // that has been given back.
    StopAllRoutines();
    Tweens::Kill(*this);
    m_leaderboardScroller->StopScroll();
    m_scrollRectBlocker->SetEnabled(false);
    m_contentPage->SetActive(false);
    RecycleRows();
    for (const Ref<LeaderboardEntryDisplay>& row : m_top3Displays) row->SetInfoVisibility(false);
    m_previousScorePlayerEntryDisplay.Reset();
    m_playerCurrentEntry.reset();
    m_playerPrevEntryTransformIndex = -1;
    m_playerPrevEntryRank = -1;
    m_playerEntryParentDuringAnimation->Owner().SetActive(false);
    m_placeHolderForNewPosition->Owner().SetActive(false);
    // Takes the placeholder back under this object, whichever parent it had.
    m_placeHolderForNewPosition->Owner().SetParent(&Owner(), Keep::LocalPose);
}

void EndGameLeaderboardDisplay::DisplayLeaderboard() {
    m_retrievingLeaderboards = false;
    const Board board = m_globalLeaderboard.board;
    // A failed list is asked for again, for as long as BeginAttempt allows it.
    if (m_globalLeaderboard.failed) return DownloadLeaderboards(board->LevelId);

    // A late answer to an earlier attempt must not list everybody twice.
    const std::optional<LeaderboardEntry> playerEntry = m_playerCurrentEntry;
    CleanUp();
    // CleanUp has just emptied the entry, which the rows and the animation test below still need.
    m_playerCurrentEntry = playerEntry;

    for (int index = 0; const LeaderboardEntry& entry : board->LeaderboardEntries)
        if (!AddEntry(entry, index++)) return;
    // Turns an index in the whole board into the place just after it in the list, which lacks the
    // fixed rows. With three of those, index 5 (rank 6) becomes 3, after the rows of ranks 4, 5
    // and 6.
    m_playerPrevEntryTransformIndex = std::max(0, m_playerPrevEntryTransformIndex - (kFixedRows - 1));
    if (!board->IsLocalPlayerInLeaderBoard()) {
        AddPlayerBelowList();
    } else if (ShouldDoLeaderboardAnimation() && m_playerPrevEntryRank > kFixedRows) {
        AddPreviousScoreRow();
    }

    StartLoadingAvatars();
    m_loadingPage->SetActive(false);
    m_contentPage->SetActive(true);
    ShowListIfItHasRows();
    // The rows are complete and the page is active by now, and the animation that follows starts
    // from this layout.
    LayoutRebuilder::Rebuild(List());
    StartAnimationSequenceIfNeeded(m_isAnimationWanted);
}

bool EndGameLeaderboardDisplay::AddEntry(const LeaderboardEntry& entry, int index) {
    // With the board sorted by rank, the last entry to pass this test is the lowest one that still
    // matches or beats the old score. The old score then ranks one below it, so ties go to the
    // others.
    if (List().IsActiveSelf() && entry.m_score >= m_playerPreviousScore) {
        m_playerPrevEntryTransformIndex = index;
        m_playerPrevEntryRank = entry.m_rank + 1;
    }
    const bool isPlayer = IsActiveUser(entry.m_userId);
    const bool willRise = isPlayer && ShouldDoLeaderboardAnimation();
    if (const Ref<LeaderboardEntryDisplay> fixed = FixedRow(entry.m_rank)) {
        SetUpRow(*fixed, entry, index);
        fixed->SetFakeDataActive(willRise);
        return true;
    }
    // No row for the new rank yet: DisplayLeaderboard adds one for the old score instead.
    if (willRise) return true;
    const Ref<LeaderboardEntryDisplay> row = AddRow(entry, index, List());
    if (isPlayer) m_previousScorePlayerEntryDisplay = row;
    return static_cast<bool>(row);
}

// Needs m_playerCurrentEntry, which ShouldDoLeaderboardAnimation has checked for the caller. The
// row carries the old rank and score, and goes where they would stand in the list.
void EndGameLeaderboardDisplay::AddPreviousScoreRow() {
    const LeaderboardEntry previous{.m_userName = ProviderBase::Instance->UserName,
                                    .m_userId = ProviderBase::Instance->UserId,
                                    .m_rank = m_playerPrevEntryRank,
                                    .m_score = m_playerPreviousScore,
                                    .m_extraData = m_playerCurrentEntry->m_extraData};
    const Ref<LeaderboardEntryDisplay> row = m_previousScorePlayerEntryDisplay =
        AddRow(previous, m_playerPrevEntryRank - 1, List());
    if (!row) return;
    if (m_playerPrevEntryRank > kLastAnimatedRank) row->SetRankText(kBeyondLastRank);
    if (m_playerPreviousScore < 0) row->SetScoreText("-");  // The level's first game.
    // A player who now ranks in the list is among those who beat the old score, but has no row yet.
    const bool countsPlayer = !FixedRow(m_playerCurrentEntry->m_rank);
    // Say the place is 3, after ranks 4 to 6. If the player now holds rank 4, only 5 and 6 have
    // rows, so the old score goes to 2. If the player is now in a fixed row, it stays at 3.
    row->Owner().SetSiblingIndex(std::max(0, m_playerPrevEntryTransformIndex - (countsPlayer ? 1 : 0)));
}

void EndGameLeaderboardDisplay::AddPlayerBelowList() {
    // The number of entries is the first free index after the list.
    const int index = static_cast<int>(m_globalLeaderboard.board->LeaderboardEntries.size());
    AddSeparator(List());
    if (m_playerCurrentEntry) {
        AddRow(*m_playerCurrentEntry, index, List());
    } else {
        Logging::LogError("Did not find player in this leaderboard:" + m_levelId + ",submitting score failed?");
        AddDummyRow(index, List());
    }
}

// Inactive children don't count. If all entries fit in the fixed rows, the scroller is hidden.
void EndGameLeaderboardDisplay::ShowListIfItHasRows() {
    const auto rows = List().Children();
    m_leaderboardScroller->Owner().SetActive(std::ranges::any_of(rows, &Object::IsActiveSelf));
}

// Ranks start at 1, so rank 1 is element 0. A rank of 0 or below, or one past the fixed rows,
// gives an empty reference, and the callers take that to mean the list.
Ref<LeaderboardEntryDisplay> EndGameLeaderboardDisplay::FixedRow(int rank) const {
    return rank >= 1 && rank <= std::ssize(m_top3Displays) ? m_top3Displays[rank - 1] : nullptr;
}

// Needs a new personal best and a known entry, whose rank is neither negative nor beyond the last
// animated one.
bool EndGameLeaderboardDisplay::ShouldDoLeaderboardAnimation() const {
    return m_playerWasNewHighscore && m_playerCurrentEntry && m_playerCurrentEntry->m_rank >= 0 &&
           m_playerCurrentEntry->m_rank <= kLastAnimatedRank;
}

}  // namespace orvex
