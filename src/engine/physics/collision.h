#pragma once

#include "engine/physics/contact_point.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider;
class Rigidbody;

/// Two solid colliders in touch, as one of them sees it.
struct Collision {
    Ref<Collider> collider;    ///< The other one.
    Ref<Rigidbody> rigidbody;  ///< The other one's body, if it has one.
    Ref<Collider> ownCollider;
    Vec3 relativeVelocity;   ///< The other's, before the impact.
    ContactPoints contacts;  ///< At least one, except on exit.
};

}  // namespace engine
