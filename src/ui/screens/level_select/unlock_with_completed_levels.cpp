/*
 * Unlocks an item once enough levels of a mode are complete, and shows the progress towards it.
 * The unlocking follows changes to the saved level data, whereas the panels wait for the canvas
 * callback to set m_active and for OnFrame to find the player in range. The panels are then chosen
 * once, and the choice is armed again when the canvas goes off. Whether the unlock has been seen
 * decides between the one-time animation and the plain unlocked state.
 */
#include "ui/screens/level_select/unlock_with_completed_levels.h"

#include "core/saves/player_data_manager.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "game/levels/game_mode.h"
#include "player/rig/player.h"
#include "player/rig/player_body.h"
#include "ui/screens/game/ui_progress_bar.h"
#include "ui/screens/screen_helpers.h"
#include "world/areas/area_manager.h"
#include "world/areas/lod_canvas.h"

namespace orvex {

DESCRIBE_TYPE(UnlockWithCompletedLevels) {
    FIELD(m_unlockableConfig).Required();
    FIELD(m_gameModeBeingTracked).Required();
    FIELD(m_progressPanel);
    FIELD(m_completedPanel);
    FIELD(m_unlockedPanel);
    FIELD(m_levelsUnlockedProgress);
    FIELD(m_levelsUnlockedText);
    FIELD(m_progressBar);
    FIELD(m_boardAnimator);
    FIELD(m_playerOutOfRange);
    FIELD(m_amountOfLevelNeededToUnlock);
    FIELD(m_firstUnlockMinAnimationDelay);
    FIELD(m_levelPassedMinAnimationDelay);
    FIELD(m_unlockOnCompletion);
    FIELD(m_disableWhenUnlocked);
    FIELD(m_disableOnAreaEnter);
    OPERATION(Unlock);
    OPERATION(SetVisualsToCompleted);
    OPERATION(OnLocalize);
}

void UnlockWithCompletedLevels::OnCreate() {
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<GameLevelsPlayerDataObject>(
        this, &Self::UnlockIfConditionMet);
    Localisation::OnLocalize->Subscribe(this, &Self::OnLocalize);
    if (const Ref<LODCanvas> canvas = GetComponentInParent<LODCanvas>())
        canvas->m_onLODMatched.Subscribe(this, &Self::OnLODCanvasStateChanged);
    SetVisuals(false, false, false);
    // Levels completed before this point are the baseline, so the level-passed animation plays
    // only for later ones.
    m_previousAmountLevelUnlocked = m_gameModeBeingTracked->GetNumCompletedLevels();
}

bool UnlockWithCompletedLevels::IsCompleted() const {
    return m_gameModeBeingTracked->GetNumCompletedLevels() >= m_amountOfLevelNeededToUnlock;
}

void UnlockWithCompletedLevels::Unlock() { m_unlockableConfig->Unlock(); }

void UnlockWithCompletedLevels::UnlockIfConditionMet() {
    // The IsUnlocked test keeps later data changes from unlocking again. With m_unlockOnCompletion
    // off, reaching the target does nothing here and Unlock has to be called explicitly.
    if (m_unlockOnCompletion && !m_unlockableConfig->IsUnlocked() && IsCompleted()) Unlock();
}

void UnlockWithCompletedLevels::OnLODCanvasStateChanged(bool active) {
    // The exchange stores the new state and yields the old one, so only a change from on to off
    // gets past this line.
    if (!std::exchange(m_active, active) || active) return;
    m_checkedUnlockStateDuringEnableCycle = false;
    SetVisuals(false, false, false);
}

void UnlockWithCompletedLevels::OnFrame() {
    // The distance is worked out last, and only while a check is still due. Levels completed while
    // the player stands here do not bring another check until the canvas has gone off and on
    // again.
    if (!m_active || m_checkedUnlockStateDuringEnableCycle || !IsPlayerNear()) return;
    m_checkedUnlockStateDuringEnableCycle = true;
    ShowState();
    UpdateProgressText();
}

bool UnlockWithCompletedLevels::IsPlayerNear() const {
    if (!Player::Instance || !Player::Instance->Body()) return false;
    const Vec3 offset = Player::Instance->Body()->Owner().Position() - Owner().Position();
    // Both sides are squared, which spares a square root. With a range of 15, an offset of (9, 0,
    // 12) gives 81 + 144 = 225, which is just near enough.
    return glm::dot(offset, offset) <= m_playerOutOfRange * m_playerOutOfRange;
}

void UnlockWithCompletedLevels::ShowState() {
    // The completed panel is for a target that is met while the item is still locked, as can
    // happen when m_unlockOnCompletion is off.
    if (!m_unlockableConfig->IsUnlocked()) return IsCompleted() ? SetVisualsToCompleted() : SetVisualsToInProgress();
    if (m_unlockableConfig->HasUnlockBeenSeen(SeenType::Seen)) {
        SetVisualsToUnlocked();
    } else {
        ShowFirstTimeUnlockVisuals();
    }
    // AreaType::Unknown means that no area has been chosen, so the area lookup is skipped.
    if (m_disableWhenUnlocked ||
        (m_disableOnAreaEnter != AreaType::Unknown && AreaManager::IsUnlocked(m_disableOnAreaEnter)))
        Owner().SetActive(false);
}

void UnlockWithCompletedLevels::SetVisuals(bool progress, bool completed, bool unlocked) {
    Screens::SetActive(m_progressPanel, progress);
    Screens::SetActive(m_completedPanel, completed);
    Screens::SetActive(m_unlockedPanel, unlocked);
}

void UnlockWithCompletedLevels::SetVisualsToUnlocked() {
    SetVisuals(false, false, true);
    Animate(AnimatorStringIds::Unlocked);
}

void UnlockWithCompletedLevels::ShowFirstTimeUnlockVisuals() {
    SetVisuals(false, false, true);
    // It is marked before the animation starts, so the next activation shows the plain unlocked
    // state even if this animation is cut short.
    m_unlockableConfig->SetUnlockSeen(SeenType::Seen);
    StartRoutine(DelayBeforeStartingAnimation(AnimatorStringIds::FirstUnlock, m_firstUnlockMinAnimationDelay));
}

void UnlockWithCompletedLevels::SetVisualsToInProgress() {
    SetVisuals(true, false, false);
    const int completed = m_gameModeBeingTracked->GetNumCompletedLevels();
    // The old count is swapped for the new one in the same step. Going from 3 to 5 plays the
    // animation once, and a later visit still at 5 plays nothing.
    if (completed > std::exchange(m_previousAmountLevelUnlocked, completed))
        StartRoutine(DelayBeforeStartingAnimation(AnimatorStringIds::LevelPassed, m_levelPassedMinAnimationDelay));
}

Routine UnlockWithCompletedLevels::DelayBeforeStartingAnimation(AnimatorId trigger, float delay) {
    // The delay is a minimum. Without a board animator there is nothing more to wait for and the
    // trigger follows at once.
    co_await Seconds(delay);
    while (m_boardAnimator && m_boardAnimator->NormalizedTime() < 0.9f) co_await NextFrame();
    Animate(trigger);
}

void UnlockWithCompletedLevels::Animate(AnimatorId trigger) {
    if (const Ref<Animator> animator = GetComponent<Animator>()) animator->SetTrigger(trigger);
}

void UnlockWithCompletedLevels::UpdateProgressText() {
    const int current = m_gameModeBeingTracked->GetNumCompletedLevels();
    const int needed = m_amountOfLevelNeededToUnlock;
    // With 3 of 5 levels complete, {current} becomes 3, {diff} 2 and {max} 5. With 7 complete,
    // {diff} is held at 0 instead of going to -2.
    std::string text = ReplaceAll(m_levelsUnlockedText.Text(), "{current}", std::to_string(current));
    text = ReplaceAll(text, "{diff}", std::to_string(std::max(0, needed - current)));
    Screens::SetText(m_levelsUnlockedProgress, ReplaceAll(text, "{max}", std::to_string(needed)));
    // 3 of 5 gives 0.6. A target of 0 takes the first branch, so the division never has a zero
    // divisor.
    if (m_progressBar)
        m_progressBar->SetProgress(current >= needed ? 1 : static_cast<float>(current) / static_cast<float>(needed));
}

}  // namespace orvex
