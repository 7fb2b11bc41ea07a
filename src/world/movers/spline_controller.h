#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
class Spline;
}  // namespace engine

namespace orvex {

class GameEventGamePaused;

/// Keeps its object at a share of the way along one of several splines. Something else, such as a clip, sets the share.
class SplineController : public Component {
    DECLARE_TYPE(SplineController, Component);

public:
    enum class UpdateType { Frame, LateFrame, PhysicsStep, Manual };
    enum class RotationMode { None, LookForward, LookBackward, LookAtPlayer, LookAtTarget };

    float SplinePercentage() const { return m_splinePercentage; }
    /// Moves there at once. Ignored while the game is paused.
    void SetSplinePercentage(float percentage);
    void SetPositionUpdate(bool update) { m_updatePositionOnSpline = update; }
    /// The last one is kept.
    void UseNextAvailableSpline();
    void ResetCurrentSplineIndex() { m_currentSplineIndex = 0; }

private:
    void OnCreate() override;
    void OnEnable() override { ResetCurrentSplineIndex(); }
    void OnFrame() override { Update(UpdateType::Frame); }
    void OnLateFrame() override { Update(UpdateType::LateFrame); }
    void OnPhysicsStep() override { Update(UpdateType::PhysicsStep); }
    void OnGamePaused(const GameEventGamePaused& event);
    void Update(UpdateType timing);
    void UpdatePosition();
    std::optional<Vec3> PointOnSpline() const;
    std::optional<Vec3> LookTarget() const;

    std::vector<Ref<Spline>> m_splineComputers;
    UpdateType m_updateType = UpdateType::Frame;
    RotationMode m_rotationMode = RotationMode::None;
    Ref<Object> m_lookAtTarget;
    float m_splinePercentage = 0;  ///< From 0 to 1. Outside that the object stays where it is.
    bool m_updatePositionOnSpline = true;

    std::size_t m_currentSplineIndex = 0;
    bool m_isGamePaused = false;
    float m_lastEvaluatedSplinePercentage = -1;
    Ref<Rigidbody> m_rigidbody;
    Vec3 m_previousPosition;
    Vec3 m_currentPosition;
};

}  // namespace orvex
