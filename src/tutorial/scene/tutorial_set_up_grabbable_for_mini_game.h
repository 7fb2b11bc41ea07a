#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class PooledObject;
class Tutorial;
class TutorialStep;
class TutorialStepObjectGrab;

/// Lays out the weapons for a mini-game, fills the hands that are still empty when it starts, and takes what they hold
/// away when it ends.
class TutorialSetUpGrabbableForMiniGame : public Component {
    DECLARE_TYPE(TutorialSetUpGrabbableForMiniGame, Component);

public:
    void OnMiniGameAboutToStart();
    void OnMiniGameFinished();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnTutorialLoaded(const Tutorial& tutorial);
    void OnPulled(Grabbable& grabbable);
    Ref<Object> NearestPullEffect(Vec3 position) const;
    void SpawnEffectAt(const Object& place) const;

    Ref<Grabbable> m_grabbableTemplate;
    Ref<PooledObject> m_spawnDisappearEffectTemplate;
    std::vector<Ref<Object>> m_grabbableSpawnPosition;  ///< One for each entry of the grab step.
    Ref<TutorialStepObjectGrab> m_tutorialStepObjectGrab;
    Ref<TutorialStep> m_miniGameStep;
    std::vector<Ref<Object>> m_pullEffect;  ///< The nearest is switched on when a weapon is first pulled.

    std::vector<Ref<Grabbable>> m_grabbablesSpawned;
    std::vector<Ref<Grabbable>> m_grabbablesPulled;
};

}  // namespace orvex
