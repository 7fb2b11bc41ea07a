#pragma once

#include "engine/math/vector.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  ///< The collider's, if it has one.
    Vec3 point;
    Vec3 normal;
    float distance = 0;  ///< How far the ray, or the swept shape, has travelled.
    Vec2 textureCoord;   ///< Known only on a mesh collider that is not convex.
};

}  // namespace engine
