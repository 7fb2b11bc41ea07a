#pragma once

#include "player/locomotion/teleport/teleport_support.h"

namespace orvex {

/// Follows the aim's arc to a spot with room to stand, and publishes it in every frame of aiming. An aim that finds
/// none gives the spot where the player stands.
class TeleportTargetHandler : public TeleportSupport {
    DECLARE_TYPE(TeleportTargetHandler, TeleportSupport);

public:
    virtual void ResetAimData() { m_aimData.Reset(); }
    /// Whether anything lies between the two; `end` then becomes the point that was hit.
    virtual bool ConsiderTeleport(Vec3 start, Vec3& end);
    /// The base asks only whether the body has room there.
    virtual bool IsValidDestination(Vec3 destination);
    /// How far from a wall or a board that stops the aim the head comes down, level.
    float StepBeforeFace() const;

    LayerMask m_aimCollisionLayerMask;

protected:
    void AddEventHandlers() override;
    void RemoveEventHandlers() override;

    // The budget of one frame's aim, and where to go once it is spent.
    int m_amountOfHeavyCalculation = 0;
    bool m_performanceCostTooHigh = false;
    std::optional<Vec3> m_alternativeValidDestination;

private:
    static constexpr float ErrorMargin = 0.1F;
    /// How far the body's side stays from a wall or a board that stopped the aim, so that a board is read whole.
    static constexpr float StepBeforeObstacle = 1.0F;
    /// How far the floor there may lie above or below the landing it was stepped back from.
    static constexpr float StepBackRise = 0.2F;
    /// How far up the normal of a face that stands in the way, rather than underfoot, may point at most.
    static constexpr float MaxFaceNormalUp = 0.5F;
    /// How squarely a face met at a slant counts as met at least: a step back along the aim is at most two steps.
    static constexpr float MinFacing = 0.5F;

    void StartAim() { StartRoutine(TargetAimRoutine()); }
    Routine TargetAimRoutine();
    void WalkArc(Vec3 head);
    void ProbeDownwards();
    void UseAlternativeDestination();
    void StayInPlace(Vec3 head);
    void StepBackFromObstacle(Vec3 head);
    bool HasRoom(Vec3 destination) { return TeleportTargetHandler::IsValidDestination(destination); }
    bool AssignDestinationIfValidTarget();
    bool FindTeleportationNode();
    void CreateNewTeleportationArc();

    float m_gravity = -9.8F;  ///< Of arcs that are redrawn.
    int m_arcResolution = 20;
    float m_onLimitReachedDownwardRaycastLength = 5;
    float m_capsuleCheckAboveGround = 0.3F;

    AimData m_aimData;
    std::vector<Vec3> m_aimPoints;
    Vec3 m_endPosition;
    std::optional<Vec3> m_obstacle;  ///< Where the arc met something with no room before it.
    std::optional<Vec3> m_openFace;  ///< Where the arc met a face with room for a body over it.
    Vec3 m_openFaceNormal;           ///< Which way that face looks.
};

/// Accepts any spot with room, whether or not one could walk there.
class TeleportTargetHandlerPhysical : public TeleportTargetHandler {
    DECLARE_TYPE(TeleportTargetHandlerPhysical, TeleportTargetHandler);
};

}  // namespace orvex
