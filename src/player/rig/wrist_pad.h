#pragma once

#include "core/locks/feature_lock.h"
#include "engine/scene/event_list.h"

namespace orvex {

class IHand;

/// What the rig, its fingertips and levers need of the wrist pad.
class IWristPad : public Interface {
public:
    /// The hand that works its screen; empty while nobody uses it.
    virtual Ref<IHand> InteractionHand() const = 0;

    /// A hand has begun to grab it.
    Event<> OnGrabStart;
    EventList<> m_onGrabbed;
    EventList<> m_onReleaseDelayStarted;
};

/// What the rig needs of the picture of the stored pad on the wrist.
class IPadHologram : public Interface {
public:
    /// While it is held the hologram is hidden, and the stored pad cannot be grabbed.
    FeatureLock m_disableHologram;
};

}  // namespace orvex
