/*
 * Places pooled weapons ahead of a mini-game and controls what the hands hold around it. Once the
 * tutorial loads, weapons go to the listed positions and into the grab step's entries of the same
 * index. Pull events then switch on the nearest effect, once per weapon. The two operations form a
 * pair: the first locks what the hands hold, lending a weapon to an empty one, and the second
 * unlocks and releases it, recycling what came from a pool.
 */
#include "tutorial/scene/tutorial_set_up_grabbable_for_mini_game.h"

#include <algorithm>

#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "tutorial/hands.h"
#include "tutorial/steps/tutorial_step_object_grab.h"
#include "tutorial/tutorial.h"

namespace orvex {
namespace {

bool Contains(const std::vector<Ref<Grabbable>>& list, const Grabbable& grabbable) {
    return std::ranges::find(list, &grabbable, &Ref<Grabbable>::Get) != list.end();
}

}  // namespace

DESCRIBE_TYPE(TutorialSetUpGrabbableForMiniGame) {
    FIELD(m_grabbableTemplate).Required();
    FIELD(m_spawnDisappearEffectTemplate);
    FIELD(m_grabbableSpawnPosition);
    FIELD(m_tutorialStepObjectGrab).Required();
    FIELD(m_miniGameStep).Required();
    FIELD(m_pullEffect);
    OPERATION(OnMiniGameAboutToStart);
    OPERATION(OnMiniGameFinished);
}

void TutorialSetUpGrabbableForMiniGame::OnCreate() {
    Tutorial::OnTutorialLoaded->Subscribe(this, &Self::OnTutorialLoaded);
}

void TutorialSetUpGrabbableForMiniGame::OnEnable() {
    Grabbable::OnObjectPulled->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnPulled(grabbable); });
}

void TutorialSetUpGrabbableForMiniGame::OnDisable() { Grabbable::OnObjectPulled->UnsubscribeAll(this); }

void TutorialSetUpGrabbableForMiniGame::OnTutorialLoaded(const Tutorial& tutorial) {
    TutorialStepObjectGrab& grabStep = *m_tutorialStepObjectGrab;
    // Nothing is spawned if either step is already completed when the tutorial loads.
    if (tutorial.HasStepCompleted(m_miniGameStep->StepID()) || tutorial.HasStepCompleted(grabStep.StepID())) return;
    // Positions and entries pair up by index, so unequal counts, such as 2 positions for 3
    // entries, spawn nothing at all.
    if (grabStep.m_objects.size() != m_grabbableSpawnPosition.size()) {
        Logging::LogError("not same amount of grabbable spawn position and objects in " + grabStep.Owner().Name());
        return;
    }
    for (std::size_t index = 0; index < m_grabbableSpawnPosition.size(); ++index) {
        const Ref<Grabbable> weapon = ObjectPool::GetObject(m_grabbableTemplate);
        // An empty result skips this index alone, and its entry in the grab step keeps the
        // grabbable it had.
        if (!weapon) continue;
        const Object& place = *m_grabbableSpawnPosition[index];
        m_grabbablesSpawned.push_back(weapon);
        weapon->Owner().SetPose(weapon->GetSpawnPosition(place), place.Rotation());
        grabStep.m_objects[index].m_grabbable = weapon;
    }
}

void TutorialSetUpGrabbableForMiniGame::OnPulled(Grabbable& grabbable) {
    // The event covers grabbables from elsewhere too, so those not spawned here are dropped, as is
    // a second pull of the same weapon.
    if (!Contains(m_grabbablesSpawned, grabbable) || Contains(m_grabbablesPulled, grabbable)) return;
    if (const Ref<Object> effect = NearestPullEffect(grabbable.Owner().Position())) effect->SetActive(true);
    m_grabbablesPulled.emplace_back(grabbable);
}

Ref<Object> TutorialSetUpGrabbableForMiniGame::NearestPullEffect(Vec3 position) const {
    const auto distance = [&](const Ref<Object>& effect) {
        // A null entry counts as infinitely far: with distances 3, null and 1 the third entry
        // wins. If all are null the result is null, which the caller checks for.
        return effect ? Length(effect->Position() - position) : kInfinity;
    };
    // The empty list is caught first, because min_element would return its end, which must not be
    // dereferenced.
    return m_pullEffect.empty() ? nullptr : *std::ranges::min_element(m_pullEffect, {}, distance);
}

void TutorialSetUpGrabbableForMiniGame::SpawnEffectAt(const Object& place) const {
    ObjectPool::GetObject(m_spawnDisappearEffectTemplate, place.Position(), place.Rotation());
}

void TutorialSetUpGrabbableForMiniGame::OnMiniGameAboutToStart() {
    for (const Ref<IHand>& hand : BothHands()) {
        // Whatever is already in the hand is locked, weapon or not. The effect appears only for a
        // lent weapon.
        if (const Ref<Grabbable> held = hand->CurrentGrabbedObject()) {
            held->CanBeReleased = false;
        } else if (const Ref<Grabbable> lent = ObjectPool::GetObject(m_grabbableTemplate)) {
            hand->ForceGrab(*lent);
            lent->CanBeReleased = false;
            SpawnEffectAt(lent->Owner());
        }
    }
}

void TutorialSetUpGrabbableForMiniGame::OnMiniGameFinished() {
    for (const Ref<IHand>& hand : BothHands()) {
        const Ref<Grabbable> held = hand->CurrentGrabbedObject();
        if (!held) continue;
        SpawnEffectAt(held->Owner());
        // Lifts the lock set in OnMiniGameAboutToStart before the hand is told to let go.
        held->CanBeReleased = true;
        hand->ReleaseCurrentlyGrabbedObject(false);
        // The player may have brought something of the world's.
        if (held && held->IsPooledObject()) held->PooledObject()->Recycle();
    }
}

}  // namespace orvex
