#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Late in each frame, poses its object as if it were a child of its sources, blended by their weights. With no weight
/// at all it leaves the object alone.
class ParentConstraint : public Component {
    DECLARE_TYPE(ParentConstraint, Component);

public:
    struct Source {
        DECLARE_RECORD(Source);

        Ref<Object> m_object;
        float m_weight = 1;
        Vec3 m_translationOffset;  ///< In the source's frame.
        Vec3 m_rotationOffset;     ///< Euler degrees.
    };

    /// Makes `parent` that source, at full weight, with offsets that keep the object where it is. Both throw for an
    /// index without a source.
    void SetParentAtCurrentTransform(Object& parent, int constraintIndex);
    void SetConstraintWeight(int constraintIndex, float weight) { m_sources.at(constraintIndex).m_weight = weight; }

private:
    void OnLateFrame() override;

    std::vector<Source> m_sources;
};

}  // namespace orvex
