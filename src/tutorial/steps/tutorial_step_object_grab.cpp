/*
 * Counts grabs, pulls and releases of a list of objects and finishes the step once each entry is
 * satisfied. The game-wide grabbable events reach the handlers from StartStep until OnDisable; the
 * handlers mark the matching entries and sum them up in two flags, one of which OnFrame copies
 * into IsComplete. While it runs, the step can also stop hand swapping and lock a grabbed object
 * to the hand, which Abandon undoes.
 */
#include "tutorial/steps/tutorial_step_object_grab.h"

#include <algorithm>

#include "player/hands/hand.h"
#include "tutorial/hands.h"
#include "tutorial/steps/grabbable_match.h"

namespace orvex {

DESCRIBE_TYPE(TutorialStepObjectGrab::Data) {
    FIELD(m_grabbable);
    FIELD(m_grabbableTag);
    FIELD(m_onPulled);
    FIELD(m_onGrabbed);
}

DESCRIBE_TYPE(TutorialStepObjectGrab) {
    FIELD(m_completeOnRelease);
    FIELD(m_lockGrabbableToHandOnGrab);
    FIELD(m_disableHandSwapping);
    FIELD(m_objects);
}

bool TutorialStepObjectGrab::Data::Matches(const Grabbable& grabbable) const {
    return IsWantedGrabbable(grabbable, m_grabbable, m_grabbableTag);
}

void TutorialStepObjectGrab::StartStep() {
    Grabbable::OnObjectGrabbed->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnGrabbed(grabbable); });
    Grabbable::OnObjectReleased->Subscribe(this, [this](Grabbable& grabbable, Hand*) { OnReleased(grabbable); });
    Grabbable::OnObjectPulled->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnPulled(grabbable); });
    SetHandSwapping(false);
    m_allObjectsGrabbed = m_allObjectsReleased = false;
    TutorialStep::StartStep();

    // An object that is already in a hand was grabbed before the subscription, so it is counted
    // here. An entry with only a tag has no object to ask and waits for the next grab.
    for (Data& entry : m_objects) {
        if (entry.m_grabbable && entry.m_grabbable->CurrentState() == GrabbableState::Grabbed) NoteGrab(entry);
    }
    // True for an empty list as well, so a step without objects that completes on grabbing is done
    // at once.
    m_allObjectsGrabbed = std::ranges::all_of(m_objects, &Data::m_wasGrabbed);
}

void TutorialStepObjectGrab::Complete() {
    TutorialStep::Complete();
    SetHandSwapping(true);
}

void TutorialStepObjectGrab::Abandon() {
    TutorialStep::Abandon();
    SetHandSwapping(true);
    // The exchange empties the list, so a second call finds nothing to unlock.
    for (const Ref<Grabbable>& grabbable : std::exchange(m_lockedToHand, {})) {
        if (grabbable) grabbable->CanBeReleased = true;
    }
}

void TutorialStepObjectGrab::OnDisable() {
    Grabbable::OnObjectGrabbed->UnsubscribeAll(this);
    Grabbable::OnObjectReleased->UnsubscribeAll(this);
    Grabbable::OnObjectPulled->UnsubscribeAll(this);
}

void TutorialStepObjectGrab::SetHandSwapping(bool enabled) const {
    // With the option off the step leaves swapping alone in both directions.
    if (!m_disableHandSwapping || !Player::Instance) return;
    for (const Ref<IHand>& hand : BothHands()) hand.As<Hand>()->SwappingObjectHandEnabled = enabled;
}

void TutorialStepObjectGrab::NoteGrab(Data& entry) {
    entry.m_wasGrabbed = true;
    entry.m_onGrabbed.Raise();
}

void TutorialStepObjectGrab::OnGrabbed(Grabbable& grabbable) {
    // The loop goes on after a match: two entries with the same tag are both satisfied by one
    // grab. A repeated grab raises the entry's list again.
    for (Data& entry : m_objects) {
        if (!entry.Matches(grabbable)) continue;
        if (m_lockGrabbableToHandOnGrab) {
            grabbable.CanBeReleased = false;
            m_lockedToHand.emplace_back(grabbable);
        }
        NoteGrab(entry);
    }
    m_allObjectsGrabbed = std::ranges::all_of(m_objects, &Data::m_wasGrabbed);
}

void TutorialStepObjectGrab::OnReleased(const Grabbable& grabbable) {
    // The |= keeps an earlier release, so objects can be let go one after another in any order.
    for (Data& entry : m_objects) entry.m_wasReleased |= entry.Matches(grabbable);
    m_allObjectsReleased = std::ranges::all_of(m_objects, &Data::m_wasReleased);
}

void TutorialStepObjectGrab::OnPulled(const Grabbable& grabbable) {
    for (Data& entry : m_objects) {
        // Compares the object itself, not the tag, and the return below ends the search at the
        // first entry that holds it.
        if (entry.m_grabbable != &grabbable) continue;
        entry.m_wasReleased = true;
        return entry.m_onPulled.Raise();
    }
}

}  // namespace orvex
