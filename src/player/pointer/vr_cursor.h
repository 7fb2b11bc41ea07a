#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Shows where the hand points.
class VRCursor : public Component {
    DECLARE_TYPE(VRCursor, Component);

public:
    /// In every frame: the ray runs on along the object's forward, unless a hit is reported after this.
    virtual void SetCursorRay(const Object& ray) = 0;
    virtual void SetCursorStartDest(Vec3 start, Vec3 dest, Vec3 normal) = 0;
};

}  // namespace orvex
