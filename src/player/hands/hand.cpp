/*
 * Drives a hand from three sides. The physics step casts a cone and selects what it finds, the
 * frame turns button changes into releasing, unstashing or pulling, and trigger callbacks grab,
 * swap hands or note a usable stash. They share the held, selected and pulled objects and the
 * current stash. Grabs end in `GrabObject` or `GrabObjectFromOtherHand`, and releases pass through
 * `ReleaseCurrentlyGrabbedObject`, which may put the object into the current stash before the hand
 * forgets it.
 */
#include "player/hands/hand.h"

#include <algorithm>

#include "core/geometry/cone_cast.h"
#include "core/types/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "player/grabbing/grabbable.h"
#include "player/grabbing/object_stash.h"
#include "player/hands/hand_skeleton.h"
#include "player/hands/ui_toucher.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

bool IsRigTeleporting() { return Player::Instance && Player::Instance->IsTeleporting(); }

bool IsOnGrabbableLayer(const Collider& collider) { return collider.Owner().Layer() == Layers::Grabbable(); }

Ref<Grabbable> GrabbableOf(const Ref<Rigidbody>& body) { return body ? body->GetComponent<Grabbable>() : nullptr; }

void TakeOutOfStash(Grabbable& grabbable) {
    // With the object named, `Unstash` searches all lists and needs no hand. An object already
    // taken out has no current stash, so it is not unstashed twice.
    if (grabbable.m_currentStash) grabbable.m_currentStash->Unstash(true, &grabbable, nullptr);
}

}  // namespace

DESCRIBE_TYPE(Hand) {
    FIELD(m_controller).Required();
    FIELD(m_skeleton).Required();
    FIELD(m_grabRayTransform);
    FIELD(m_padFollowTransform);
    FIELD(m_uiToucher);
    FIELD(m_bracelet);
    FIELD(m_grabRayStartRadius);
    FIELD(m_grabRayEndRadius);
    FIELD(m_grabMaxDistance);
}

void Hand::OnCreate() {
    // The player must exist, and know its hands, before a hand is created.
    const Player& player = *Player::Instance;
    m_otherHand = player.LeftHand() == this ? player.RightHand() : player.LeftHand();
    m_rigidbody = GetComponent<engine::Rigidbody>();
}

void Hand::OnDestroy() { Select(nullptr); }

bool Hand::InteractOrHoldDown() const {
    return m_controller->GetButtonDown(LogicalButton::Interact) || m_controller->GetButtonDown(LogicalButton::Hold);
}

bool Hand::InteractOrHold() const {
    return m_controller->GetButton(LogicalButton::Interact) || m_controller->GetButton(LogicalButton::Hold);
}

bool Hand::InteractOrHoldReleased() const {
    return m_controller->GetButtonUp(LogicalButton::Interact) || m_controller->GetButtonUp(LogicalButton::Hold);
}

void Hand::SetPullingAndGrabbingEnabled(bool enabled) {
    // Selection has to be cleared here, because `OnPhysicsStep` returns early while grabbing is
    // disabled and would leave the highlight on.
    if (!enabled) RemoveSelectedObject();
    m_pullingAndGrabbingEnabled = enabled;
}

bool Hand::TakeExternalControl(const Object& controllingObject) {
    // A hand that holds something or is already controlled refuses, so a second controller cannot
    // displace the first.
    if (!IsFree()) return false;
    m_externalObjectControllingHand = controllingObject.Owner();
    KillObjectPullIfAny();
    return true;
}

void Hand::ReleaseExternalControl(const Object& controllingObject) {
    // Ignores an object that is not the current controller.
    if (m_externalObjectControllingHand == &controllingObject) m_externalObjectControllingHand = nullptr;
}

// Selecting

void Hand::ConfineCastRadius(float& start, float& end, float maxDistance, float startRadius, float endRadius) {
    // With a length of 2, radii of 0.5 and 2.5 become 0.5 and 1; with a length of 5 both stay as
    // they are.
    start = std::min(maxDistance / 2, startRadius);
    end = std::min(maxDistance / 2, endRadius);
}

void Hand::ConfineCastRadius(float& start, float& end) const {
    ConfineCastRadius(start, end, m_grabMaxDistance, m_grabRayStartRadius, m_grabRayEndRadius);
}

void Hand::OnPhysicsStep() {
    if (!m_pullingAndGrabbingEnabled || !IsFree() || !m_grabRayTransform || IsRigTeleporting()) return;

    // Along where the controller points, which a headset may tell apart from the way that the hand is held.
    const TrackedPose aim = m_controller->AimFrom(*m_grabRayTransform);
    Cone cone{.axis = {aim.position, aim.rotation * kForward}, .maxDistance = m_grabMaxDistance};
    ConfineCastRadius(cone.startRadius, cone.endRadius);
    const std::optional<RaycastHit> best = ConeCast(cone, LayerMask::Of(Layers::Grabbable()),
                                                    [this](const RaycastHit& hit) { return IsGrabbableHit(hit); });
    // Without an accepted hit the selection is cleared, so it lasts only while the cast keeps
    // finding the object.
    Select(best ? GetGrabbableFromHit(*best) : nullptr);
}

Ref<Grabbable> Hand::GetGrabbableFromHit(const RaycastHit& hit) const { return GrabbableOf(hit.rigidbody); }

bool Hand::IsGrabbableHit(const RaycastHit& hit) const {
    const Ref<Grabbable> grabbable = GetGrabbableFromHit(hit);
    if (!grabbable || !grabbable->CanBeGrabbed() || !grabbable->IsAllowedHand(*this)) return false;
    // A negative pull distance means no limit. Otherwise the object must be strictly nearer: a
    // limit of 3 compares the squared distance with 9.
    return grabbable->m_maxPullDistance < 0 ||
           DistanceSquared(Owner().Position(), grabbable->Owner().Position()) < Square(grabbable->m_maxPullDistance);
}

// A highlight that is the other hand's is left alone.
void Hand::Select(const Ref<Grabbable>& grabbable) {
    const Ref<Grabbable> previous = std::exchange(m_lastSelectedObject, grabbable);
    if (previous && previous != grabbable) {
        const Ref<Hand> highlighter = previous->HighlightingHand();
        if (!highlighter || highlighter == this) previous->Highlight(nullptr, false);
    }
    // Runs even when the selection is unchanged, so this hand takes over the highlight on a later
    // step once the other hand has dropped it.
    if (grabbable && !grabbable->HighlightingHand()) grabbable->Highlight(this, true);
}

void Hand::RemoveSelectedObject() {
    if (const Ref<Grabbable> selected = std::exchange(m_lastSelectedObject, nullptr)) {
        selected->Highlight(nullptr, false);
    }
}

// Buttons

void Hand::OnFrame() {
    // A stash that is switched off reports no exit.
    if (m_currentStash && !m_currentStash->Owner().IsActive()) m_currentStash = nullptr;
    // Read before the teleport check, so that a press from an earlier frame does not linger for
    // the trigger callbacks while the rig teleports.
    m_handHoldDown = m_controller->GetButtonDown(LogicalButton::Hold);
    if (IsRigTeleporting()) return;
    ActOnButtons();
    BuzzOnStashChange();
}

void Hand::ActOnButtons() {
    const Ref<Grabbable> held = m_currentGrabbedObject;
    // With both buttons down, letting go of one keeps the object. Needing a release in this frame
    // also keeps an object that was force grabbed with no button down.
    if (held && held->CanBeReleased && !InteractOrHold() && InteractOrHoldReleased()) {
        ReleaseCurrentlyGrabbedObject(false);
    } else if (!held && m_currentStash && m_currentStash->CanStash(this) && InteractOrHoldDown()) {
        // Comes before pulling, so a press at a usable stash takes from it even when something is
        // selected. An ungrabbable latest item yields null and nothing is grabbed.
        if (const Ref<Grabbable> taken = m_currentStash->Unstash(true, nullptr, this)) GrabObject(*taken);
    } else if (m_lastSelectedObject && m_lastSelectedObject->CanBeGrabbed()) {
        UpdatePull();
    }
}

void Hand::UpdatePull() {
    // A click on a screen must not also pull whatever lies near the ray.
    const bool isClick =
        !m_controller->GetButtonDown(LogicalButton::Hold) && Player::Instance->IsInteractingWithUI(this);
    // Only an Interact press can count as a click; Hold pulls even while the hand points at UI.
    // One pull runs at a time.
    if (InteractOrHoldDown() && !isClick && !m_lastPulledObject) {
        m_lastPulledObject = m_lastSelectedObject;
        m_lastPulledObject->Pull(*this);
    } else if (!InteractOrHold() && m_lastPulledObject) {
        KillObjectPullIfAny();
        m_lastPulledObject = nullptr;
    }
}

void Hand::KillObjectPullIfAny() {
    // Leaves `m_lastPulledObject` set, which blocks a new pull until `UpdatePull` sees the buttons
    // up or the held object is removed.
    if (m_lastPulledObject) m_lastPulledObject->StopPullingTowards(*this);
}

void Hand::BuzzOnStashChange() {
    if (m_currentStash == m_previousStash) return;
    // Stored before checking for a held object, so a change seen with an empty hand does not buzz
    // later. Leaving a stash counts as a change too.
    m_previousStash = m_currentStash;
    if (m_currentGrabbedObject && m_currentGrabbedObject->m_canBeStashed) {
        m_controller->Vibrate(VibrationSettingsCurve::Burst(0.4F, 0.05F, 1));
    }
}

// Touching

void Hand::OnTriggerEnter(Collider& other) {
    const bool isFree = IsFree();
    GrabIfPossible(other, isFree);
    SetStashIfPossible(other.Owner(), isFree, true);
}

void Hand::OnTriggerStay(Collider& other) {
    // Repeating the stash check while touching catches a stash that fills or empties, and a hand
    // that picks up or lets go, without leaving the trigger.
    const bool isFree = IsFree();
    GrabIfPossible(other, isFree);
    // What has just been grabbed is not the other hand's to give.
    SwapHandIfPossible(other, isFree && IsFree());
    SetStashIfPossible(other.Owner(), isFree, true);
}

void Hand::OnTriggerExit(Collider& other) { SetStashIfPossible(other.Owner(), IsFree(), false); }

void Hand::GrabIfPossible(Collider& collider, bool isFree) {
    if (!m_pullingAndGrabbingEnabled || !isFree || !IsOnGrabbableLayer(collider)) return;
    // A button already held counts too, so a hand can close first and then touch the object.
    if (!InteractOrHoldDown() && !InteractOrHold()) return;
    const Ref<Grabbable> grabbable = GrabbableOf(collider.AttachedRigidbody());
    if (grabbable && grabbable->IsAllowedHand(*this) && grabbable->CanBeGrabbed()) GrabObject(*grabbable);
}

void Hand::SwapHandIfPossible(Collider& collider, bool isFree) {
    // Swapping takes a fresh Hold press; Interact, or a button that stays down, does not take the
    // object away.
    if (!SwappingObjectHandEnabled || !isFree || !m_handHoldDown || !IsOnGrabbableLayer(collider)) return;
    const Ref<Grabbable> grabbable = collider.GetComponentInParent<Grabbable>();
    if (grabbable && grabbable->CanBeSwapped() && grabbable->IsAllowedHand(*this)) GrabObjectFromOtherHand(*grabbable);
}

void Hand::SetStashIfPossible(Object& stashObject, bool isFree, bool active) {
    // Other layers leave `m_currentStash` untouched, so brushing against something else does not
    // clear it.
    if (stashObject.Layer() != Layers::Stash()) return;
    const Ref<ObjectStash> stash = stashObject.GetComponent<ObjectStash>();
    if (!stash) return;
    // A free hand would take out and needs items; a busy one would put in and needs room. With
    // capacity 1 and one item, the stash serves only a free hand.
    const bool canServe = isFree ? stash->HasItems(this) : !stash->IsFull(this);
    m_currentStash = active && m_pullingAndGrabbingEnabled && canServe ? stash : nullptr;
}

// Holding

void Hand::GrabObject(IGrabbable& grabbable) { GrabObject(dynamic_cast<Grabbable&>(grabbable)); }

void Hand::GrabObject(Grabbable& grabbable) {
    RemoveSelectedObject();
    if (IsRigTeleporting()) return;
    // Set before `Grab`, so whatever that call triggers already finds the hand occupied.
    m_currentGrabbedObject = grabbable;
    grabbable.Grab(*this);
    TakePoseFor(grabbable);
    TakeOutOfStash(grabbable);
    KillObjectPullIfAny();
}

void Hand::GrabObjectFromOtherHand(Grabbable& grabbable) {
    // Forced, so an object that may not be released is still handed over and the call cannot
    // refuse.
    m_otherHand->ReleaseCurrentlyGrabbedObject(true);
    // The other hand may have let go of it inside a stash.
    TakeOutOfStash(grabbable);
    // The press may have set something else flying, or at least highlighted it.
    Select(nullptr);
    KillObjectPullIfAny();
    m_currentGrabbedObject = grabbable;
    TakePoseFor(grabbable);
    grabbable.Grab(*this);
}

void Hand::TakePoseFor(const Grabbable& grabbable) {
    // `Grab` may have made the hand let go again, in which case the pose must not be applied.
    // Using one pose for both ends makes the skeleton show it whatever the finger curls.
    if (grabbable.m_grabbedHandPose && m_currentGrabbedObject == &grabbable) {
        m_skeleton->SetPoses(grabbable.m_grabbedHandPose, grabbable.m_grabbedHandPose);
    }
}

void Hand::ForceGrab(Grabbable& grabbable) {
    if (m_currentGrabbedObject) {
        // Lifts the object's own veto, since the unforced release below would otherwise be refused
        // and the old object kept.
        m_currentGrabbedObject->CanBeReleased = true;
        ReleaseCurrentlyGrabbedObject(false);
    }
    GrabObject(grabbable);
}

bool Hand::ReleaseCurrentlyGrabbedObject(bool forceRelease) {
    if (m_currentGrabbedObject) {
        if (!m_currentGrabbedObject->CanBeReleased && !forceRelease) return false;
        m_currentGrabbedObject->Release(forceRelease);
    }
    // A listener of the release may have destroyed it.
    if (m_currentStash && m_currentGrabbedObject && m_currentGrabbedObject->m_canBeStashed) {
        // Follows `Release`, so the freezing and parenting done by the stash come last. If the
        // stash is full, the object is simply let go.
        m_currentStash->Stash(*m_currentGrabbedObject, this);
    }
    // Must follow stashing, which still needs the held object. It also runs when nothing was held,
    // resetting the selection and poses.
    RemoveCurrentlyGrabbedObject();
    return true;
}

void Hand::RemoveCurrentlyGrabbedObject() {
    m_currentGrabbedObject = nullptr;
    m_lastPulledObject = nullptr;
    Select(nullptr);
    m_skeleton->ResetPoses();
}

}  // namespace orvex
