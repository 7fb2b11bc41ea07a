#pragma once

#include "player/hands/i_hand.h"

namespace engine {
struct RaycastHit;
}

namespace orvex {

class ObjectStash;

/// One of the local player's hands. It selects things with a cone, pulls them in, grabs what it touches, takes over
/// from the other hand and uses stashes.
class Hand : public Component, public IHand {
    DECLARE_TYPE(Hand, Component, IHand);

public:
    /// Neither radius of a cone may exceed half its length.
    static void ConfineCastRadius(float& start, float& end, float maxDistance, float startRadius, float endRadius);
    void ConfineCastRadius(float& start, float& end) const;

    Ref<ControllerInputBase> Controller() const override { return m_controller; }
    Ref<HandSkeleton> Skeleton() const override { return m_skeleton; }
    Ref<orvex::UIToucher> UIToucher() const override { return m_uiToucher; }
    Object& Transform() const override { return Owner(); }
    Ref<engine::Rigidbody> Rigidbody() const override { return m_rigidbody; }
    Ref<Object> PadFollowTransform() const override { return m_padFollowTransform; }
    Ref<Object> Bracelet() const override { return m_bracelet; }
    HandSide Side() const override { return m_controller->m_handSide; }
    Ref<IHand> OtherHand() const override { return m_otherHand; }

    bool InteractOrHoldDown() const override;
    bool InteractOrHold() const;
    bool InteractOrHoldReleased() const;
    bool ThumbstickDown() const override { return m_controller->GetButtonDown(LogicalButton::Thumbstick); }
    bool ThumbstickUp() const { return m_controller->GetButtonUp(LogicalButton::Thumbstick); }

    float GrabMaxDistance() const override { return m_grabMaxDistance; }
    void SetGrabMaxDistance(float metres) override { m_grabMaxDistance = metres; }
    bool PullingAndGrabbingEnabled() const override { return m_pullingAndGrabbingEnabled; }
    void SetPullingAndGrabbingEnabled(bool enabled) override;
    bool IsFree() const override { return !m_currentGrabbedObject && !m_externalObjectControllingHand; }
    bool IsSelectingOrPulling() const { return m_lastSelectedObject || m_lastPulledObject; }
    Ref<Grabbable> CurrentGrabbedObject() const override { return m_currentGrabbedObject; }

    /// The argument must be a `Grabbable`.
    void GrabObject(IGrabbable& grabbable) override;
    /// Refused while the rig teleports.
    virtual void GrabObject(Grabbable& grabbable);
    void ForceGrab(Grabbable& grabbable) override;
    bool ReleaseCurrentlyGrabbedObject(bool forceRelease) override;
    /// Forgets the held object without telling it.
    virtual void RemoveCurrentlyGrabbedObject();
    virtual void RemoveSelectedObject();
    virtual Ref<Grabbable> GetGrabbableFromHit(const RaycastHit& hit) const;

    bool TakeExternalControl(const Object& controllingObject) override;
    void ReleaseExternalControl(const Object& controllingObject) override;

    /// Whether it may take things from the other hand.
    bool SwappingObjectHandEnabled = true;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override { OnOtherCollisionEnter.Raise(collision); }

    virtual void SetStashIfPossible(Object& stashObject, bool isFree, bool active);
    virtual void GrabIfPossible(Collider& collider, bool isFree);
    virtual void KillObjectPullIfAny();

    Ref<Grabbable> m_currentGrabbedObject;
    Ref<Grabbable> m_lastSelectedObject;
    Ref<Grabbable> m_lastPulledObject;
    Ref<ObjectStash> m_currentStash;  ///< The one that it can put into, or take from, now.

private:
    bool IsGrabbableHit(const RaycastHit& hit) const;
    void Select(const Ref<Grabbable>& grabbable);
    void ActOnButtons();
    void UpdatePull();
    void BuzzOnStashChange();
    void SwapHandIfPossible(Collider& collider, bool isFree);
    void GrabObjectFromOtherHand(Grabbable& grabbable);
    void TakePoseFor(const Grabbable& grabbable);

    Ref<ControllerInputBase> m_controller;
    Ref<HandSkeleton> m_skeleton;
    /// The cone runs from it along where the controller points, its forward unless the device tells otherwise. Without
    /// it nothing is selected or pulled.
    Ref<Object> m_grabRayTransform;
    Ref<Object> m_padFollowTransform;
    Ref<orvex::UIToucher> m_uiToucher;
    Ref<Object> m_bracelet;
    float m_grabRayStartRadius = 0.5F;
    float m_grabRayEndRadius = 2.5F;
    float m_grabMaxDistance = 5;

    Ref<IHand> m_otherHand;
    Ref<engine::Rigidbody> m_rigidbody;
    Ref<ObjectStash> m_previousStash;
    Ref<Object> m_externalObjectControllingHand;
    bool m_pullingAndGrabbingEnabled = true;
    bool m_handHoldDown = false;  ///< As of the latest frame, for the physics step that follows it.
};

}  // namespace orvex
