#include "tutorial/scene/tutorial_stash_weapon_fruit_spawner.h"

#include "game/spawning/simple_spawner.h"
#include "game/spawning/spawner_queued.h"
#include "gameplay/fruit/spawnable_fruit.h"
#include "player/grabbing/grabbable.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_step.h"

namespace orvex {
namespace {

constexpr std::string_view kBladeTag = "Blade";
constexpr std::string_view kBowTag = "Bow";

}  // namespace

DESCRIBE_TYPE(TutorialStashWeaponFruitSpawner) {
    FIELD(m_bladeSpawners);
    FIELD(m_bowSimpleSpawner).Required();
    FIELD(m_tutorialStep).Required();
    FIELD(m_bladeSpawnFruitDelay);
    FIELD(m_spawnableFruit).Required();
    OPERATION(OnBladeGrabbed);
    OPERATION(OnBowGrabbed);
}

void TutorialStashWeaponFruitSpawner::OnEnable() {
    m_tutorialStep->m_onComplete.Subscribe(this, &Self::OnStepCompleted);
    Grabbable::OnObjectGrabbed->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnGrabbed(grabbable); });
    Grabbable::OnObjectPulled->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnPulled(grabbable); });
}

void TutorialStashWeaponFruitSpawner::StopListening() {
    if (m_tutorialStep) m_tutorialStep->m_onComplete.UnsubscribeAll(this);
    Grabbable::OnObjectGrabbed->UnsubscribeAll(this);
    Grabbable::OnObjectPulled->UnsubscribeAll(this);
}

void TutorialStashWeaponFruitSpawner::OnGrabbed(const Grabbable& grabbable) {
    const Ref<Tutorial> tutorial = Tutorial::Instance;
    const std::string& step = m_tutorialStep->StepID();
    if (!tutorial || !tutorial->HasStepReached(step) || tutorial->HasStepCompleted(step)) return;
    if (grabbable.Owner().HasTag(kBladeTag)) OnBladeGrabbed();
    if (grabbable.Owner().HasTag(kBowTag)) OnBowGrabbed();
}

void TutorialStashWeaponFruitSpawner::OnPulled(const Grabbable& grabbable) {
    if (grabbable.Owner().HasTag(kBladeTag)) m_bowSimpleSpawner->DestroySpawned();
}

void TutorialStashWeaponFruitSpawner::OnStepCompleted() {
    m_bowSimpleSpawner->DestroySpawned();
    StopListening();
}

void TutorialStashWeaponFruitSpawner::OnBladeGrabbed() {
    if (!m_pendingBladeFruit) m_pendingBladeFruit = StartRoutine(SpawnBladeFruit());
}

void TutorialStashWeaponFruitSpawner::OnBowGrabbed() { m_bowSimpleSpawner->Spawn(); }

Routine TutorialStashWeaponFruitSpawner::SpawnBladeFruit() {
    co_await Seconds(m_bladeSpawnFruitDelay);
    for (const Ref<SpawnerQueued>& spawner : m_bladeSpawners) spawner->Spawn({.m_fruit = m_spawnableFruit});
}

}  // namespace orvex
