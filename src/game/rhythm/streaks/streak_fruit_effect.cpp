/*
 * Takes a flame from its pool to a fruit and back. Enabling it applies the manager's shared flame
 * material and the current tier, and AssignFruit then ties it to a fruit, which gets the streak
 * material. When that fruit is deflected or destroys itself, Recycle hands the flame back, and
 * OnDisable restores the fruit's material and lets go of it.
 */
#include "game/rhythm/streaks/streak_fruit_effect.h"

#include "core/pools/pooled_object.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/rhythm/streaks/streak_manager.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "gameplay/fruit/fruit.h"
#include "world/effects/particle_user.h"

namespace orvex {
namespace {

const ShaderName kDrawOrder = "_DrawOrder";

}  // namespace

DESCRIBE_TYPE(StreakFruitEffect) {
    FIELD(m_enableAfterStreakTier);
    FIELD(m_fruitFlame).Required();
    FIELD(m_pooledObject).Required();
    FIELD(m_streakChangedParticles);
}

void StreakFruitEffect::OnEnable() {
    StreakManager::OnStreakTierChanged->Subscribe(this, &Self::OnStreakTierChanged);
    if (StreakManager::Instance) Initialise(*StreakManager::Instance);
}

void StreakFruitEffect::Initialise(StreakManager& manager) {
    // The first flame under a manager creates the material that the later ones share, and restarts
    // the draw order with it.
    if (!manager.FruitEffectMaterial()) {
        // From the template: what this flame wore in an earlier game went with that game's manager.
        manager.SetupFruitEffectMaterial(manager.m_streakFruitEffect->m_fruitFlame->SharedMaterial());
        *s_flameDrawOrder = 0;
    }
    if (const Ref<WaveManagerRhythm>& waves = manager.WaveManagerRhythm())
        m_streakChangedParticleOffset = -waves->m_distanceBetweenBeats * waves->CachedBeatsPerSecond();
    m_fruitFlame->SetMaterial(manager.FruitEffectMaterial());
    // The number goes into the renderer's own properties, because the material is shared by all
    // flames.
    m_fruitFlame->Properties().SetInt(kDrawOrder, (*s_flameDrawOrder)++);
    // A null tier sets the visibility without playing the particles for a tier change.
    OnStreakTierChanged(nullptr, manager.CurrentStreakID());
}

void StreakFruitEffect::OnDisable() {
    StreakManager::OnStreakTierChanged->Unsubscribe(this, &Self::OnStreakTierChanged);
    // This needs m_fruit, so it comes before AssignFruit clears it.
    RestoreFruitMaterial();
    // When something other than Recycle disabled the flame, it still has to go back to its pool.
    // The exchange sees to it that this happens once.
    if (!std::exchange(m_wasRecycled, true)) m_pooledObject->Recycle(false);
    AssignFruit(nullptr);
}

void StreakFruitEffect::OnStreakTierChanged(const Ref<StreakTier>& newTier, int tierID) {
    m_fruitFlame->SetEnabled(tierID >= m_enableAfterStreakTier);
    if (!newTier) return;
    for (const Ref<ParticleUser>& particles : m_streakChangedParticles) {
        particles->SetOffsetSpawn({0, 0, m_streakChangedParticleOffset});
        particles->Play();
    }
}

void StreakFruitEffect::AssignFruit(const Ref<Fruit>& toFruit) {
    if (const Ref<Fruit> previous = std::exchange(m_fruit, toFruit)) {
        previous->OnThisFruitDeflected.UnsubscribeAll(this);
        previous->OnThisFruitSelfDestructed.UnsubscribeAll(this);
    }
    if (!m_fruit) return;

    m_wasRecycled = false;
    m_fruit->OnThisFruitDeflected.Subscribe(this, &Self::OnFruitDeflected);
    m_fruit->OnThisFruitSelfDestructed.Subscribe(this, &Self::Recycle);
    m_fruit->MeshRenderer()->SetMaterial(StreakManager::Instance->FruitStreakMaterial());
    // A pooled flame may keep the pose of its last use, so it is reset before it is raised from
    // the fruit's origin by the extent of the mesh.
    Owner().SetLocalScale(kOne);
    Owner().SetLocalPosition(kZero);
    Owner().SetPosition(Owner().Position() + Owner().Up() * m_fruit->GetMeshExtentsAlongYAxis(false));
}

void StreakFruitEffect::OnFruitDeflected() {
    if (StreakManager::Instance)
        StreakManager::Instance->BreakStreak(StreakManager::StreakBreakingReason::DeflectedFruit);
    m_fruitFlame->SetEnabled(false);
    Recycle();
}

void StreakFruitEffect::RestoreFruitMaterial() const {
    if (m_fruit && StreakManager::Instance)
        m_fruit->MeshRenderer()->SetMaterial(StreakManager::Instance->m_fruitBaseMaterial);
}

void StreakFruitEffect::Recycle() {
    // Set first, because recycling disables the flame, and OnDisable would then recycle it a
    // second time.
    m_wasRecycled = true;
    m_pooledObject->Recycle();
}

}  // namespace orvex
