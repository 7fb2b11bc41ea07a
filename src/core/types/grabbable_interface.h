#pragma once

#include "core/prelude.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace orvex {

class IHand;

enum class GrabbableState { Resting, FlyingToHand, Grabbed, Ungrabbable };

/// Anything that a hand can hold. `OwnerOf` gives its object.
class IGrabbable : public Interface {
public:
    virtual GrabbableState CurrentState() const = 0;
    virtual Ref<IHand> CurrentHand() const = 0;
    virtual Vec3 InstantVelocity() const = 0;
    virtual Vec3 AverageVelocity() const = 0;

    /// Where the object must be for its spawn pivot to sit on `spawnTransform`, at that object's rotation.
    virtual Vec3 GetSpawnPosition(const Object& spawnTransform) const = 0;

    /// A frozen grabbable rests where it is.
    virtual void Freeze(bool freezing) = 0;

    Event<IGrabbable&, IHand&> OnGrab;
    Event<IGrabbable&, IHand&> OnPull;
    Event<IGrabbable&, IHand&> OnSwappedHand;
    Event<IGrabbable&> OnRelease;
};

}  // namespace orvex
