#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class IGrabbable;
class IHand;
class PadInput;

/// The pad, as its screen and its widgets see it. It may be the local one or a networked one.
class IPadController : public Interface {
public:
    virtual Object& Transform() const = 0;
    /// Whether the poking fingertip is over the screen.
    virtual bool InDetectionTrigger() const = 0;
    /// The hand that pokes; empty while the pad is not held.
    virtual Ref<IHand> InteractionHand() const = 0;
    virtual PadInput& Input() const = 0;
    virtual EventList<>& OnGrabbed() = 0;
    /// At the moment it leaves the hand.
    virtual EventList<>& OnReleased() = 0;
    virtual Ref<IGrabbable> Grabbable() const = 0;
};

/// What the screen needs of a networked pad, which has no storage slot to close it.
class INetworkedPad : public Interface {
public:
    virtual void ClosePad() = 0;
};

}  // namespace orvex
