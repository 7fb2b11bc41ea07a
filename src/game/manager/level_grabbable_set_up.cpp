/*
 * Puts a level's weapons into the player's hands when a game starts and takes them away on pause
 * and game over. Game events mostly don't act at once: they store one delayed action, which
 * OnFrame runs when its time is up. AssignGrabbables records what each hand holds and locks
 * grabbing, and RemoveGrabbables undoes this. On a pause it also keeps a record per hand, from
 * which the resume gives the same objects back. OnDisable and a quit drop the pending action and
 * all records, so no lock outlives the game.
 */
#include "game/manager/level_grabbable_set_up.h"

#include <algorithm>

#include "core/events/flow_events.h"
#include "core/pools/object_pool.h"
#include "core/types/layers.h"
#include "engine/system/log.h"
#include "game/manager/game_manager.h"
#include "player/grabbing/grabbable.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

// Needs an existing player. OnFrame checks for one before it runs a delayed action.
std::array<Ref<IHand>, 2> Hands() { return {Player::Instance->LeftHand(), Player::Instance->RightHand()}; }

void LetGo(IHand& hand) {
    if (!hand.IsFree()) hand.ReleaseCurrentlyGrabbedObject(false);
}

}  // namespace

DESCRIBE_TYPE(LevelGrabbableSetUp) {
    FIELD(m_alwaysKeepGrabbableOnGameOver);
    FIELD(m_defaultParticleEffect);
    FIELD(m_startGameAssigningDelay);
    FIELD(m_resumeGameAssigningDelay);
    FIELD(m_gameOverRemovingDelay);
    FIELD(m_gamePausedRemovingDelay);
}

void LevelGrabbableSetUp::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventGameSequenceStarted>(this, &Self::OnGameSequenceStarted);
    GameEvent::AddEventTypeCallback<GameEventGameCountdownStarted>(this, &Self::OnCountdownStarted);
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &Self::OnGamePaused);
    GameEvent::AddEventTypeCallback<GameEventResumeCountdownStarted>(this, &Self::OnResumeCountdownStarted);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
}

void LevelGrabbableSetUp::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventGameSequenceStarted>(this, &Self::OnGameSequenceStarted);
    GameEvent::RemoveEventTypeCallback<GameEventGameCountdownStarted>(this, &Self::OnCountdownStarted);
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &Self::OnGamePaused);
    GameEvent::RemoveEventTypeCallback<GameEventResumeCountdownStarted>(this, &Self::OnResumeCountdownStarted);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &Self::OnGameOver);
    // A pending action, hidden weapons and the grab lock would otherwise outlast the component's
    // active time.
    m_onDelayComplete = nullptr;
    DiscardPutAway();
    FreeHands();
}

void LevelGrabbableSetUp::OnFrame() {
    if (!m_onDelayComplete) return;
    m_waitDelayTime -= Time::Delta();
    if (m_waitDelayTime > 0) return;
    // Cleared before the call, so the action runs once. Without a player it is dropped, not
    // retried.
    const Action action = std::exchange(m_onDelayComplete, nullptr);
    if (Player::Instance) (this->*action)(*m_levelAssignment, m_setDueToPause);
}

// There is a single slot, so a new request replaces the one still waiting. If the resume countdown
// starts before a pause's removal has run, that removal never happens and the weapons simply stay
// in the hands. The level must not be null, because OnFrame dereferences it.
void LevelGrabbableSetUp::StartWaitingForDelay(float delay, Action action, const Ref<Level>& level, bool dueToPausing) {
    m_waitDelayTime = delay;
    m_onDelayComplete = action;
    m_levelAssignment = level;
    m_setDueToPause = dueToPausing;
}

void LevelGrabbableSetUp::StopHandsFromGrabbing() {
    if (!Player::Instance) return;
    for (const Ref<IHand>& hand : Hands()) hand->SetPullingAndGrabbingEnabled(false);
    for (const Ref<IHand>& hand : Hands())
        if (hand->IsFree()) hand->ReleaseCurrentlyGrabbedObject(false);
}

void LevelGrabbableSetUp::OnGameSequenceStarted() { StopHandsFromGrabbing(); }

void LevelGrabbableSetUp::OnCountdownStarted(const GameEventGameCountdownStarted& event) {
    // A restart is passed on as if it were a resume. OnGameOver leaves the pause records alone on
    // a restart, so weapons put away by a pause come back from there.
    StartWaitingForDelay(m_startGameAssigningDelay, &Self::AssignGrabbables, event.Level, event.m_dueToRestart);
}

void LevelGrabbableSetUp::OnGamePaused(const GameEventGamePaused& event) {
    // The end of a pause is ignored here, because the weapons return only with the resume
    // countdown.
    if (!event.m_isPaused) return;
    StartWaitingForDelay(m_gamePausedRemovingDelay, &Self::RemoveGrabbables,
                         GameManager::CurrentGame->CurrentlySelectedLevel(), true);
}

void LevelGrabbableSetUp::OnResumeCountdownStarted() {
    StartWaitingForDelay(m_resumeGameAssigningDelay, &Self::AssignGrabbables,
                         GameManager::CurrentGame->CurrentlySelectedLevel(), true);
}

// A finished game loses its weapons after a delay and a quit is cleaned up at once. A restart
// changes nothing, so that the next countdown can reuse what is held or put away.
void LevelGrabbableSetUp::OnGameOver(const GameEventGameOver& event) {
    if (!event.m_abortedGame) {
        StartWaitingForDelay(m_gameOverRemovingDelay, &Self::RemoveGrabbables, event.Level, false);
    } else if (event.m_gameOverReason == GameOverReason::Quit) {
        // Otherwise an assignment still waiting could put weapons into the hands after the player
        // has quit.
        m_onDelayComplete = nullptr;
        DiscardPutAway();
        FreeHands();
    } else if (event.m_gameOverReason != GameOverReason::Restart) {
        RemoveGrabbables(*event.Level, false);
    }
}

void LevelGrabbableSetUp::AssignGrabbables(const Level& level, bool dueToPausing) {
    const Ref<GrabbableAssignmentConfigBase> config = level.m_grabbableAssignmentConfig;
    if (!config) return;
    // The records describe only the current assignment; KeepInHand fills them again below.
    m_grabbableHandAssignments.clear();
    const auto [left, right] = Hands();
    // Without a pause's records there is nothing to give back, and the weapons in the hands are still the game's.
    if (dueToPausing && (m_leftHandPaused || m_rightHandPaused)) {
        for (const Ref<IHand>& hand : {left, right})
            SetCorrectGrabbableToHand(PausedRecordOf(*hand).value_or(GrabbableHandAssignment()).m_handAssignment, *hand,
                                      true);
    } else {
        const HandAssignment leftAssignment = config->GetLeftAssignment();
        const HandAssignment rightAssignment = config->GetRightAssignment();
        // Weapons already in the hands take precedence over the level's own assignment.
        if (left->CurrentGrabbedObject() || right->CurrentGrabbedObject()) {
            SetupPlayerToUseAnyGrabbables();
        } else {
            SetCorrectGrabbableToHand(leftAssignment, *left, false);
            SetCorrectGrabbableToHand(rightAssignment, *right, false);
        }
    }
    // Taken under this component's key, and given back by RemoveGrabbables or FreeHands.
    Player::Instance->GrabBlock.Lock(this);
    OnGrabbableAssigned->Raise();
}

// Gives one hand its weapon, or empties it when the assignment is Unassigned. When resuming, a
// hand with any other assignment must have a pause record, because the record is dereferenced.
void LevelGrabbableSetUp::SetCorrectGrabbableToHand(const HandAssignment& assignment, IHand& hand, bool dueToPausing) {
    if (assignment.m_itemType == ItemType::Unassigned) return LetGo(hand);
    const Ref<Grabbable> held = hand.CurrentGrabbedObject();
    Ref<Grabbable> grabbable;
    if (dueToPausing) {
        grabbable = PausedRecordOf(hand)->m_currentGrabbable;
        if (!grabbable) {
            // The recorded object can be gone by the time of the resume, so a fresh one of the
            // same assignment takes its place.
            grabbable = ObjectPool::GetObject(assignment.m_grabbable);
            LogError("[LevelGrabbableSetUP] PauseAssignment Grabbable was null assigning default");
        }
        // A single weapon stays in the hand through a pause, so it only needs to be recorded and
        // locked again, not grabbed.
        if (held && held == grabbable) return KeepInHand(*held, assignment);
        LetGo(hand);
        // The weapon may have changed hands during the pause, so the other hand has to give it up
        // before this one grabs it.
        if (hand.OtherHand()->CurrentGrabbedObject() == grabbable) LetGo(*hand.OtherHand());
    } else {
        if (held && assignment.m_grabbable && held->Owner().Tag() == assignment.m_grabbable->Owner().Tag())
            return KeepInHand(*held, assignment);
        grabbable = ObjectPool::GetObject(assignment.m_grabbable);
    }
    if (!grabbable) return LogError("Could not get this Grabbable");

    // A weapon put away by a pause was deactivated in RemoveGrabbable.
    grabbable->Owner().SetActive(true);
    KeepInHand(*grabbable, assignment);
    hand.ForceGrab(*grabbable);
    SpawnParticleIfNotNull(assignment, grabbable->Owner());
}

// Plays with whatever the player brought along. A bow is kept alone and the other hand is emptied.
// Otherwise an empty hand gets a copy of what the other holds: a pooled weapon on the left and
// nothing on the right ends as two weapons and two records. At least one hand must hold something,
// because the empty hand reads the other's object without a check.
void LevelGrabbableSetUp::SetupPlayerToUseAnyGrabbables() {
    for (const Ref<IHand>& hand : Hands()) {
        const Ref<Grabbable> held = hand->CurrentGrabbedObject();
        if (!held || !held->Owner().HasTag(Tags::Bow)) continue;
        KeepInHand(*held, AssignmentOf(*held));
        return LetGo(*hand->OtherHand());
    }
    for (const Ref<IHand>& hand : Hands()) {
        if (hand->CurrentGrabbedObject()) continue;
        const HandAssignment twin = AssignmentOf(*hand->OtherHand()->CurrentGrabbedObject());
        // If no copy can be had, the hand stays empty and the last loop records only the weapon
        // that is there.
        if (const Ref<Grabbable> copy = ObjectPool::GetObject(twin.m_grabbable)) {
            hand->ForceGrab(*copy);
            SpawnParticleIfNotNull(twin, copy->Owner());
        }
    }
    for (const Ref<IHand>& hand : Hands())
        if (const Ref<Grabbable> held = hand->CurrentGrabbedObject()) KeepInHand(*held, AssignmentOf(*held));
}

// Records the object and forbids letting go of it. RemoveGrabbables lifts this for what the hands
// hold, FreeHands for everything recorded.
void LevelGrabbableSetUp::KeepInHand(Grabbable& grabbable, const HandAssignment& assignment) {
    m_grabbableHandAssignments.push_back({grabbable, assignment});
    grabbable.CanBeReleased = false;
}

// An object that belongs to no pool has no template, so it gets no twin.
LevelGrabbableSetUp::HandAssignment LevelGrabbableSetUp::AssignmentOf(const Grabbable& held) const {
    const Ref<ObjectPool> pool = held.IsPooledObject() ? held.PooledObject()->Pool : nullptr;
    return {.m_grabbable = pool ? pool->Template()->GetComponent<Grabbable>() : nullptr,
            .m_particleEffect = m_defaultParticleEffect,
            .m_itemType = Utils::ConvertTagIntoItemType(held.Owner().Tag())};
}

void LevelGrabbableSetUp::RemoveGrabbables(const Level& level, bool dueToPausing) {
    if (!level.m_grabbableAssignmentConfig) return;
    // Paused again before the hand-back: what is put away stays so.
    const bool isPutAway = m_leftHandPaused && m_leftHandPaused->m_currentGrabbable &&
                           !m_leftHandPaused->m_currentGrabbable->Owner().IsActiveSelf();
    // Going on would clear the records and lose the way back to the hidden weapons. The grab lock
    // was already released by the pause that hid them.
    if (dueToPausing && isPutAway) return;
    m_leftHandPaused = m_rightHandPaused = std::nullopt;
    const auto [left, right] = Hands();
    const bool holdsTwo = left->CurrentGrabbedObject() && right->CurrentGrabbedObject();
    for (const Ref<IHand>& hand : {left, right})
        if (const Ref<Grabbable> held = hand->CurrentGrabbedObject()) held->CanBeReleased = true;

    // Two held weapons are hidden on a pause, and on game over they are recycled or destroyed
    // unless m_alwaysKeepGrabbableOnGameOver is set. A single weapon always stays in the hand: a
    // pause merely records it, and after a game over the player may let go of it.
    if (holdsTwo && (dueToPausing || !m_alwaysKeepGrabbableOnGameOver)) {
        for (const GrabbableHandAssignment& record : m_grabbableHandAssignments)
            if (record.m_currentGrabbable) RemoveGrabbable(record, dueToPausing);
    } else if (dueToPausing) {
        const IHand& hand = left->CurrentGrabbedObject() ? *left : *right;
        const auto record = std::ranges::find(m_grabbableHandAssignments, hand.CurrentGrabbedObject(),
                                              &GrabbableHandAssignment::m_currentGrabbable);
        if (record != m_grabbableHandAssignments.end()) PausedRecordOf(hand) = *record;
    }
    Player::Instance->GrabBlock.Release(this);
}

void LevelGrabbableSetUp::RemoveGrabbable(const GrabbableHandAssignment& record, bool dueToPausing) {
    Grabbable& grabbable = *record.m_currentGrabbable;
    const auto [left, right] = Hands();
    // Looked up before the release, since afterwards the hand no longer shows which object it
    // held. An object that is not in the left hand is taken to be in the right.
    IHand& hand = left->CurrentGrabbedObject() == &grabbable ? *left : *right;
    hand.ReleaseCurrentlyGrabbedObject(false);
    // Placed while the object still has its position, before it is hidden, recycled or destroyed.
    SpawnParticleIfNotNull(record.m_handAssignment, grabbable.Owner());
    if (!dueToPausing) return RecycleOrDestroyGrabbable(grabbable);

    grabbable.Owner().SetActive(false);
    // The lock is held for as long as the weapon is put away and is not lifted by the resume.
    // RecycleOrDestroyGrabbable or FreeHands releases it.
    if (grabbable.IsPooledObject()) grabbable.PooledObject()->m_customStategyRecyclable.Lock(this);
    PausedRecordOf(hand) = record;
}

void LevelGrabbableSetUp::RecycleOrDestroyGrabbable(Grabbable& grabbable) {
    if (!grabbable.IsPooledObject()) return Destroy(grabbable.Owner());
    // A pause may have locked the object, so the lock is lifted before it goes back to its pool.
    grabbable.PooledObject()->m_customStategyRecyclable.Release(this);
    grabbable.PooledObject()->Recycle();
}

void LevelGrabbableSetUp::DiscardPutAway() {
    for (auto* paused : {&m_leftHandPaused, &m_rightHandPaused}) {
        const Ref<Grabbable> grabbable =
            std::exchange(*paused, std::nullopt).value_or(GrabbableHandAssignment()).m_currentGrabbable;
        // A recorded object that is still active is a single weapon in the player's hand. It is
        // left there, and FreeHands makes it releasable.
        if (grabbable && !grabbable->Owner().IsActiveSelf()) RecycleOrDestroyGrabbable(*grabbable);
    }
}

// Lifts the restrictions but takes nothing out of the hands. The exchange empties the list, so a
// second call finds no records and only releases the grab lock again.
void LevelGrabbableSetUp::FreeHands() {
    for (const GrabbableHandAssignment& record : std::exchange(m_grabbableHandAssignments, {})) {
        const Ref<Grabbable>& grabbable = record.m_currentGrabbable;
        if (grabbable) grabbable->CanBeReleased = true;
        if (grabbable && grabbable->IsPooledObject())
            grabbable->PooledObject()->m_customStategyRecyclable.Release(this);
    }
    if (Player::Instance) Player::Instance->GrabBlock.Release(this);
}

// Returns the slot itself, so callers can write a record through it as well as read one.
std::optional<LevelGrabbableSetUp::GrabbableHandAssignment>& LevelGrabbableSetUp::PausedRecordOf(const IHand& hand) {
    return hand.Side() == HandSide::Left ? m_leftHandPaused : m_rightHandPaused;
}

void LevelGrabbableSetUp::SpawnParticleIfNotNull(const HandAssignment& assignment, const Object& at) {
    ObjectPool::GetObject(assignment.m_particleEffect, at.Position(), at.Rotation());
}

}  // namespace orvex
