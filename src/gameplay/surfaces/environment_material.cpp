/*
 * Finds out which surface an arrow has hit. ConfigAt goes from the collider to the
 * EnvironmentMaterial on or above it, and from there to a single config or to a cell of a texture
 * grid. An empty result means that nothing applies, so callers have to check for it.
 */
#include "gameplay/surfaces/environment_material.h"

#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/pools/pooled_object.h"
#include "engine/physics/colliders.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"

namespace orvex {

DESCRIBE_TYPE(EnvironmentMaterialConfig) {
    FIELD(m_arrowImpactParticle);
    FIELD(m_arrowImpactSound);
    FIELD(m_affectedByArrowSpeed);
}

DESCRIBE_TYPE(EnvironmentMaterialTextureConfig::GridSize) {
    FIELD(x);
    FIELD(y);
}

DESCRIBE_TYPE(EnvironmentMaterialTextureConfig) {
    FIELD(m_gridSize);
    FIELD(m_materials);
}

DESCRIBE_TYPE(EnvironmentMaterial) {
    FIELD(m_materialTextureConfig);
    FIELD(m_materialConfig);
}

DESCRIBE_TYPE(EnvironmentMaterialConfigHolder) { FIELD(m_materialConfigs); }

void EnvironmentMaterialTextureConfig::Check(Faults& faults) const {
    // At relies on this: with 0 cells its upper limit, count - 1, would be -1.
    if (m_gridSize.x < 1 || m_gridSize.y < 1) faults.emplace_back("m_gridSize needs at least one cell");
}

Ref<EnvironmentMaterialConfig> EnvironmentMaterialTextureConfig::At(Vec2 textureCoord) const {
    const auto cell = [](float share, int count) {
        // A share of exactly 1 would land one past the end, at 16 of 16 cells, so it is held at
        // 15.
        return Clamp(static_cast<int>(Clamp01(share) * static_cast<float>(count)), 0, count - 1);
    };
    // The vertical coordinate is turned over because the list starts with the top row. In a 16 by
    // 16 grid, (0.5, 0.9) gives row 1 and column 8, so index 24.
    const size_t index = cell(1 - textureCoord.y, m_gridSize.y) * m_gridSize.x + cell(textureCoord.x, m_gridSize.x);
    return index < m_materials.size() ? m_materials[index] : nullptr;
}

Ref<EnvironmentMaterialConfig> EnvironmentMaterial::ConfigAt(const RaycastHit& hit) {
    const auto surface = hit.collider ? hit.collider->GetComponentInParent<EnvironmentMaterial>() : nullptr;
    if (!surface) return nullptr;
    if (surface->m_materialConfig) return surface->m_materialConfig;

    const Ref<Renderer> renderer = hit.collider->GetComponent<Renderer>();
    // The renderer is looked for on the collider's own object, although the surface may sit on a
    // parent.
    const bool isTextured = renderer && renderer->SharedMaterial().GetTexture(Material::kMainTexture);
    if (!isTextured || !hit.collider.As<MeshCollider>() || !surface->m_materialTextureConfig) return nullptr;
    return surface->m_materialTextureConfig->At(hit.textureCoord);
}

void EnvironmentMaterialConfigHolder::OnCreate() {
    // The first holder stays; a later one logs an error and leaves Instance alone.
    if (Instance) return Logging::LogError("should only have one EnvironmentMaterialConfig");
    Instance = this;
}

}  // namespace orvex
