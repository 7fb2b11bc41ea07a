#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace engine {
struct RaycastHit;
}

namespace orvex {

class ISound;
class PooledObject;

/// How a surface looks and sounds when an arrow hits it.
class EnvironmentMaterialConfig : public Asset {
    DECLARE_TYPE(EnvironmentMaterialConfig, Asset);

public:
    Ref<PooledObject> m_arrowImpactParticle;
    Ref<ISound> m_arrowImpactSound;
    bool m_affectedByArrowSpeed = true;  ///< A faster arrow throws the particles farther.
};

/// A surface for each cell of a texture, so that one mesh can have several.
class EnvironmentMaterialTextureConfig : public Asset {
    DECLARE_TYPE(EnvironmentMaterialTextureConfig, Asset);

public:
    struct GridSize {
        DECLARE_RECORD(GridSize);

        int x = 16;
        int y = 16;
    };

    /// Empty for a cell beyond the list.
    Ref<EnvironmentMaterialConfig> At(Vec2 textureCoord) const;

private:
    void Check(Faults& faults) const override;

    GridSize m_gridSize;
    std::vector<Ref<EnvironmentMaterialConfig>> m_materials;  ///< Row by row, from the top left.
};

/// Says what the colliders at and below its object are made of.
class EnvironmentMaterial : public Component {
    DECLARE_TYPE(EnvironmentMaterial, Component);

public:
    /// Empty when nothing says.
    static Ref<EnvironmentMaterialConfig> ConfigAt(const RaycastHit& hit);

    Ref<EnvironmentMaterialTextureConfig> m_materialTextureConfig;  ///< Only for a textured mesh collider.
    Ref<EnvironmentMaterialConfig> m_materialConfig;                ///< Comes first.
};

/// The list of all surfaces.
class EnvironmentMaterialConfigHolder : public Component {
    DECLARE_TYPE(EnvironmentMaterialConfigHolder, Component);

public:
    static inline PerRun<Ref<EnvironmentMaterialConfigHolder>> Instance;

    const std::vector<Ref<EnvironmentMaterialConfig>>& MaterialConfigs() const { return m_materialConfigs; }

private:
    void OnCreate() override;

    std::vector<Ref<EnvironmentMaterialConfig>> m_materialConfigs;
};

}  // namespace orvex
