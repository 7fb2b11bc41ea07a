/*
 * Blends the weighted sources in one pass as a running average, then sets the object's pose once.
 */
#include "core/components/parent_constraint.h"

namespace orvex {

DESCRIBE_TYPE(ParentConstraint::Source) {
    FIELD(m_object);
    FIELD(m_weight);
    FIELD(m_translationOffset);
    FIELD(m_rotationOffset);
}

DESCRIBE_TYPE(ParentConstraint) {
    FIELD(m_sources);
    OPERATION(SetParentAtCurrentTransform);
    OPERATION(SetConstraintWeight);
}

void ParentConstraint::SetParentAtCurrentTransform(Object& parent, int constraintIndex) {
    // The offsets undo what `OnLateFrame` applies: the parent's rotation times its inverse times
    // the object's rotation gives the object's rotation again.
    m_sources.at(constraintIndex) = {
        .m_object = parent,
        .m_translationOffset = parent.InverseTransformPoint(Owner().Position()),
        .m_rotationOffset = ToEuler(Inverse(parent.Rotation()) * Owner().Rotation()),
    };
}

void ParentConstraint::OnLateFrame() {
    Vec3 position;
    Quat rotation;
    float totalWeight = 0;
    for (const Source& source : m_sources) {
        if (!source.m_object || source.m_weight <= 0) continue;
        totalWeight += source.m_weight;
        // The first source gets a share of 1, which discards the initial pose. Weights 1, 1 and 2
        // give shares 1, 1/2 and 1/2, and so final parts of 1/4, 1/4 and 1/2.
        const float share = source.m_weight / totalWeight;
        position = Lerp(position, source.m_object->TransformPoint(source.m_translationOffset), share);
        rotation = Slerp(rotation, source.m_object->Rotation() * FromEuler(source.m_rotationOffset), share);
    }
    if (totalWeight > 0) Owner().SetPose(position, rotation);
}

}  // namespace orvex
