/*
 * Writes named parameters straight into the fields of particle systems through reflection. Each
 * call looks its targets up again, so no field address is kept between calls, and the same lookup
 * serves the check that reports entries leading nowhere.
 */
#include "engine/particles/visual_effect.h"

#include "engine/particles/particle_system.h"

namespace engine {

DESCRIBE_TYPE(EffectParameter) {
    FIELD(name).Required();
    FIELD(system);
    FIELD(field).Required();
    FIELD(scale);
    FIELD(offset);
}

DESCRIBE_TYPE(VisualEffect) {
    FIELD(m_parameters);
    OPERATION(SetFloat);
}

void VisualEffect::SetFloat(std::string_view name, float value) {
    for (const EffectParameter& parameter : m_parameters) {
        // The name is compared first, so entries of another name cost no lookup.
        const FieldAddress field = parameter.name == name ? FindField(parameter) : FieldAddress();
        if (!field) continue;
        // With scale 80 and offset 0, a value of 0.5 sets a rate of 40.
        const float mapped = parameter.offset + parameter.scale * value;
        // `FindField` lets through only floats and ranges, which is what makes the cast in the
        // other branch valid. A further kind of number needs a change in both places.
        if (field.type->kind == ValueKind::Float) {
            *static_cast<float*>(field.address) = mapped;
        } else {
            *static_cast<ParticleRange*>(field.address) = mapped;
        }
    }
}

void VisualEffect::Check(Faults& faults) const {
    for (const EffectParameter& parameter : m_parameters) {
        // An entry also fails here when there is no particle system to look in.
        if (!FindField(parameter))
            faults.push_back(fmt::format("\"{}\" is no number of a particle system", parameter.field));
    }
}

FieldAddress VisualEffect::FindField(const EffectParameter& parameter) const {
    const Ref<ParticleSystem> system = parameter.system ? parameter.system : GetComponent<ParticleSystem>();
    const FieldAddress field = system ? FindFieldByPath(*system, parameter.field) : FieldAddress();
    const bool isNumber =
        field && (field.type->kind == ValueKind::Float || field.type == &ValueTypeOf<ParticleRange>());
    return isNumber ? field : FieldAddress();
}

}  // namespace engine
