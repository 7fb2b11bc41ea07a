/*
 * Opens a part of the world when its unlockable is unlocked, and reports each stage through event
 * lists. At the start, the tracking variant shows the open state, opens now, or subscribes to the
 * other unlockable and waits. If the player has to see the opening, the sequence also needs
 * `StartOpenSequenceIfPossible`, which marks it seen.
 */
#include "core/unlockables/unlockable_world_section.h"

namespace orvex {

DESCRIBE_TYPE(UnlockableWorldSectionConfig) { FIELD(m_condition); }

DESCRIBE_TYPE(UnlockableWorldSectionBase) {
    FIELD(m_onUnlocked);
    FIELD(m_onLocked);
    FIELD(m_onDisplayOpenStateImmediately);
    FIELD(m_onShowOpenSequence);
    FIELD(m_onShowCloseSequence);
    FIELD(m_onUnlockSequenceSkipped);
    FIELD(m_unlockable).Required();
    FIELD(m_playerNeedsToSeeOpenSequence);
    FIELD(m_alwaysDoOpenSequence);
    OPERATION(OnUnlocked);
    OPERATION(StartOpenSequenceIfPossible);
    OPERATION(StartExitSequenceIfPossible);
}

void UnlockableWorldSectionBase::OnUnlocked() {
    if (!m_playerNeedsToSeeOpenSequence) m_onDisplayOpenStateImmediately.Raise();
    m_onUnlocked.Raise();
    // Must come before the sequence is tried, since `NeedToSeeASequence` is false while the
    // unlockable is locked.
    m_unlockable->Unlock();
    if (m_ableToStartOpeningSequence) StartOpenSequenceIfPossible();
}

void UnlockableWorldSectionBase::StartOpenSequenceIfPossible() {
    // Set before the early return, so that if the section is still locked, a later `OnUnlocked`
    // can start the sequence while the player is there.
    m_ableToStartOpeningSequence = true;
    if (!NeedToSeeASequence()) return;
    m_unlockable->SetUnlockSeen(SeenType::Seen);
    m_onShowOpenSequence.Raise();
}

void UnlockableWorldSectionBase::StartExitSequenceIfPossible() {
    m_ableToStartOpeningSequence = false;
    if (NeedToSeeASequence()) m_onShowCloseSequence.Raise();
}

bool UnlockableWorldSectionBase::NeedToSeeASequence() const {
    return m_unlockable->IsUnlocked() && m_playerNeedsToSeeOpenSequence &&
           (m_alwaysDoOpenSequence || !m_unlockable->HasUnlockBeenSeen(SeenType::Seen));
}

DESCRIBE_TYPE(UnlockableWorldSectionUnlockable) {
    FIELD(m_unlockableBeingTracked).Required();
    OPERATION(SkipUnlockSequence);
}

void UnlockableWorldSectionUnlockable::OnStart() {
    if (m_unlockable->IsUnlocked()) {
        (NeedToSeeASequence() ? m_onUnlocked : m_onDisplayOpenStateImmediately).Raise();
    } else if (m_unlockableBeingTracked->IsUnlocked()) {
        // The tracked unlockable is already open, so the handler is called directly instead of
        // waiting for its event.
        OnUnlocked();
    } else {
        m_onLocked.Raise();
        m_unlockableBeingTracked->OnUnlock.Subscribe(this, &Self::OnUnlocked);
    }
}

void UnlockableWorldSectionUnlockable::OnUnlocked() {
    UnlockableWorldSectionBase::OnUnlocked();
    m_unlockableBeingTracked->OnUnlock.Unsubscribe(this, &Self::OnUnlocked);
}

void UnlockableWorldSectionUnlockable::SkipUnlockSequence() {
    // Once the opening has been seen, a skip does nothing: no event is raised and no door is
    // touched.
    if (m_unlockable->HasUnlockBeenSeen(SeenType::Seen)) return;
    m_unlockable->Unlock();
    m_unlockable->SetUnlockSeen(SeenType::Seen);
    m_onUnlockSequenceSkipped.Raise();
    if (const Ref<ILockedDoor> door = GetComponentInChildren<ILockedDoor>()) door->UnlockDoor();
}

}  // namespace orvex
