#pragma once

#include <vector>

#include "core/components/material_lerp.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

/// The frozen look of an arena, which eases in and out.
class FreezeEffect : public Component {
    DECLARE_TYPE(FreezeEffect, Component);

public:
    bool Active() const { return m_isActive; }
    void SetActive(bool active);

private:
    void OnCreate() override { ResetMaterials(); }
    void OnDisable() override { ResetMaterials(); }
    void OnDestroy() override { ResetMaterials(); }
    void OnFrame() override;
    void ResetMaterials();

    std::vector<Ref<Object>> m_activeSceneObjects;
    std::vector<Ref<ParticleSystem>> m_particleSystems;  ///< Their speed follows the effect.
    MaterialLerp m_materialLerp;

    bool m_isActive = false;
    float m_current = 0;
    float m_velocity = 0;
};

}  // namespace orvex
