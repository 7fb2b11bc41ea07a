#pragma once

#include "engine/scene/component.h"
#include "player/grabbing/vector3_history.h"

namespace orvex {

class IHand;

/// A widget that a fingertip can poke. It sits on a collider of the UI layer.
class ITouchable : public Interface {
public:
    virtual void TouchUI(IHand& handTouched, bool forceInteracted) = 0;
    virtual void StayInUI(IHand& handIn) = 0;
    virtual void ReleaseUI(IHand& handReleased) = 0;
};

/// A volume of the UI layer that notices a fingertip, before any widget on its object does.
class IPokeDetector : public Interface {
public:
    virtual void SetDetected(IHand& hand, bool isDetected) = 0;
};

/// The trigger on a fingertip, which pokes screens.
class UIToucher : public Component {
    DECLARE_TYPE(UIToucher, Component);

public:
    // Switch the sampling of the velocity on and off.
    void OnPadGrabbed();
    void OnPadReleased() { m_isSampling = false; }

    /// Over the latest physics steps in which the pad was held.
    Vector3History m_velocityHistory{4};

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(FollowPad()); }
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    Routine FollowPad();

    Ref<IHand> m_hand;
    Vec3 m_lastPosition;
    bool m_isSampling = false;
};

}  // namespace orvex
