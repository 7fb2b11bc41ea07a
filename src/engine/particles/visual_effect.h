#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ParticleSystem;

/// Sets one number among a particle system's fields to `offset` + `scale` x the value of a named parameter.
struct EffectParameter {
    DECLARE_RECORD(EffectParameter);

    std::string name;
    Ref<ParticleSystem> system;  ///< Without one, the system beside the effect.
    std::string field;
    float scale = 1;
    float offset = 0;
};

/// Particle systems that are steered by named parameters. Several entries may share a name.
///
///     { "type": "VisualEffect", "m_parameters": [{ "name": "Loudness", "field": "rate", "scale": 80 }] }
class VisualEffect : public Component {
    DECLARE_TYPE(VisualEffect, Component);

public:
    /// A name that no entry has is ignored.
    void SetFloat(std::string_view name, float value);

    void Check(Faults& faults) const override;

private:
    /// Empty unless it leads to a number or a range.
    FieldAddress FindField(const EffectParameter& parameter) const;

    std::vector<EffectParameter> m_parameters;
};

}  // namespace engine
