/*
 * Registers the ends of the range types for reflection, and draws random vectors.
 */
#include "core/utility/ranged_values.h"

#include "engine/reflection/describe.h"

namespace orvex {

DESCRIBE_TYPE(RangedFloat) {
    FIELD(m_min);
    FIELD(m_max);
}

DESCRIBE_TYPE(RangedInt) {
    FIELD(m_min);
    FIELD(m_max);
}

DESCRIBE_TYPE(RangedVector3) {
    FIELD(m_min);
    FIELD(m_max);
}

Vec3 RangedVector3::GetRandomValue(RandomSource& generator) const {
    Vec3 value;
    // The axes are drawn independently, so a result can lie anywhere in the box.
    for (int axis = 0; axis < 3; ++axis) value[axis] = generator.Range(m_min[axis], m_max[axis]);
    return value;
}

}  // namespace orvex
