/*
 * Waits until a newly assigned grabbable finds a crossbow in either hand, then pauses the
 * countdown and puts up a hint for a set time. Once the hint has run its full time, a saved flag
 * keeps later enables from subscribing again. Dismiss undoes what the routine set up, whether that
 * routine ends by itself or is stopped by OnDisable.
 */
#include "tutorial/hints/crossbow_game_tutorial.h"

#include <algorithm>

#include "core/saves/objects/tutorial_data.h"
#include "core/saves/player_data_manager.h"
#include "game/manager/game_manager.h"
#include "game/manager/level_grabbable_set_up.h"
#include "tutorial/hands.h"

namespace orvex {
namespace {

TutorialPlayerDataObject& Saved() { return PlayerDataManager::Instance().Get<TutorialPlayerDataObject>(); }

bool HoldsCrossbow(const Ref<IHand>& hand) {
    const Ref<Grabbable> held = hand->CurrentGrabbedObject();
    return held && held->Owner().HasTag("Crossbow");
}

}  // namespace

DESCRIBE_TYPE(CrossbowGameTutorial) {
    FIELD(m_tutorialTemplate).Required();
    FIELD(m_tutorialDuration);
    FIELD(m_tutorialStartDelay);
    FIELD(m_offset);
    OPERATION(DisplayTutorial);
}

void CrossbowGameTutorial::OnEnable() {
    if (Saved().InGameCrossbowShown()) return;
    LevelGrabbableSetUp::OnGrabbableAssigned->Subscribe(this, &Self::OnGrabbableAssigned);
}

void CrossbowGameTutorial::OnDisable() {
    LevelGrabbableSetUp::OnGrabbableAssigned->UnsubscribeAll(this);
    m_displaying.Stop();
    Dismiss();
}

void CrossbowGameTutorial::OnGrabbableAssigned() {
    if (std::ranges::any_of(BothHands(), HoldsCrossbow)) DisplayTutorial();
}

void CrossbowGameTutorial::DisplayTutorial() {
    m_displaying.Stop();
    m_displaying = StartRoutine(DisplayRoutine());
}

Routine CrossbowGameTutorial::DisplayRoutine() {
    co_await RealSeconds(m_tutorialStartDelay);
    // After a restart the earlier hint may still be up; it has to go before m_hint is overwritten,
    // or nothing could remove it.
    Dismiss();
    m_waitingGame = GameManager::CurrentGame;
    if (m_waitingGame) m_waitingGame->CountDownPaused = true;
    // A zero offset gives no direction to look along. With (0, 0, 2) the hint looks along (0, 0,
    // -2).
    const Quat facing = m_offset == kZero ? Quat() : LookRotation(-m_offset, Owner().Up());
    m_hint = Instantiate(*m_tutorialTemplate, Owner().Position() + m_offset, facing);

    co_await RealSeconds(m_tutorialDuration);
    LevelGrabbableSetUp::OnGrabbableAssigned->UnsubscribeAll(this);
    // Comes after the full wait, so a hint cut short is not recorded as shown.
    Saved().SetInGameCrossbowShown(true);
    Dismiss();
}

void CrossbowGameTutorial::Dismiss() {
    if (const Ref<GameManager> game = std::exchange(m_waitingGame, {})) game->CountDownPaused = false;
    if (const Ref<Object> hint = std::exchange(m_hint, {})) Destroy(*hint);
}

}  // namespace orvex
