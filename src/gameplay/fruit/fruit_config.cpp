/*
 * Registers the data of each kind of fruit with the type system and picks which pair of meshes it
 * shows. WholeMesh and OutlineMesh share one decision, made by Initialise at the first request and
 * kept in two flags. The decision compares the running build and headset with the config's list of
 * overrides.
 */
#include "gameplay/fruit/fruit_config.h"

#include <algorithm>

#include "audio/sounds/sound.h"
#include "core/config/asset_variation.h"
#include "core/config/game_config.h"
#include "engine/physics/physics_material.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "gameplay/fruit/fruit.h"
#include "platform/provider_base.h"
#include "player/hands/hand_pose.h"

namespace orvex {

DESCRIBE_TYPE(SpawnableFruit) {}
DESCRIBE_TYPE(FruitTag) {}

DESCRIBE_TYPE(FruitConfig::SkuHeadset) {
    FIELD(m_sku);
    FIELD(m_headsetModel);
}

// The two flags behind the choice of meshes are left out, since Initialise works them out while
// running.
DESCRIBE_TYPE(FruitConfig) {
    FIELD(m_fruitNameSingular);
    FIELD(m_templateOverride);
    FIELD(m_nonStandardMaterial);
    FIELD(m_wholeMesh);
    FIELD(m_outlineMesh);
    FIELD(m_alwaysDisplayOutline);
    FIELD(m_colliderRadius);
    FIELD(m_defaultRadius);
    FIELD(m_scale);
    FIELD(m_rightSideUpRotation);
    FIELD(m_canBeSkewered);
    FIELD(m_canBeDeflected);
    FIELD(m_physicMaterial);
    FIELD(m_overrides);
    FIELD(m_optimisedWholeMesh);
    FIELD(m_optimisedOutlineMesh);
    FIELD(m_hasHalves);
    FIELD(m_leftFruitHalfVariationTemplate);
    FIELD(m_rightFruitHalfVariationTemplate);
    FIELD(m_useJuiceParticle);
    FIELD(m_juiceParticleType);
    FIELD(m_showSplash);
    FIELD(m_splashColour);
    FIELD(m_useCustomSliceParticle);
    FIELD(m_customParticle);
    FIELD(m_fruitHalvesVelocityInheritance);
    FIELD(m_sliceSpeedInfluence);
    FIELD(m_sliceSpeedScale);
    FIELD(m_chunkSpinSpeed);
    FIELD(m_sliceHitVelocityPercentage);
    FIELD(m_skeweredMaxDistanceFromTip);
    FIELD(m_minSkeweringPenetrationDepth);
    FIELD(m_launchSound);
    FIELD(m_slicedSound);
    FIELD(m_multiplayerSlicedSound);
    FIELD(m_bounceSound);
    FIELD(m_deflectSound);
    FIELD(m_skewerSound);
    FIELD(m_isMultiSliceable);
    FIELD(m_minSliceInterval);
    FIELD(m_canBeCombo);
    FIELD(m_canBeCritical);
    FIELD(m_isBomb);
    FIELD(m_isPowerUpFruit);
    FIELD(m_isGrabbable);
    FIELD(m_grabbableRelativePosition);
    FIELD(m_grabbableRelativeRotation);
    FIELD(m_grabbableHandPose);
}

void FruitConfig::Initialise() {
    // Marked as done before the lookups, so a failed one is not retried by the getters: the config
    // logs its error and stays with the standard meshes. An instance asked for its meshes before
    // the game config and the provider exist keeps that answer until Initialise is called again.
    m_initialised = true;
    m_usesOptimisedMeshes = false;
    const Ref<GameConfig> game = GameConfig::Instance();
    const Ref<Platform::ProviderBase> provider = Platform::ProviderBase::Instance;
    if (!game || !provider) {
        Logging::LogError("[FruitConfig]GameConfig or Provider is null", this);
        return;
    }
    // Both values must match within the same entry. With entries for build A on headset X and
    // build B on headset Y, build A on headset Y still gets the standard meshes, and so does any
    // build when the list is empty.
    m_usesOptimisedMeshes = std::ranges::any_of(m_overrides, [&](const SkuHeadset& entry) {
        return entry.m_sku == game->SKU() && entry.m_headsetModel == provider->GenericHeadsetModel;
    });
}

// Returns a reference to the config's own field, so it must not outlive the config.
const Ref<Mesh>& FruitConfig::WholeMesh() {
    if (!m_initialised) Initialise();
    return m_usesOptimisedMeshes ? m_optimisedWholeMesh : m_wholeMesh;
}

const Ref<Mesh>& FruitConfig::OutlineMesh() {
    if (!m_initialised) Initialise();
    return m_usesOptimisedMeshes ? m_optimisedOutlineMesh : m_outlineMesh;
}

}  // namespace orvex
