/*
 * Keeps the enabled environments in a list and picks the one in force. Each adds itself when
 * enabled and leaves when disabled, so the list stays in the order of enabling, on which the
 * fallback in `Current` relies.
 */
#include "engine/render/components/environment.h"

#include "engine/render/assets/material.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

PerRun<std::vector<Ref<Environment>>> enabledEnvironments;

}  // namespace

DESCRIBE_TYPE(Atmosphere) {
    FIELD(m_sunHeight);
    FIELD(m_sunHeading);
    FIELD(m_sunColor);
    FIELD(m_sunStrength);
    FIELD(m_skyLight);
    FIELD(m_groundLight);
    FIELD(m_hazeColor);
    FIELD(m_hazeStart);
    FIELD(m_hazeDensity);
    FIELD(m_mistHeight);
    FIELD(m_shadowRadius);
    FIELD(m_wind);
}

DESCRIBE_TYPE(Environment) {
    FIELD(m_atmosphere);
    FIELD(m_sky);
    OPERATION(SetSunHeight);
}

// The height is negated because a positive pitch would turn forward below the horizon.
Vec3 Atmosphere::ToSun() const { return FromEuler(-m_sunHeight, m_sunHeading, 0) * kForward; }

Ref<Environment> Environment::Current() {
    for (const Ref<Environment>& environment : *enabledEnvironments) {
        if (environment->Owner().GetScene() == &Scene::Active()) return environment;
    }
    // Reached when no enabled environment belongs to the active scene.
    return enabledEnvironments->empty() ? nullptr : enabledEnvironments->back();
}

void Environment::OnEnable() { enabledEnvironments->emplace_back(this); }

void Environment::OnDisable() { std::erase(*enabledEnvironments, this); }

}  // namespace engine
