/*
 * Eases one blend value towards 0 or 1 each frame and drives the material blend and the particle
 * speed with it, while the listed scene objects switch at once.
 */
#include "game/manager/arcade/freeze_effect.h"

#include "engine/math/scalar.h"
#include "engine/particles/particle_system.h"

namespace orvex {
namespace {

constexpr float kSmoothTime = 0.2f;

}  // namespace

DESCRIBE_TYPE(FreezeEffect) {
    FIELD(m_activeSceneObjects);
    FIELD(m_particleSystems);
    FIELD(m_materialLerp);
}

void FreezeEffect::SetActive(bool active) {
    m_isActive = active;
    for (const Ref<Object>& object : m_activeSceneObjects) object->SetActive(active);
}

void FreezeEffect::OnFrame() {
    const float target = m_isActive ? 1 : 0;
    // Within 1e-5 of the target nothing more is written, so materials and particles keep the last
    // blend.
    if (std::abs(m_current - target) <= 1e-5f) return;
    m_current = SmoothDamp(m_current, target, m_velocity, kSmoothTime, Time::Delta());
    m_materialLerp.Lerp(m_current);
    for (const Ref<ParticleSystem>& particles : m_particleSystems) particles->Settings().simulationSpeed = m_current;
}

void FreezeEffect::ResetMaterials() { m_materialLerp.Lerp(0); }

}  // namespace orvex
