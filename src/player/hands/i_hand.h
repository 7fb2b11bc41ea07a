#pragma once

#include "core/types/hand_side.h"
#include "engine/scene/component.h"
#include "player/input/controller_input_base.h"

namespace orvex {

class Grabbable;
class HandSkeleton;
class IGrabbable;
class UIToucher;

/// A hand of the player's, as everything outside the rig sees it.
class IHand : public Interface {
public:
    virtual Ref<ControllerInputBase> Controller() const = 0;
    /// Held objects are children of its root bone.
    virtual Ref<HandSkeleton> Skeleton() const = 0;
    virtual Ref<orvex::UIToucher> UIToucher() const = 0;
    /// The hand's own object. A left hand's is mirrored in x.
    virtual Object& Transform() const = 0;
    /// May be empty.
    virtual Ref<engine::Rigidbody> Rigidbody() const = 0;
    /// What the wrist pad follows while this hand holds it.
    virtual Ref<Object> PadFollowTransform() const = 0;
    virtual bool InteractOrHoldDown() const = 0;
    virtual Ref<Object> Bracelet() const = 0;

    /// Metres from which it can pull things.
    virtual float GrabMaxDistance() const = 0;
    virtual void SetGrabMaxDistance(float metres) = 0;
    virtual HandSide Side() const = 0;
    /// Switching it off drops the selection, but neither what is held nor what is on its way.
    virtual bool PullingAndGrabbingEnabled() const = 0;
    virtual void SetPullingAndGrabbingEnabled(bool enabled) = 0;
    /// Whether it holds nothing and nothing has taken it over.
    virtual bool IsFree() const = 0;
    virtual Ref<Grabbable> CurrentGrabbedObject() const = 0;
    virtual bool ThumbstickDown() const = 0;

    /// False only when it keeps an object that cannot be released.
    virtual bool ReleaseCurrentlyGrabbedObject(bool forceRelease) = 0;
    /// Lets go of whatever it holds first.
    virtual void ForceGrab(Grabbable& grabbable) = 0;
    /// False when the hand is not free.
    virtual bool TakeExternalControl(const Object& controllingObject) = 0;
    /// Only the object that took it over can give it back.
    virtual void ReleaseExternalControl(const Object& controllingObject) = 0;
    virtual void GrabObject(IGrabbable& grabbable) = 0;
    virtual Ref<IHand> OtherHand() const = 0;

    /// The hand's body, or what it holds, has hit something solid.
    Event<const Collision&> OnOtherCollisionEnter;
};

}  // namespace orvex
