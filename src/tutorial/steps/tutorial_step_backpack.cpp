/*
 * Follows the offered objects through static grab, pull, highlight and stash events, subscribed
 * from StartStep until disabling. Handlers look up the entries that fit the object and raise their
 * lists; grabs and releases also keep a running count that picks which step-wide list to raise.
 * The first fitting stash completes the step, after setting the branch if that is wanted.
 */
#include "tutorial/steps/tutorial_step_backpack.h"

#include <algorithm>

#include "player/grabbing/object_stash.h"
#include "tutorial/steps/grabbable_match.h"
#include "tutorial/tutorial.h"

namespace orvex {
namespace {

constexpr int kHandCount = 2;

}  // namespace

DESCRIBE_TYPE(TutorialStepBackpack::StashedGrabbableData) {
    FIELD(m_grabbable);
    FIELD(m_grabbableTag);
    FIELD(m_wantedBranchID);
    FIELD(m_onPulled);
    FIELD(m_onGrabbed);
    FIELD(m_onReleased);
    FIELD(m_onStashed);
    FIELD(m_triggerWhenDiffType);
    FIELD(m_onHighlightActivated);
    FIELD(m_onHighlightDeactivated);
}

DESCRIBE_TYPE(TutorialStepBackpack) {
    FIELD(m_onAllObjectsGrabbed);
    FIELD(m_onAllObjectsReleased);
    FIELD(m_onSingleObjectGrabbed);
    FIELD(m_branchOnCompletion);
    FIELD(m_grabbableObjects);
}

bool TutorialStepBackpack::StashedGrabbableData::Matches(const Grabbable& grabbable) const {
    return IsWantedGrabbable(grabbable, m_grabbable, m_grabbableTag);
}

void TutorialStepBackpack::StartStep() {
    Grabbable::OnObjectGrabbed->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnGrabbed(grabbable); });
    Grabbable::OnObjectReleased->Subscribe(this, [this](Grabbable& grabbable, Hand*) { OnReleased(grabbable); });
    Grabbable::OnObjectPulled->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnPulled(grabbable); });
    Grabbable::OnObjectHighlightToggled->Subscribe(this, &Self::OnHighlightToggled);
    ObjectStash::OnObjectStashed->Subscribe(this, &Self::OnStashed);
    TutorialStep::StartStep();
}

void TutorialStepBackpack::OnDisable() {
    Grabbable::OnObjectGrabbed->UnsubscribeAll(this);
    Grabbable::OnObjectReleased->UnsubscribeAll(this);
    Grabbable::OnObjectPulled->UnsubscribeAll(this);
    Grabbable::OnObjectHighlightToggled->UnsubscribeAll(this);
    ObjectStash::OnObjectStashed->UnsubscribeAll(this);
}

void TutorialStepBackpack::OnPulled(const Grabbable& grabbable) {
    for (StashedGrabbableData& entry : m_grabbableObjects) {
        // Compares identity alone, so an entry with just a tag never reacts to a pull. The search
        // ends at the first entry found.
        if (entry.m_grabbable == &grabbable) return entry.m_onPulled.Raise();
    }
}

void TutorialStepBackpack::OnGrabbed(const Grabbable& grabbable) {
    bool matched = false;
    for (StashedGrabbableData& entry : m_grabbableObjects) {
        if (!entry.Matches(grabbable)) continue;
        matched = true;
        // Counts matching entries, not hands, so the comparison with kHandCount means "both hands"
        // only while each object fits a single entry.
        ++m_objectsGrabbed;
        entry.m_wasGrabbed = true;
        entry.m_wasReleased = false;
        entry.m_onGrabbed.Raise();
    }
    // The first matching grab brings the count to 1 and raises the single list; one in the other
    // hand brings it to 2 and raises the list for all.
    if (m_objectsGrabbed == kHandCount) {
        m_onAllObjectsGrabbed.Raise();
    } else if (matched) {
        m_onSingleObjectGrabbed.Raise();
    }
}

void TutorialStepBackpack::OnReleased(const Grabbable& grabbable) {
    bool matched = false;
    for (StashedGrabbableData& entry : m_grabbableObjects) {
        if (!entry.Matches(grabbable)) continue;
        matched = true;
        --m_objectsGrabbed;
        entry.m_wasGrabbed = false;
        entry.m_wasReleased = true;
        entry.m_onReleased.Raise();
    }
    if (m_objectsGrabbed == 0) {
        m_onAllObjectsReleased.Raise();
    } else if (matched) {
        // Going from 2 to 1 leaves one object in hand, so the list for a single grab is raised
        // again.
        m_onSingleObjectGrabbed.Raise();
    }
}

void TutorialStepBackpack::OnHighlightToggled(const Grabbable& grabbable, bool on) {
    bool fired = false;
    for (StashedGrabbableData& entry : m_grabbableObjects) {
        if (!entry.Matches(grabbable)) continue;
        // Once set, this stays set for the rest of the loop. If two entries share the tag "Bow",
        // the first stores it as the previous tag below, and the second would otherwise be
        // silenced by it.
        fired |= !entry.m_triggerWhenDiffType || m_previousGrabbableTag != entry.m_grabbableTag;
        if (!fired) continue;
        (on ? entry.m_onHighlightActivated : entry.m_onHighlightDeactivated).Raise();
        entry.m_wasHighlighted = on;
        // Only switching on updates the tag. With m_triggerWhenDiffType, highlighting "Blade"
        // twice running announces it once, and a "Bow" after that is announced again.
        if (on) m_previousGrabbableTag = entry.m_grabbableTag;
    }
}

void TutorialStepBackpack::OnStashed(const Grabbable& grabbable) {
    // Unlike grabs, a stash goes to the first matching entry only, so the order of entries decides
    // which branch an object matching several will choose.
    const auto entry = std::ranges::find_if(m_grabbableObjects, [&](const auto& it) { return it.Matches(grabbable); });
    if (entry == m_grabbableObjects.end()) return;
    entry->m_wasStashed = true;
    entry->m_onStashed.Raise();
    // Later stashes still raise their entry's list above, but can no longer change the branch.
    if (IsComplete) return;
    if (m_branchOnCompletion) {
        // The branch is set before Complete, so that it is already in place when completion is
        // handled.
        Tutorial::Instance->SetBranch(entry->m_wantedBranchID);
        Complete();
    }
    IsComplete = true;
}

}  // namespace orvex
