/*
 * Watches one grabbable from frame to frame and glides it home once it has lain elsewhere long
 * enough or is carried too far. OnStart stores the home pose, OnFrame decides, ResetItem takes the
 * item out of the hands and freezes it, and the Return routine moves it until EndReturn restores
 * its state. m_returningItem is set for the length of a glide and blocks a second one; it is kept
 * apart from m_grabbable, which may change meanwhile.
 */
#include "player/grabbing/grabbable_desired_location.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound_cue.h"
#include "audio/triggers/sound_trigger.h"
#include "player/grabbing/grabbable.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(GrabbableDesiredLocation) {
    FIELD(m_grabbable);
    FIELD(m_desiredLocation);
    FIELD(m_releasedResetTimer);
    FIELD(m_resetDuration);
    FIELD(m_resetEase);
    FIELD(m_deleteIfLocationIsNull);
    FIELD(m_minimumMetersBeforeResetting);
    FIELD(m_minimumDegreesBeforeResetting);
    FIELD(m_maxResetDistance);
    FIELD(m_maxCarryDistance);
    FIELD(m_resetParent);
    FIELD(m_freezeOnReset);
    FIELD(m_pullingSound);
    FIELD(m_reachedLocationSound);
    OPERATION(ResetItem);
}

void GrabbableDesiredLocation::OnStart() {
    if (!m_grabbable) return;
    const Object& home = m_desiredLocation ? *m_desiredLocation : Owner();
    m_desiredPosition = m_grabbable->GetSpawnPosition(home);
    m_desiredRotation = home.Rotation();
    m_desiredScale = m_grabbable->Owner().WorldScale();
    m_parent = m_desiredLocation ? m_desiredLocation.Get() : Owner().Parent();
}

void GrabbableDesiredLocation::OnFrame() {
    if (!m_grabbable) return;
    const Object& item = m_grabbable->Owner();
    const float distanceSquared = DistanceSquared(item.Position(), m_desiredPosition);
    const auto isBeyond = [distanceSquared](float limit) { return limit > 0 && distanceSquared > Square(limit); };
    const bool isHeld = m_grabbable->m_state == GrabbableState::Grabbed;
    // Comes before the carry check and so wins when both limits are passed: with a reset limit of
    // 10 and a carry limit of 3, an item held at 5 m is taken back, one at 12 m is not.
    if (isBeyond(m_maxResetDistance)) return;
    if (isHeld && isBeyond(m_maxCarryDistance)) return ResetItem();

    if (distanceSquared > Square(m_minimumMetersBeforeResetting) ||
        Angle(item.Rotation(), m_desiredRotation) > m_minimumDegreesBeforeResetting) {
        // Stays false until EndReturn, so an item put down near home again still glides the last
        // bit when the timer runs out.
        m_inCorrectLocation = false;
    }
    if (m_returningItem) return;
    if (isHeld || m_grabbable->m_state == GrabbableState::FlyingToHand || m_grabbable->m_currentStash) {
        m_resetTimer = 0;
    } else if (!m_inCorrectLocation) {
        m_resetTimer += Time::Delta();
        if (m_resetTimer >= m_releasedResetTimer) ResetItem();
    }
}

void GrabbableDesiredLocation::ResetItem() {
    if (!IsActiveAndEnabled() || m_returningItem || !m_grabbable) return;
    if (m_deleteIfLocationIsNull && !m_desiredLocation) return Destroy(Owner());

    // Read before Return marks the item ungrabbable, or EndReturn would restore the wrong state.
    m_wasUngrabbable = m_grabbable->m_state == GrabbableState::Ungrabbable;
    TakeFromHands();
    m_grabbable->KillFlyRoutine();
    m_grabbable->Freeze(true);
    // Must be set before the routine starts, which takes its item from here.
    m_returningItem = m_grabbable;
    StartRoutine(Return());
}

void GrabbableDesiredLocation::TakeFromHands() {
    if (!Player::Instance) return;
    for (const Ref<IHand>& hand : {Player::Instance->LeftHand(), Player::Instance->RightHand()}) {
        if (hand->CurrentGrabbedObject() == m_grabbable) hand->ReleaseCurrentlyGrabbedObject(false);
    }
}

Routine GrabbableDesiredLocation::Return() {
    const Ref<Object> item = m_returningItem->Owner();
    const Vec3 startPosition = item->Position();
    const Quat startRotation = item->Rotation();
    if (m_pullingSound) m_pullingSound->Play();
    item->SetLocalScale(m_desiredScale);
    if (m_resetParent) item->SetParent(m_parent);
    m_returningItem->SetUngrabbable(true);

    for (float elapsed = 0; elapsed < m_resetDuration;) {
        elapsed += Time::Delta();
        // The clamp makes the last step land on 1: with a duration of 1 s and frames of 0.4 s, the
        // shares before easing are 0.4, 0.8 and 1. A duration of 0 skips the loop, and EndReturn
        // places the item.
        const float share = EvaluateEase(m_resetEase, Clamp01(elapsed / m_resetDuration));
        item->SetPose(Lerp(startPosition, m_desiredPosition, share), Slerp(startRotation, m_desiredRotation, share));
        co_await NextFrame();
        // The item may have been destroyed or swapped during the wait, so this is checked before
        // it is moved again.
        if (!m_returningItem || m_returningItem != m_grabbable) co_return EndReturn();
    }
    if (m_reachedLocationSound) m_reachedLocationSound->Play(AudioManager::Instance(), Owner().Position());
    EndReturn();
}

void GrabbableDesiredLocation::EndReturn() {
    m_resetTimer = 0;
    m_inCorrectLocation = true;
    const Ref<Grabbable> item = std::exchange(m_returningItem, nullptr);
    if (!item) return;
    // An item swapped out during the glide is not moved home, but its grabbability is still
    // restored below.
    if (item == m_grabbable) {
        item->Owner().SetPose(m_desiredPosition, m_desiredRotation);
        item->Freeze(m_freezeOnReset);
    }
    // A held item keeps its state, since SetUngrabbable would overwrite Grabbed.
    if (item->m_state != GrabbableState::Grabbed) item->SetUngrabbable(m_wasUngrabbable);
}

void GrabbableDesiredLocation::OnDisable() {
    // Deactivation stops the glide, which would leave the item ungrabbable for good.
    if (m_returningItem && !Owner().IsActive()) EndReturn();
}

}  // namespace orvex
