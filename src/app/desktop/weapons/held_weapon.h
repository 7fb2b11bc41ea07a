#pragma once

#include <optional>

#include "app/desktop/desktop_gesture.h"
#include "core/prelude.h"
#include "engine/scene/object.h"

namespace orvex {

class Arrow;
class IHand;

/// Empty without a rig.
Ref<IHand> RigHand(ControllerSide side);
/// What the hand holds, alone or in a session, hidden or not.
Ref<Object> InHand(ControllerSide side);
/// What the hand holds, unless it is hidden.
Ref<Object> HeldObject(ControllerSide side);
/// Goods for sale are carried at the wheel's reach, to get them into the cart.
bool CarriesGoodForSale(ControllerSide side);
/// What the hand holds, unless it is for sale.
Ref<Object> WieldedObject(ControllerSide side);

template <class Weapon>
Ref<Weapon> Held(ControllerSide side) {
    const Ref<Object> held = WieldedObject(side);
    return held ? held->GetComponent<Weapon>() : nullptr;
}

/// A place near the eye, given for the right hand in the axes of `view`.
Vec3 BesideEye(const DesktopFrame& frame, ControllerSide side, Quat view, Vec3 rightHanded);
/// Looks along the cursor, as upright as the head.
Quat CursorView(const DesktopFrame& frame);

/// Eases a hand from its plain pose into a gesture's and back, since a jump would count as a swing or a throw.
class PoseBlend {
public:
    /// Without a pose, it goes back from the last one.
    void Apply(TrackedPose& hand, const std::optional<TrackedPose>& wanted, float delta);

private:
    TrackedPose m_pose;
    float m_weight = 0;
};

/// Finds what the cursor points at, and the way to shoot to hit it from beside the eye.
class CursorAim {
public:
    void Update(const DesktopFrame& frame);
    /// In tracking space. It allows for the arrow's fall, which a session's arrow makes under gravity alone.
    Vec3 DirectionFrom(Vec3 muzzle, const Arrow* arrow, float speed) const;

private:
    Vec3 m_target;
    float m_nearness = 0;  ///< One over the distance, which eases evenly on the screen.
};

}  // namespace orvex
