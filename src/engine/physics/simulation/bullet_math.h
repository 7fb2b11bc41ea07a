#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/simulation/shape_description.h"

namespace engine::sim {

// Bullet's algebra is the same in either handedness, so nothing is mirrored here.
inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btTransform ToBullet(const Pose& pose) {
    const Quat q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

}  // namespace engine::sim
