#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "game/world/world_interaction.h"

namespace orvex {

class EnvironmentHit;
class ISound;
class PooledObject;

/// The sounds of a hit puzzle. Each is optional.
class WorldInteractionEffects : public Asset {
    DECLARE_TYPE(WorldInteractionEffects, Asset);

public:
    Ref<ISound> m_completeSound;
    Ref<ISound> m_failSound;
    Ref<ISound> m_progressSound;
};

/// A puzzle of targets that must all be hit, perhaps against the clock or in order. Each target's hit event calls
/// `AddInteractedObject`.
class CumulativeHitInteraction : public Component {
    DECLARE_TYPE(CumulativeHitInteraction, Component);

public:
    int NumberRequired() const { return m_numberRequired; }
    /// It is 0 again once the puzzle is complete.
    int NumberActivated() const { return m_numberActivated; }

    void AddInteractedObject(EnvironmentHit& environmentHit);
    void FoundInteraction() { WorldInteraction::ReportFound(InteractionId()); }
    void ShuffleIfNeeded();

private:
    void OnCreate() override;
    void OnDisable() override;
    const std::string& InteractionId();
    void RestoreProgress();
    void HitInSequence(EnvironmentHit& target);
    void HitInAnyOrder(EnvironmentHit& target);
    Routine CountDown();
    void Succeed();
    void Fail();
    void EndAttempt(WorldInteraction::State state);
    void PlaySound(Ref<ISound> WorldInteractionEffects::* sound, const Object& place) const;

    std::string m_ID;  ///< Names its saved record. When empty, the object's name does.
    Ref<GameRules> m_gameRules;
    bool m_saveCompletion = false;  ///< Targets that were hit in an earlier run stay gone, and count.
    std::vector<Ref<EnvironmentHit>> m_interactionObjects;
    bool m_isTimed = false;  ///< Not for a sequence.
    bool m_isSequencePuzzle = false;
    bool m_doesShuffle = false;
    float m_delay = 0;  ///< Seconds allowed from the first hit.
    // The rest is optional.
    Ref<WorldInteractionEffects> m_interactionSoundEffects;
    std::vector<Ref<Object>> m_objectsToActivate;  ///< Restarted by each success.
    Ref<PooledObject> m_incorrectSequenceHitEffect;
    Ref<PooledObject> m_correctSequenceHitEffect;

    bool m_interactionStarted = false;
    int m_numberRequired = 0;
    int m_numberActivated = 0;
    float m_interactionStartTime = 0;
    std::vector<Ref<EnvironmentHit>> m_interactedObjects;
    RoutineHandle m_countdown;
};

}  // namespace orvex
