#pragma once

#include "engine/scene/object.h"

namespace engine {

/// Where `object` lies in the space of its `ancestor`. It goes by local poses, since world ones are too coarse for a
/// canvas that is parked far away.
inline Vec3 PositionWithin(const Object& object, const Object& ancestor) {
    Vec3 position{0};
    for (const Object* link = &object; link && link != &ancestor; link = link->Parent()) {
        position = link->LocalPosition() + link->LocalRotation() * (position * link->LocalScale());
    }
    return position;
}

}  // namespace engine
