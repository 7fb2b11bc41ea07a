#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Puts the descendants of a pooled instance back in their first local poses whenever it is recycled. Scales stay.
class PooledObjectTransformsReset : public Component {
    DECLARE_TYPE(PooledObjectTransformsReset, Component);

    struct LocalTransform {
        Ref<Object> object;
        Vec3 m_position;
        Quat m_quaternion;
    };

    void OnCreate() override;
    void RecordChildren(const Object& parent);
    void Restore();

    std::vector<LocalTransform> m_localTransforms;
};

}  // namespace orvex
