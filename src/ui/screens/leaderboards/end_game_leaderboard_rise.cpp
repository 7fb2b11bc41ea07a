/*
 * Animates the results board once its pages are shown: the player's row climbs from the old place
 * to the new one, appears there directly, or is merely scrolled to. Animate picks the course and
 * finally unblocks the scroll view. In a full climb a second row moves over the list while a
 * placeholder opens the gap for it. The steps share the list's child indices and
 * m_previousScorePlayerEntryDisplay, so their order matters.
 */
#include <array>

#include "core/logging/logging.h"
#include "engine/animation/tween/tweens.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "ui/kit/scroll_rect_scroller.h"
#include "ui/screens/leaderboards/end_game_leaderboard_display.h"
#include "ui/screens/leaderboards/leaderboard_entry_display.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {
namespace {

constexpr float kShortestRise = 0.2f;  ///< Seconds.

float HeightOf(const LeaderboardEntryDisplay& row) { return row.Owner().Child(0).Position().y; }

}  // namespace

// If the content page is not yet switched on, only the request is stored. While m_animation still
// tests true no second routine starts, as two would compete for the scroller.
void EndGameLeaderboardDisplay::StartAnimationSequenceIfNeeded(bool isActive) {
    if (!isActive) return;
    // Which animation is due is known only with the entries, so until then the request is kept.
    m_isAnimationWanted = !m_contentPage->IsActiveSelf();
    if (!m_isAnimationWanted && !m_animation) m_animation = StartRoutine(Animate());
}

Routine EndGameLeaderboardDisplay::Animate() {
    while (!m_contentPage->IsActive()) co_await NextFrame();
    if (ShouldDoLeaderboardAnimation()) {
        co_await PerformTopScoreLeaderboardAnimation();
        m_playerWasNewHighscore = false;
    } else {
        co_await ScrollToPlayer();
    }
    // Also covers the early returns of ScrollToPlayer and RiseThroughList, which leave the blocker
    // enabled.
    m_scrollRectBlocker->SetEnabled(false);
    ShowListIfItHasRows();  // A rise to the first three leaves its old place empty.
}

// Without a row for the player it goes to the last child. Child 30 of 60 reads the speed curve at
// 0.5. An empty list returns early, having no child to go to and a count of zero to divide by.
Routine EndGameLeaderboardDisplay::ScrollToPlayer() {
    m_scrollRectBlocker->SetEnabled(true);
    co_await NextFrame();
    const int count = List().ChildCount();
    if (count == 0) co_return;
    const Ref<LeaderboardEntryDisplay> row = m_previousScorePlayerEntryDisplay;
    const int index = row ? row->Owner().SiblingIndex() : count - 1;
    m_leaderboardScroller->SetScrollSpeed(
        m_scrollDownSpeedNormalized.Evaluate(static_cast<float>(index) / static_cast<float>(count)));
    m_leaderboardScroller->ScrollToChild(index);
    co_await WaitForScroll();
    if (row) row->PlayPopInAnimation(m_popAnimationDuration);
}

Routine EndGameLeaderboardDisplay::WaitForScroll() {
    while (m_leaderboardScroller->IsAutoScrolling()) co_await EndOfFrame();
}

// With 50 entries, 47 lie beyond the fixed rows, so a distance of 14 reads the curve at about 0.3.
// The floor of 1 keeps the divisor positive for boards of three entries or fewer.
void EndGameLeaderboardDisplay::ScrollTo(Object& child, int rows, const Curve& speed, Ease ease) {
    const auto listed =
        std::max<std::ptrdiff_t>(std::ssize(m_globalLeaderboard.board->LeaderboardEntries) - kFixedRows, 1);
    m_leaderboardScroller->SetScrollSpeed(speed.Evaluate(static_cast<float>(rows) / static_cast<float>(listed)));
    m_leaderboardScroller->SetEase(ease);
    m_leaderboardScroller->ScrollToChild(RectTransform::Of(child));
}

// Going from rank 3 to 1 is only a reveal in place, and the initial previous rank of -1 passes
// that test too. Going from 20 to 2 climbs the list first and ends on a fixed row.
Routine EndGameLeaderboardDisplay::PerformTopScoreLeaderboardAnimation() {
    m_leaderboardScroller->View().SetVerticalNormalizedPosition(1);
    const bool staysOnPodium = m_playerPrevEntryRank <= kFixedRows && FixedRow(m_playerCurrentEntry->m_rank);
    if (staysOnPodium) {
        co_await Seconds(m_animationStartDelay);
        RevealFixedRow();
        PlayCompleteSound(m_playerCurrentEntry->m_rank);
    } else if (!m_previousScorePlayerEntryDisplay) {
        // There is no old place to rise from.
        if (m_globalLeaderboard.board->IsLocalPlayerInLeaderBoard()) co_await RiseWithoutScrolling();
        co_await ScrollToPlayer();
    } else {
        co_await NextFrame();
        float overflow = 0;
        co_await (m_leaderboardScroller->IsViewPortBiggerThanContent(overflow) ? RiseWithoutScrolling()
                                                                               : RiseThroughList());
    }
}

void EndGameLeaderboardDisplay::RevealFixedRow() {
    const Ref<LeaderboardEntryDisplay> row = FixedRow(m_playerCurrentEntry->m_rank);
    row->SetFakeDataActive(false);
    row->PlayCompleteAnimation();
}

Routine EndGameLeaderboardDisplay::RiseWithoutScrolling() {
    if (const auto previous = std::exchange(m_previousScorePlayerEntryDisplay, nullptr))
        previous->Owner().SetActive(false);
    co_await Seconds(m_animationStartDelay);
    if (const Ref<LeaderboardEntryDisplay> fixed = FixedRow(m_playerCurrentEntry->m_rank))
        co_return fixed->SetFakeDataActive(false);

    Screens::Play(m_finishNormalSound, Owner().Position());
    Screens::Play(m_popInSound, Owner().Position());
    const Ref<LeaderboardEntryDisplay> row = m_previousScorePlayerEntryDisplay =
        AddRow(*m_playerCurrentEntry, m_playerCurrentEntry->m_rank - 1, List());
    if (!row) co_return;
    ShowListIfItHasRows();
    // The first three ranks have their own rows, so rank 4 is child 0 and rank 7 is child 3.
    row->Owner().SetSiblingIndex(NewChildIndex());
    row->PlayPopInAnimation(m_popAnimationDuration);
    row->LoadAvatarImage();
}

// The old row stays a child of the list even after it is hidden, because ClimbToPlaceholder and
// RowsToPass still count from its sibling index.
Routine EndGameLeaderboardDisplay::RiseThroughList() {
    Object& previous = m_previousScorePlayerEntryDisplay->Owner();
    Object& placeholder = m_placeHolderForNewPosition->Owner();
    placeholder.SetParent(&List(), Keep::LocalPose);
    placeholder.SetSiblingIndex(NewChildIndex());
    co_await NextFrame();
    co_await Seconds(m_animationStartDelay);
    m_scrollRectBlocker->SetEnabled(true);
    ScrollTo(previous, previous.SiblingIndex(), m_scrollDownSpeedNormalized, m_scrollingDownEase);
    co_await WaitForScroll();

    const Ref<LeaderboardEntryDisplay> rising = LiftRisingRow();
    if (!rising) co_return;
    // TweenHeight applies its first value at once, so the placeholder has no height when it is
    // switched on and the list does not jump. The gap opens in the same time as the old row
    // closes.
    TweenHeight(*m_placeHolderForNewPosition, 0, m_placeHolderHeight);
    placeholder.SetActive(true);
    TweenHeight(RectTransform::Of(previous), RectTransform::Of(previous).Size().y, 0);
    co_await Seconds(m_fadePlaceHolderDuration);
    previous.SetActive(false);
    co_await Seconds(m_scrollUpAnimationDelay);

    co_await ClimbToPlaceholder(rising);
    co_await SettleRisingRow(rising);
}

// Lays a new row over the old one, first showing the old rank. A player ranked 20 was child 16;
// the placeholder in front makes that 17, and 17 + 3 gives 20 again. A previous rank above 50
// shows as 51+.
Ref<LeaderboardEntryDisplay> EndGameLeaderboardDisplay::LiftRisingRow() {
    Object& holder = m_playerEntryParentDuringAnimation->Owner();
    const Object& previous = m_previousScorePlayerEntryDisplay->Owner();
    holder.SetActive(true);
    const Ref<LeaderboardEntryDisplay> rising = AddRow(*m_playerCurrentEntry, m_playerCurrentEntry->m_rank - 1, holder);
    if (!rising) return nullptr;
    RectTransform::Of(rising->Owner()).SetSize(m_playerEntryParentDuringAnimation->Size());
    rising->Owner().SetPosition(previous.Position());
    rising->PlayPopOutAnimation(m_popAnimationDuration);
    rising->LoadAvatarImage();
    // The placeholder, which stands before the old row, is no rank.
    rising->SetRankText(m_playerPrevEntryRank > kLastAnimatedRank
                            ? kBeyondLastRank
                            : std::to_string(previous.SiblingIndex() + kFixedRows));
    m_previousScorePlayerEntryDisplay->SetInfoVisibility(false);
    Screens::Play(m_popOutSound, Owner().Position());
    return rising;
}

void EndGameLeaderboardDisplay::TweenHeight(RectTransform& rectangle, float from, float to) {
    const auto setHeight = [target = Ref<RectTransform>(rectangle)](float height) {
        target->SetLength(kVertical, height);
        LayoutRebuilder::Mark(target->Owner());
    };
    setHeight(from);
    Tweens::Float(*this, from, to, m_fadePlaceHolderDuration, setHeight).SetEase(Ease::Linear);
}

// Runs from top to bottom, so the back is the first row a climb meets. With the placeholder at
// child 3 and the old row at 17, it returns children 4 to 16, thirteen rows.
std::vector<Ref<LeaderboardEntryDisplay>> EndGameLeaderboardDisplay::RowsToPass() const {
    std::vector<Ref<LeaderboardEntryDisplay>> rows;
    const int end = m_previousScorePlayerEntryDisplay->Owner().SiblingIndex();
    for (int index = m_placeHolderForNewPosition->Owner().SiblingIndex() + 1; index < end; ++index) {
        const Object& child = List().Child(index);
        if (const Ref<LeaderboardEntryDisplay> row = child.GetComponent<LeaderboardEntryDisplay>()) {
            rows.push_back(row);
        } else {
            Logging::LogError("Child :" + child.Name() + " does not have a LeaderboardEntryDisplay component");
        }
    }
    return rows;
}

Routine EndGameLeaderboardDisplay::ClimbToPlaceholder(Ref<LeaderboardEntryDisplay> rising) {
    std::vector<Ref<LeaderboardEntryDisplay>> toPass = RowsToPass();
    const int distance = m_previousScorePlayerEntryDisplay->Owner().SiblingIndex() - NewChildIndex();
    // The scroll must start before the tween, since AnimateNewEntryPosition takes its duration
    // from the scroller.
    ScrollTo(m_placeHolderForNewPosition->Owner(), distance, m_scrollUpSpeedNormalized, m_scrollingUpEase);
    const Tween climb = AnimateNewEntryPosition(rising->Owner());

    while (m_leaderboardScroller->IsAutoScrolling() || climb) {
        co_await NextFrame();
        // One frame can pass several rows. The text is set before the row is popped: for new rank
        // 7 and thirteen rows, the first pass shows 3 + 3 + 13 = 19 and the last 3 + 3 + 1 = 7.
        for (; !toPass.empty() && HeightOf(*toPass.back()) <= rising->Owner().Position().y; toPass.pop_back()) {
            rising->SetRankText(std::to_string(kFixedRows + NewChildIndex() + toPass.size()));
            toPass.back()->PlayPassedAnimation(m_entriesPassedAnimationDuration);
            Screens::Play(m_passedSound, rising->Owner().Position());
        }
    }
}

// Take a view 400 high, content 1000 high, a gap at -500 and the list scrolled to its end. The
// overflow is 600, centring the gap needs a scroll of 300, and the target is -500 + 300 - 600 =
// -800 in the list's present coordinates. The clamp needs an overflow of at least zero, hence the
// size test before RiseThroughList.
Tween EndGameLeaderboardDisplay::AnimateNewEntryPosition(Object& rising) {
    // It heads for where the gap will be once the list has centred it, or has stopped at an end.
    const ScrollRect& view = m_leaderboardScroller->View();
    const float gapDepth = List().InverseTransformPoint(m_placeHolderForNewPosition->Owner().Position()).y;
    const float viewHeight = view.Viewport().Size().y;
    const float overflow = view.Content().Size().y - viewHeight;
    const float scrolledAtEnd = std::clamp(-gapDepth - viewHeight / 2, 0.0f, overflow);
    const float scrolledNow = (1 - view.VerticalNormalizedPosition()) * overflow;
    const Vec3 end = List().TransformPoint(
        {List().InverseTransformPoint(rising.Position()).x, gapDepth + scrolledAtEnd - scrolledNow, 0});
    const auto move = [row = Ref<Object>(rising)](Vec3 position) { row->SetPosition(position); };
    // Sharing the scroll's duration and ease keeps the row in step with the list, though a shorter
    // scroll still gives a rise of 0.2 seconds.
    return Tweens::Vector(*this, rising.Position(), end,
                          std::max(kShortestRise, m_leaderboardScroller->CurrentScrollingDuration()), move)
        .SetEase(m_scrollingUpEase);
}

Routine EndGameLeaderboardDisplay::SettleRisingRow(Ref<LeaderboardEntryDisplay> rising) {
    const int rank = m_playerCurrentEntry->m_rank;
    Object& placeholder = m_placeHolderForNewPosition->Owner();
    // Stays empty if the player ends on a fixed row. Otherwise the climbing row becomes the list's
    // own row and is stored here, where ScrollToPlayer looks for it.
    m_previousScorePlayerEntryDisplay.Reset();
    if (FixedRow(rank)) {
        co_await NextFrame();
        rising->PlayDisappearAnimation(m_disappearAnimationDuration);
        Tweens::Delay(*this, m_disappearAnimationDuration, [rising] { rising->Owner().SetActive(false); });
        placeholder.SetActive(false);
        RevealFixedRow();
    } else {
        // It takes the placeholder's place in the list.
        rising->Owner().SetParent(&List(), Keep::LocalPose);
        rising->Owner().SetSiblingIndex(placeholder.SiblingIndex());
        placeholder.SetActive(false);
        m_previousScorePlayerEntryDisplay = rising;
        co_await NextFrame();
        Screens::Play(m_popInSound, Owner().Position());
        rising->PlayPopInAnimation(m_popAnimationDuration);
        rising->ResetRankText();
    }
    PlayCompleteSound(rank);
}

// Ranks 1 to 3 use indices 0 to 2, and later ranks share index 3. A rank of zero or less would
// index before the array, so it plays nothing.
void EndGameLeaderboardDisplay::PlayCompleteSound(int rank) {
    if (rank <= 0) return;
    const std::array sounds{m_finishFirstSound, m_finishSecondSound, m_finishThirdSound, m_finishNormalSound};
    Screens::Play(sounds[std::min(rank - 1, kFixedRows)], Owner().Position());
}

}  // namespace orvex
