/*
 * Removes objects that do not suit the rendering quality level or the headset. Both components
 * decide in OnCreate and leave the removal to Remove, so a later change of level has no effect on
 * them.
 */
#include "world/switches/quality_disable.h"

#include "engine/input/headset.h"
#include "engine/render/render_settings.h"

namespace orvex {

namespace {

void Remove(Object& object, QualityDisable::DisableType type) {
    if (type == QualityDisable::DisableType::Destroy) Destroy(object);
    if (type == QualityDisable::DisableType::Disable) object.SetActive(false);
}

}  // namespace

DESCRIBE_TYPE(QualityCondition) {
    FIELD(m_quality);
    FIELD(m_operator);
}

// With LowerOrEqualThan and an m_quality of 2, levels 0, 1 and 2 pass and 3 does not. The
// defaults, Is and 0, pass at level 0 alone.
bool QualityCondition::Validate() const {
    const int level = RenderSettings::Get().QualityIndex();
    switch (m_operator) {
        case Operator::LowerThan: return level < m_quality;
        case Operator::LowerOrEqualThan: return level <= m_quality;
        case Operator::Is: return level == m_quality;
        case Operator::IsNot: return level != m_quality;
        case Operator::HigherOrEqualThan: return level >= m_quality;
        case Operator::HigherThan: return level > m_quality;
    }
    return false;
}

DESCRIBE_TYPE(QualityDisable) {
    FIELD(m_condition);
    FIELD(m_type);
}

void QualityDisable::OnCreate() {
    if (m_condition.Validate()) Remove(Owner(), m_type);
}

DESCRIBE_TYPE(LowQualityDisable) { FIELD(m_type); }

void LowQualityDisable::OnCreate() {
    // Not through the platform, which may not be ready yet.
    if (Headset::Get().Type() == HeadsetType::Quest) Remove(Owner(), m_type);
}

}  // namespace orvex
