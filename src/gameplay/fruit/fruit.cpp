/*
 * Runs the life of a fruit that is used again and again. `Init` resets it from a config, `Launch`
 * starts its clock, and `UpdateFruit` and `OnFrame` count towards the limits that end it. The ends
 * meet in `SelfDestruct`, which announces the end and marks a pooled fruit for the next physics
 * step, where it is recycled and `OnRecycle` clears up. The flags `m_isGone` and
 * `m_pendingRecycle` keep an end from being handled twice. `Init` has to come before `Launch`,
 * which reads the config.
 */
#include "gameplay/fruit/fruit.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/types/layers.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit_attachment.h"
#include "gameplay/fruit/fruit_manager.h"
#include "gameplay/fruit/fruit_slice_directions_config.h"
#include "player/grabbing/grabbable.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

// The flash sets the colour once and then fades the factor from 1 to 0.
const ShaderName kColorBlend = "_ColorBlend";
const ShaderName kColorBlendFactor = "_ColorBlendFactor";

/// The dojo's inside lies far below the rest of the world.
bool IsInDojo() { return AreaManager::Instance && AreaManager::Instance->CurrentArea() == AreaType::DojoInterior; }

}  // namespace

DESCRIBE_TYPE(Fruit) {
    FIELD_AS("m_fruitMeshFilter", m_fruitMeshRenderer).Required();
    FIELD_AS("m_fruitOutlineMeshFilter", m_fruitOutlineMeshRenderer);
    FIELD(m_collider).Required();
    FIELD(m_deadWhenGrounded);
    FIELD(m_environmentHitKillDelay);
    FIELD(m_collisionGracePeriod);
    FIELD(m_arrowTransform);
    FIELD(m_deflectionGravityModifier);
    FIELD(MaxLifetime);
    OPERATION(KillInSeconds);
    // Wrapped in a lambda because a pointer to the method would lose its default argument.
    OPERATION_AS("SelfDestruct", [](Fruit& self) { self.SelfDestruct(); });
}

// Holds what belongs to the object and not to one life. Subscribing in `Init` instead would add
// another handler with each reuse.
void Fruit::OnCreate() {
    m_persistentId = ++*s_persistentId;
    m_pooledObject = GetComponent<PooledObject>();
    m_fruitPhysics = GetComponent<orvex::FruitPhysics>();
    m_rigidbody = GetComponent<engine::Rigidbody>();
    m_sliceableObject = GetComponent<SliceableObjectBase>();
    m_grabbable = GetComponent<Grabbable>();
    m_fruitSpinner = GetComponentInChildren<orvex::FruitSpinner>(Inactive::Include);

    m_sliceableObject->OnSliced.Subscribe(this, &Fruit::Slice);
    m_sliceableObject->OnSkewered.Subscribe(this, &Fruit::Skewer);
    m_sliceableObject->OnDeflected.Subscribe(this, &Fruit::Deflect);
    if (m_pooledObject) m_pooledObject->OnRecycle.Subscribe(this, &Fruit::OnRecycle);
}

void Fruit::OnDestroy() { RaiseDestroyed(); }

void Fruit::Init(const Ref<FruitConfig>& config, SliceDirection sliceDirection) {
    m_fruitConfig = config;
    m_fruitMeshRenderer->SetMesh(config->WholeMesh());
    m_collider->SetRadius(config->m_colliderRadius);
    // The config's plain scale; `m_scaleMultiplier` is applied only by `SetScaleMultiplier`.
    Owner().SetLocalScale(config->m_scale);
    m_fruitSpinner->Owner().SetLocalEuler(config->m_rightSideUpRotation);
    m_nonStandardMaterial = config->m_nonStandardMaterial;
    InitOutline(*config);

    m_sliceableObject->Initialise(config->m_skeweredMaxDistanceFromTip, config->m_minSkeweringPenetrationDepth,
                                  config->m_deflectSound);
    m_sliceableObject->m_canBeSkewered = config->m_canBeSkewered;
    m_sliceableObject->SetCanBeDeflected(config->m_canBeDeflected);
    m_sliceableObject->SetEnabled(true);

    // Everything a former life may have left set. Clearing `m_isGone` and `m_pendingRecycle` is
    // what lets `SelfDestruct` work again.
    IsLive = IsSliceable = true;
    IsGrounded = HasLaunched = false;
    m_waitingToBeKilled = m_hasBeenDeflected = m_pendingRecycle = m_isGone = false;
    SetIsSliced(false);
    m_lifetime = 0;
    m_slicedById.clear();
    m_slicedByType.clear();

    // Set even for a grabbable fruit, since the object may still have the grabbable layer from an
    // earlier config. `SetUpGrabbable` then overrides it.
    Owner().SetLayer(Layers::Fruit());
    if (config->m_isGrabbable && m_grabbable) SetUpGrabbable();
    SetupSliceDirectionRequirements(sliceDirection);
    ApplyFruitMaterial();
    // A fruit made during a pause starts out paused.
    if (GameManager::CurrentGame) SetPaused(GameManager::CurrentGame->IsPaused(), false);
}

void Fruit::SetUpGrabbable() {
    Owner().SetLayer(Layers::Grabbable());
    m_grabbable->m_grabbedHandPose = m_fruitConfig->m_grabbableHandPose;
    m_grabbable->m_parentedLocalPosition = m_fruitConfig->m_grabbableRelativePosition;
    m_grabbable->m_parentedLocalRotation = m_fruitConfig->m_grabbableRelativeRotation;
}

void Fruit::InitOutline(FruitConfig& config) {
    if (!m_fruitOutlineMeshRenderer) return;
    m_fruitOutlineMeshRenderer->SetEnabled(config.m_alwaysDisplayOutline);
    if (config.m_alwaysDisplayOutline) m_fruitOutlineMeshRenderer->SetMesh(config.OutlineMesh());
}

bool Fruit::OutlineEnabled() const {
    return m_fruitOutlineMeshRenderer && m_fruitOutlineMeshRenderer->IsActiveAndEnabled();
}

void Fruit::SetOutlineEnabled(bool enabled) {
    if (!m_fruitOutlineMeshRenderer) return;
    // `InitOutline` sets the mesh only for configs that always show the outline, so until now the
    // renderer may hold the mesh of an earlier fruit.
    if (enabled && m_fruitConfig) m_fruitOutlineMeshRenderer->SetMesh(m_fruitConfig->OutlineMesh());
    m_fruitOutlineMeshRenderer->SetEnabled(enabled);
}

void Fruit::SetupSliceDirectionRequirements(SliceDirection sliceDirection) {
    m_requiredSliceDirection = sliceDirection;
    // Hidden before the early returns, so that a reused fruit does not keep its last arrow.
    if (m_arrowTransform) m_arrowTransform->SetActive(false);
    if (sliceDirection == SliceDirection::None || !FruitManager::Instance) return;

    const auto& directions = FruitManager::Instance->m_sliceDirectionsConfig;
    const auto* entry = directions ? directions->GetSliceInfoForDirection(sliceDirection) : nullptr;
    if (!entry) return;
    // The entry's direction replaces the one asked for, so `RequiredSliceDirection` may differ
    // from the argument.
    m_requiredSliceDirection = entry->m_sliceDirection;
    if (m_arrowTransform) {
        m_arrowTransform->SetActive(true);
        m_arrowTransform->SetLocalEuler({0, 0, entry->m_arrowRotation});
    }
    m_fruitSpinner->m_generateRandomSpinProperties = false;
    m_fruitSpinner->m_spinDirection = entry->m_spinDirection;
    // Comes after the spin settings above, so that the spinner starts with them.
    m_fruitSpinner->Init();
}

// The first match wins: a config with its own template keeps the materials of that, then come the
// config's special material, the override and the manager's default. An override therefore does
// not show on a fruit with a special material, and setting it to null brings back the default.
void Fruit::ApplyFruitMaterial() {
    if (m_fruitConfig && m_fruitConfig->m_templateOverride) return;
    if (m_nonStandardMaterial) {
        m_fruitMeshRenderer->SetMaterial(m_nonStandardMaterial);
    } else if (m_fruitMaterialOverride) {
        m_fruitMeshRenderer->SetMaterial(m_fruitMaterialOverride);
    } else if (FruitManager::Instance) {
        m_fruitMeshRenderer->SetMaterial(FruitManager::Instance->m_defaultFruitMaterial);
    }
}

void Fruit::SetFruitMaterialOverride(const Ref<Material>& material) {
    m_fruitMaterialOverride = material;
    ApplyFruitMaterial();
}

void Fruit::SetScaleMultiplier(float multiplier) {
    m_scaleMultiplier = multiplier;
    Owner().SetLocalScale((m_fruitConfig ? m_fruitConfig->m_scale : kOne) * multiplier);
}

Ref<FruitAttachment> Fruit::SetupAttachment(const Ref<FruitAttachment>& attachmentTemplate) {
    if (!attachmentTemplate) return nullptr;
    if (m_attachment) m_attachment->SelfDestruct();
    m_attachment = ObjectPool::GetObject(attachmentTemplate, &Owner());
    if (!m_attachment) return nullptr;

    const Object& model = attachmentTemplate->Owner();
    // The pose comes from the template, as a pooled attachment may have been moved in its last
    // use. `SetupLocalTransform` follows because it may adjust that pose, as the propeller does
    // with its height.
    m_attachment->Owner().SetLocalPose(model.LocalPosition(), model.LocalRotation());
    m_attachment->SetupLocalTransform(*this);
    m_hasAttachment = true;
    return m_attachment;
}

void Fruit::BreakAttachment(float speed) {
    // The reference is dropped before the break, which recycles the attachment, so `SelfDestruct`
    // does not recycle it a second time.
    if (const auto attachment = std::exchange(m_attachment, nullptr)) attachment->Break(speed, Owner().Position());
}

void Fruit::Launch() {
    // Set before the events, so their handlers see a launched fruit.
    HasLaunched = true;
    m_fruitPhysics->SetEnabled(true);
    PlaySound(m_fruitConfig->m_launchSound);
    InvokeLaunchedEvents();
}

void Fruit::PlaySound(const Ref<ISound>& sound) const {
    if (sound) sound->Play(AudioManager::Instance(), Owner().Position());
}

void Fruit::InvokeLaunchedEvents() {
    OnFruitLaunched->Raise(*this);
    OnThisFruitLaunched.Raise(*this);
}

// Neither the lifetime nor the collision delay advances before the launch or during a pause. With
// a delay of 0.25 and frames of 0.125 seconds, collisions come on in the second frame; after that
// the early return keeps them from being switched on again.
void Fruit::UpdateFruit() {
    if (!HasLaunched || (GameManager::CurrentGame && GameManager::CurrentGame->IsPaused())) return;
    m_lifetime += Time::Delta();
    if (m_collisionDetectionDelay <= 0) return;
    m_collisionDetectionDelay -= Time::Delta();
    if (m_collisionDetectionDelay <= 0 && m_rigidbody) m_rigidbody->SetDetectCollisions(true);
}

// More than one limit can be passed in the same frame. The later calls then return at once,
// because `SelfDestruct` checks `m_isGone`.
void Fruit::OnFrame() {
    if (m_waitingToBeKilled) {
        m_waitKillTimer -= Time::Delta();
        if (m_waitKillTimer <= 0) SelfDestruct();
    }
    // At a height of -100.5 a fruit is removed, unless the player's current area is the dojo's
    // inside.
    if (Owner().Position().y < MaximumYDepth && !IsInDojo()) SelfDestruct();
    if (m_lifetime > MaxLifetime) SelfDestruct();
}

void Fruit::OnPhysicsStep() {
    if (m_pendingRecycle && m_pooledObject) {
        // Recycling waits for this step, so whoever called `SelfDestruct` can still use the fruit
        // until then.
        m_pooledObject->Recycle();
    } else if (m_hasBeenDeflected && !m_isPaused && m_rigidbody) {
        m_rigidbody->AddForce(m_gravity);
    }
}

// A second call restarts the countdown with the new time. With 0 seconds the fruit goes in the
// next `OnFrame`.
void Fruit::KillInSeconds(float seconds) {
    IsSliceable = false;
    m_waitingToBeKilled = true;
    m_waitKillTimer = seconds;
}

void Fruit::SelfDestruct(bool immediately) {
    if (m_pendingRecycle || m_isGone) return;
    // Set before the events are raised, so a handler that calls `SelfDestruct` again gets no
    // further than the check above.
    m_isGone = true;
    m_waitingToBeKilled = false;
    m_hasAttachment = false;
    m_sliceableObject->SetEnabled(false);  // It lingers until the next physics step, and no weapon must find it.
    OnFruitSelfDestructed->Raise(*this);
    OnThisFruitSelfDestructed.Raise(*this);

    // Taken after the events, so handlers can still reach the attachment.
    if (const auto attachment = std::exchange(m_attachment, nullptr)) attachment->SelfDestruct();
    if (!m_pooledObject) {
        Destroy(Owner());
        return;
    }
    // From here on `Rigidbody()` is empty, though the fruit may not be back in its pool yet.
    SetPhysicsMode(PhysicsMode::CustomPhysicsPassive, true, 0);
    if (FruitManager::Instance) FruitManager::Instance->RemoveFruit(*this);
    if (immediately) {
        m_pooledObject->Recycle();
    } else {
        m_pendingRecycle = true;
    }
}

void Fruit::OnRecycle() {
    m_waitingToBeKilled = m_pendingRecycle = IsLive = false;
    // Repeated here for a fruit that is recycled without passing through `SelfDestruct`.
    m_isGone = true;
    // Has to come before the routines stop: a stopped flash never reaches its own end, and the
    // shared material would stay tinted for other fruit.
    if (m_flashedMaterial) EndFlash();
    StopAllRoutines();
    SetPaused(false, true);
    RaiseDestroyed();
}

void Fruit::RaiseDestroyed() {
    OnFruitDestroyed->Raise(*this);
    OnThisFruitDestroyed.Raise(*this);
}

bool Fruit::IsGrabbed() const {
    return m_fruitConfig && m_fruitConfig->m_isGrabbable && m_grabbable && m_grabbable->CurrentHand();
}

void Fruit::SetFruitColor(Color color, float time) { StartRoutine(FruitColorRoutine(color, time)); }

// The factor is the share of time left: with a `time` of 0.5 and frames of 0.125 it goes 1, 0.75,
// 0.5, 0.25, and `EndFlash` sets 0. A `time` of 0 skips the loop, and with it the division.
Routine Fruit::FruitColorRoutine(Color color, float time) {
    const Ref<Material> material = m_flashedMaterial = m_fruitMeshRenderer->SharedMaterial();
    material->SetColor(kColorBlend, color);
    for (float remaining = time; remaining > 0;) {
        material->SetFloat(kColorBlendFactor, remaining / time);
        remaining -= Time::Delta();
        co_await NextFrame();
    }
    // Another flash on this fruit may have ended in the meantime and emptied the field, which
    // `EndFlash` dereferences.
    m_flashedMaterial = material;
    EndFlash();
}

void Fruit::EndFlash() { std::exchange(m_flashedMaterial, nullptr)->SetFloat(kColorBlendFactor, 0); }

float Fruit::GetMeshExtentsAlongYAxis(bool upper) const {
    const Object& shown = m_fruitMeshRenderer->Owner();
    const Bounds bounds = m_fruitMeshRenderer->GetMesh()->LocalBounds();
    // Brings the world's up or down into the mesh's space, to pick the matching corner of its
    // bounds. For an upright mesh up gives the upper corner; for one turned upside down it gives
    // the lower corner, which is then the one on top.
    const Vec3 direction = shown.InverseTransformDirection(upper ? kUp : kDown);
    const Vec3 corner = glm::any(glm::greaterThan(direction, Vec3(0.8F))) ? bounds.Max() : bounds.Min();
    // Measured in the world, so the scale is included. With the centre at 2 and corners at 2.5 and
    // 1.5, the results are 0.5 for the top and -0.5 for the bottom.
    return shown.TransformPoint(corner).y - Owner().Position().y;
}

}  // namespace orvex
