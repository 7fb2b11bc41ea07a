#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class SimpleSpawner;
class SpawnableFruit;
class SpawnerQueued;
class TutorialStep;

/// Offers fruit on which to try the weapon that the player picks up, for as long as one step runs.
class TutorialStashWeaponFruitSpawner : public Component {
    DECLARE_TYPE(TutorialStashWeaponFruitSpawner, Component);

public:
    /// Has fruit thrown after a delay, unless some are already due.
    void OnBladeGrabbed();
    void OnBowGrabbed();

private:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

    void OnGrabbed(const Grabbable& grabbable);
    void OnPulled(const Grabbable& grabbable);
    void OnStepCompleted();
    void StopListening();
    /// While the live tutorial has reached the step and not completed it.
    bool IsRunning() const;
    static bool IsBladeHeld();
    bool AreBladeFruitInFlight() const;
    Routine SpawnBladeFruit();

    std::vector<Ref<SpawnerQueued>> m_bladeSpawners;
    Ref<SimpleSpawner> m_bowSimpleSpawner;
    Ref<TutorialStep> m_tutorialStep;
    float m_bladeSpawnFruitDelay = 1;  ///< Seconds.
    Ref<SpawnableFruit> m_spawnableFruit;

    RoutineHandle m_pendingBladeFruit;
};

}  // namespace orvex
