#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "player/grabbing/grabbable_assignment_config.h"

namespace orvex {

class GameEventGameCountdownStarted;
class GameEventGameOver;
class GameEventGamePaused;
class IHand;
class Level;

/// Sees that the player holds a level's weapons during its game: hands them out at the countdown, puts them away for a
/// pause and takes them back afterwards. A level without an assignment is left alone.
class LevelGrabbableSetUp : public Component {
    DECLARE_TYPE(LevelGrabbableSetUp, Component);

public:
    /// After each hand-out, with the weapons in the hands.
    static inline PerRun<Event<>> OnGrabbableAssigned;

    /// Switches pulling and grabbing off, and drops any pull in progress. What is held stays.
    static void StopHandsFromGrabbing();

private:
    using HandAssignment = GrabbableAssignmentConfigBase::HandAssignment;
    using Action = void (LevelGrabbableSetUp::*)(const Level& level, bool dueToPausing);

    struct GrabbableHandAssignment {
        Ref<Grabbable> m_currentGrabbable;
        HandAssignment m_handAssignment;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void OnGameSequenceStarted();
    void OnCountdownStarted(const GameEventGameCountdownStarted& event);
    void OnGamePaused(const GameEventGamePaused& event);
    void OnResumeCountdownStarted();
    void OnGameOver(const GameEventGameOver& event);
    /// Replaces whatever is pending.
    void StartWaitingForDelay(float delay, Action action, const Ref<Level>& level, bool dueToPausing);

    void AssignGrabbables(const Level& level, bool dueToPausing);
    void SetCorrectGrabbableToHand(const HandAssignment& assignment, IHand& hand, bool dueToPausing);
    void SetupPlayerToUseAnyGrabbables();
    void KeepInHand(Grabbable& grabbable, const HandAssignment& assignment);
    HandAssignment AssignmentOf(const Grabbable& held) const;

    void RemoveGrabbables(const Level& level, bool dueToPausing);
    void RemoveGrabbable(const GrabbableHandAssignment& record, bool dueToPausing);
    void RecycleOrDestroyGrabbable(Grabbable& grabbable);
    void DiscardPutAway();
    void FreeHands();
    std::optional<GrabbableHandAssignment>& PausedRecordOf(const IHand& hand);
    static void SpawnParticleIfNotNull(const HandAssignment& assignment, const Object& at);

    bool m_alwaysKeepGrabbableOnGameOver = false;
    Ref<PooledObject> m_defaultParticleEffect;  ///< For weapons that the player brings.

    // Seconds.
    float m_startGameAssigningDelay = 0.5f;
    float m_resumeGameAssigningDelay = 0.2f;
    float m_gameOverRemovingDelay = 1;
    float m_gamePausedRemovingDelay = 0.2f;

    std::vector<GrabbableHandAssignment> m_grabbableHandAssignments;
    std::optional<GrabbableHandAssignment> m_leftHandPaused;
    std::optional<GrabbableHandAssignment> m_rightHandPaused;

    Action m_onDelayComplete = nullptr;  ///< Null when nothing is pending.
    float m_waitDelayTime = 0;
    Ref<Level> m_levelAssignment;
    bool m_setDueToPause = false;
};

}  // namespace orvex
