/*
 * Reacts to grabs of tagged weapons during one step by spawning targets for them. A grabbed bow
 * triggers its spawner at once, while a grabbed blade starts a routine that repeats batches from
 * several spawners. Pulling a blade or completing the step destroys what the bow's spawner made.
 * The two grab operations can also be invoked directly, which bypasses the tag and IsRunning
 * checks made for grab events.
 */
#include "tutorial/scene/tutorial_stash_weapon_fruit_spawner.h"

#include <algorithm>

#include "game/spawning/simple_spawner.h"
#include "game/spawning/spawner_queued.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/spawnable_fruit.h"
#include "player/grabbing/grabbable.h"
#include "tutorial/hands.h"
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

// Called on the step's completion and also on disabling, so it can run when the subscriptions are
// already gone.
void TutorialStashWeaponFruitSpawner::StopListening() {
    if (m_tutorialStep) m_tutorialStep->m_onComplete.UnsubscribeAll(this);
    Grabbable::OnObjectGrabbed->UnsubscribeAll(this);
    Grabbable::OnObjectPulled->UnsubscribeAll(this);
}

void TutorialStashWeaponFruitSpawner::OnGrabbed(const Grabbable& grabbable) {
    // Listening begins on enabling, which can be before the step is reached; such early grabs are
    // ignored.
    if (!IsRunning()) return;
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
    // The handle keeps both hands to one loop: grabbing a second blade during the delay starts no
    // second routine.
    if (!m_pendingBladeFruit) m_pendingBladeFruit = StartRoutine(SpawnBladeFruit());
}

void TutorialStashWeaponFruitSpawner::OnBowGrabbed() { m_bowSimpleSpawner->Spawn(); }

bool TutorialStashWeaponFruitSpawner::IsRunning() const {
    const Ref<Tutorial> tutorial = Tutorial::Instance;
    const std::string& step = m_tutorialStep->StepID();
    return tutorial && tutorial->HasStepReached(step) && !tutorial->HasStepCompleted(step);
}

bool TutorialStashWeaponFruitSpawner::IsBladeHeld() {
    if (!Player::Instance) return false;
    return std::ranges::any_of(BothHands(), [](const Ref<IHand>& hand) {
        const Ref<Grabbable> held = hand ? hand->CurrentGrabbedObject() : nullptr;
        return held && held->Owner().HasTag(kBladeTag);
    });
}

bool TutorialStashWeaponFruitSpawner::AreBladeFruitInFlight() const {
    const auto isInFlight = [](const Ref<Fruit>& fruit) {
        // Of three fruit, two sliced and one in the air still give true; once that one lands, is
        // cut or is skewered, the answer is false.
        return fruit && !fruit->IsGrounded && !fruit->IsSliced() && !fruit->IsSkewered();
    };
    return std::ranges::any_of(m_bladeSpawners, [&](const Ref<SpawnerQueued>& spawner) {
        // A spawner that is still running counts even while its list is empty, so a gap before its
        // next fruit is not taken for the end of the batch.
        return spawner && (spawner->IsRunning || std::ranges::any_of(spawner->SpawnedFruit, isInFlight));
    });
}

Routine TutorialStashWeaponFruitSpawner::SpawnBladeFruit() {
    // For as long as a blade is in hand, a batch follows the last once that is cut or down, so that the player trying
    // it never waits on nothing.
    do {
        // The delay precedes every batch, the first included. The hands are checked only after a
        // batch, so a blade dropped during the first delay still brings one.
        co_await Seconds(m_bladeSpawnFruitDelay);
        for (const Ref<SpawnerQueued>& spawner : m_bladeSpawners) spawner->Spawn({.m_fruit = m_spawnableFruit});
        while (AreBladeFruitInFlight()) co_await NextFrame();
    } while (IsBladeHeld() && IsRunning());
}

}  // namespace orvex
