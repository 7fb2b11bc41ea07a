#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// A test of the rendering quality level in force.
struct QualityCondition {
    DECLARE_RECORD(QualityCondition);

    enum class Operator { LowerThan, LowerOrEqualThan, Is, IsNot, HigherOrEqualThan, HigherThan };

    bool Validate() const;

    int m_quality = 0;  ///< An index into the project's quality levels.
    Operator m_operator = Operator::Is;
};

/// Removes its object at some quality levels. It looks once, when it is created.
class QualityDisable : public Component {
    DECLARE_TYPE(QualityDisable, Component);

public:
    enum class DisableType { Destroy, Disable };

private:
    void OnCreate() override;

    QualityCondition m_condition;
    DisableType m_type = DisableType::Destroy;
};

/// Removes its object on the weakest headset.
class LowQualityDisable : public Component {
    DECLARE_TYPE(LowQualityDisable, Component);

    void OnCreate() override;

    QualityDisable::DisableType m_type = QualityDisable::DisableType::Destroy;
};

}  // namespace orvex
