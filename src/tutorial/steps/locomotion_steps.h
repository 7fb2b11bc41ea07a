#pragma once

#include "tutorial/tutorial_step.h"

// The steps that are done by turning, moving or arriving somewhere.

namespace orvex {

class LocomotionTeleport;
class PlayerMovementControllerBase;

/// Done once snap turns add up to an angle.
class TutorialStepInputRotation : public TutorialStep {
    DECLARE_TYPE(TutorialStepInputRotation, TutorialStep);

public:
    void StartStep() override;

private:
    void OnFrame() override { IsComplete = HasTurnedEnough(); }
    void OnDisable() override;

    void OnSnapTurn(float stick, float angle) { m_totalRotation += stick > 0 ? angle : -angle; }
    bool HasTurnedEnough() const;

    // Degrees, positive to the left.
    float m_wantedRotation = 180;
    float m_rotationLeniency = 5;
    bool m_useAbsoluteRotation = false;  ///< Only the size of the turn counts, not the facing that it ends in.

    float m_totalRotation = 0;
    Ref<PlayerMovementControllerBase> m_movement;
};

/// Done while the rig faces the same way as an object.
class TutorialStepRotation : public TutorialStep {
    DECLARE_TYPE(TutorialStepRotation, TutorialStep);

public:
    void StartStep() override;

private:
    void OnFrame() override;
    void OnDisable() override;

    void OnSnapTurn() { m_snapTurnDetected = true; }

    Ref<Object> m_transformToMatchForward;
    float m_rotationAccuracyNeeded = 0.8F;  ///< The cosine of the angle that may remain.
    bool m_requireSingleSnapTurn = false;

    Ref<Object> m_playerTransform;
    Ref<PlayerMovementControllerBase> m_movement;
    bool m_snapTurnDetected = false;
};

/// Done when a teleport has been made, or as soon as one is aimed.
class TutorialStepInputMovement : public TutorialStep {
    DECLARE_TYPE(TutorialStepInputMovement, TutorialStep);

public:
    void StartStep() override;

private:
    void OnDisable() override;

    Event<>& AwaitedState() const;

    bool m_completeOnInputRelease = true;
    Ref<LocomotionTeleport> m_locomotionTeleport;
};

/// Done by a step backwards.
class TutorialStepInputStepBack : public TutorialStep {
    DECLARE_TYPE(TutorialStepInputStepBack, TutorialStep);

public:
    void StartStep() override;

private:
    void OnDisable() override;

    Ref<PlayerMovementControllerBase> m_movement;
};

/// Done when the player's feet, or an object, are within a sphere.
class TutorialStepMovement : public TutorialStep {
    DECLARE_TYPE(TutorialStepMovement, TutorialStep);

public:
    void StartStep() override;

private:
    void OnFrame() override;

    Ref<Object> TrackedObject() const;
    bool IsTrackedObjectHeld() const;

    Ref<Object> m_locationToReach;
    float m_locationRadius = 1;
    bool m_trackObjectInsteadOfPlayer = false;
    bool m_requireObjectToBeHeld = false;
    Ref<Object> m_objectToTrack;

    bool m_setupComplete = false;
};

/// Done on entering an area.
class TutorialStepAreaEntered : public TutorialStep {
    DECLARE_TYPE(TutorialStepAreaEntered, TutorialStep);

public:
    void StartStep() override;

private:
    void OnAreaEntered(AreaType area) { IsComplete |= area == m_areaEntered; }

    AreaType m_areaEntered = AreaType::Unknown;
};

/// A trigger volume that takes the player to another step's place, and is done on arrival.
class TutorialStepTeleport : public TutorialStep {
    DECLARE_TYPE(TutorialStepTeleport, TutorialStep);

    void OnTriggerEnter(Collider& other) override;

    Ref<TutorialStep> m_step;
};

}  // namespace orvex
