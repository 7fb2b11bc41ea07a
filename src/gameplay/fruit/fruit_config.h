#pragma once

#include <string>
#include <vector>

#include "core/types/headset_models.h"
#include "core/types/juice_type.h"
#include "core/utility/ranged_values.h"
#include "engine/math/color.h"
#include "engine/scene/object.h"
#include "gameplay/fruit/spawnable_fruit.h"

namespace engine {
class Material;
class Mesh;
class PhysicsMaterial;
}  // namespace engine

namespace orvex {

class AssetVariationTemplate;
class Fruit;
class HandPose;
class ISound;

/// One kind of fruit, or of bomb: how it looks, sounds, and comes apart.
class FruitConfig : public SpawnableFruit {
    DECLARE_TYPE(FruitConfig, SpawnableFruit);

public:
    /// A build on one model of headset.
    struct SkuHeadset {
        DECLARE_RECORD(SkuHeadset);

        std::string m_sku;
        HeadsetModels m_headsetModel{};
    };

    Ref<FruitConfig> GetFruitConfig(Spawner* /*spawner*/, RandomSource* /*generator*/) override { return this; }

    /// Chooses between the standard and the optimised meshes. The first use of either does so, once for the run.
    void Initialise();
    const Ref<Mesh>& WholeMesh();
    const Ref<Mesh>& OutlineMesh();

    std::string m_fruitNameSingular;
    Ref<Fruit> m_templateOverride;        ///< Instead of the manager's template. It keeps its own material.
    Ref<Material> m_nonStandardMaterial;  ///< Optional.
    bool m_alwaysDisplayOutline = false;
    float m_colliderRadius = 0.5F;  ///< Generous, for hits. Like the next, before `m_scale`.
    float m_defaultRadius = 0.5F;   ///< Close to the mesh.
    Vec3 m_scale = kOne;
    Vec3 m_rightSideUpRotation{0, 0, -90};  ///< Euler degrees.
    bool m_canBeSkewered = true;
    bool m_canBeDeflected = true;
    Ref<PhysicsMaterial> m_physicMaterial;

    bool m_hasHalves = false;
    Ref<AssetVariationTemplate> m_leftFruitHalfVariationTemplate;  ///< The half on the fruit's forward side.
    Ref<AssetVariationTemplate> m_rightFruitHalfVariationTemplate;
    bool m_useJuiceParticle = true;
    JuiceType m_juiceParticleType = JuiceType::Apple;
    bool m_showSplash = true;
    Color m_splashColour{0, 0, 0, 0};
    bool m_useCustomSliceParticle = false;
    Ref<Object> m_customParticle;

    float m_fruitHalvesVelocityInheritance = 0.3F;
    RangedFloat m_sliceSpeedInfluence{1, 3};  ///< The cut speeds that give the ends of the next range; not a limit.
    RangedFloat m_sliceSpeedScale{3, 6};      ///< Multiplies the halves' push and spin.
    RangedFloat m_chunkSpinSpeed{40, 80};
    float m_sliceHitVelocityPercentage = 0.7F;
    float m_skeweredMaxDistanceFromTip = 0;
    float m_minSkeweringPenetrationDepth = 0;

    // All optional.
    Ref<ISound> m_launchSound;
    Ref<ISound> m_slicedSound;
    Ref<ISound> m_multiplayerSlicedSound;
    Ref<ISound> m_bounceSound;
    Ref<ISound> m_deflectSound;
    Ref<ISound> m_skewerSound;

    bool m_isMultiSliceable = false;        ///< It survives its cuts.
    float m_minSliceInterval = 0.0571428F;  ///< Real seconds between two of those.
    bool m_canBeCombo = true;
    bool m_canBeCritical = true;
    bool m_isBomb = false;
    bool m_isPowerUpFruit = false;

    bool m_isGrabbable = false;  ///< Its template needs a `Grabbable`.
    Vec3 m_grabbableRelativePosition;
    Vec3 m_grabbableRelativeRotation;  ///< Euler degrees.
    Ref<HandPose> m_grabbableHandPose;

private:
    Ref<Mesh> m_wholeMesh;
    Ref<Mesh> m_outlineMesh;
    std::vector<SkuHeadset> m_overrides;  ///< Where the optimised meshes are used.
    Ref<Mesh> m_optimisedWholeMesh;
    Ref<Mesh> m_optimisedOutlineMesh;

    bool m_initialised = false;
    bool m_usesOptimisedMeshes = false;
};

/// A mark that spawners put on fruit.
class FruitTag : public Asset {
    DECLARE_TYPE(FruitTag, Asset);
};

}  // namespace orvex
