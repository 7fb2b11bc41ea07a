#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine

namespace orvex {

class Faction;

/// Shows, behind a black view, the looks whose shaders would otherwise be compiled in the middle of a game.
class ShaderPreloadingFirstTimeSetUp : public Component {
    DECLARE_TYPE(ShaderPreloadingFirstTimeSetUp, Component);

public:
    Routine PerformFirstTimeSetUp();

    void Check(Faults& faults) const override;

private:
    /// It also makes their particles loop.
    static void ActivateObjectAndChildren(Object& object);

    Routine InitializeShieldEffect();
    Routine InitializeBLitzEffect();
    Routine InitializePooledObject();
    Routine ShowShieldVariants(Ref<Material> material);

    Ref<Renderer> m_blade;
    std::vector<Ref<Renderer>> m_shieldRenderers;
    std::vector<Ref<Faction>> m_factions;
    std::vector<Ref<Object>> m_shieldParent;
    float m_blitzInitializationTime = 0.5F;
    float m_poolObjectInitializationTime = 0.5F;
    Ref<Camera> m_avatarCamera;
};

}  // namespace orvex
