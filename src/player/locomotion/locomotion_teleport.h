#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace orvex {

class ISound;
class LocomotionController;
class PlayerMovementControllerBase;
class TeleportAimHandler;
class TeleportDestination;
class TeleportInputHandler;
class TeleportTargetHandler;
class TeleportTransition;

/// Where a teleport that is being aimed would land.
struct AimData {
    /// Keeps the hit and the destination.
    void Reset();
    std::string ToString() const;

    RaycastHit m_targetHitInfo;
    bool m_targetValid = false;
    Vec3 m_destination;
    bool m_dropDownOnLastPoint = false;  ///< The arc ended in the air, and the destination lies below it.
    bool m_isCustomParabola = false;     ///< The arc was redrawn to reach a node.
    std::vector<Vec3> Points;
};

/// The state machine of aiming and making a teleport. It decides when; the `TeleportSupport` components beside it,
/// one of each kind, decide where and how.
class LocomotionTeleport : public Component {
    DECLARE_TYPE(LocomotionTeleport, Component);

public:
    using AimData = orvex::AimData;
    enum class States { Ready, Aim, CancelAim, PreTeleport, CancelTeleport, Teleporting, PostTeleport };
    enum class TeleportIntentions { None, Aim, PreTeleport, Teleport };
    enum class AimCollisionTypes { Point, Sphere, Capsule };

    bool IsAnyTeleportState() const;
    /// Whether the rig may turn in each of these states.
    void EnableRotation(bool ready, bool aim, bool pre, bool post);
    void CancelAllTeleporting();

    /// Puts the head over `position` at once, facing the yaw of `rotation`.
    void Teleport(Vec3 position, Quat rotation);
    void Teleport(Vec3 position);
    /// To the marker.
    void DoTeleport();
    /// Places the rig that share of the way from `startPos` to the marker plus `offset`.
    void DoWarp(Vec3 startPos, Vec3 offset, float positionPercent);

    /// Sweeps the aim's shape, past triggers. `hitInfo` is written only on a hit.
    bool AimCollisionTest(Vec3 start, Vec3 end, LayerMask aimCollisionLayerMask, RaycastHit& hitInfo) const;

    Vec3 DestinationPosition() const;
    Quat DestinationRotation() const;
    Vec3 GetTeleportDestination() const { return DestinationPosition(); }
    Vec3 GetCharacterPosition() const;
    Vec3 GetCharacterFeetPosition() const;
    /// In tracking space.
    Quat GetHeadRotationY() const;

    void OnUpdateTeleportDestination(bool isValidDestination, std::optional<Vec3> position,
                                     std::optional<Quat> rotation, std::optional<Quat> landingRotation);
    void OnUpdateAimData(const AimData& aimData) { UpdateAimData.Raise(aimData); }
    void CreateNewTeleportDestination();
    void DeactivateDestination();
    void RecycleTeleportDestination(TeleportDestination& old);

    States CurrentState = States::Ready;
    TeleportIntentions CurrentIntention = TeleportIntentions::None;
    bool m_isTransitioning = false;  ///< A transition is moving the rig.

    Ref<orvex::LocomotionController> LocomotionController;
    Ref<TeleportAimHandler> AimHandler;
    Ref<TeleportTargetHandler> TargetHandler;
    Ref<TeleportInputHandler> InputHandler;
    Ref<orvex::TeleportTransition> TeleportTransition;

    Event<> EnterStateReady;
    Event<> EnterStateAim;
    Event<> ExitStateAim;
    Event<> EnterStateCancelAim;
    Event<> EnterStatePreTeleport;
    Event<> EnterStateCancelTeleport;
    Event<> EnterStateTeleporting;
    Event<> EnterStatePostTeleport;
    /// It was switched off in a state other than `Ready`.
    Event<> Interrupted;
    Event<const AimData&> UpdateAimData;
    /// Whether it is valid, its position, the facing to show and the facing to land with.
    Event<bool, std::optional<Vec3>, std::optional<Quat>, std::optional<Quat>> UpdateTeleportDestination;
    /// The rig, and the pose that it was given.
    Event<Object&, Vec3, Quat> Teleported;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    PlayerMovementControllerBase& Movement() const;
    const Object& DestinationIndicator() const;
    void PlayTeleportSound() const;
    std::optional<RaycastHit> SweepAim(Vec3 start, Vec3 end, LayerMask mask) const;
    /// False when a listener has switched the machine off.
    bool Enter(States state, bool enableRotation, Event<>& entered);
    Routine ReadyStateRoutine();
    Routine AimStateRoutine();
    Routine PreTeleportStateRoutine();
    Routine TeleportingStateRoutine();
    Routine CancelStateRoutine(States state);
    Routine ReturnToReady();

    bool m_enableRotationDuringReady = true;
    bool m_enableRotationDuringAim = true;
    bool m_enableRotationDuringPreTeleport = true;
    bool m_enableRotationDuringPostTeleport = true;
    Ref<TeleportDestination> m_teleportDestinationTemplate;
    int m_teleportDestinationLayer = 0;
    AimCollisionTypes m_aimCollisionType = AimCollisionTypes::Point;
    bool m_useCharacterCollisionData = false;  ///< The body's capsule sizes the aim's shape.
    float m_aimCollisionRadius = 0;
    float m_aimCollisionHeight = 0;
    Ref<ISound> m_teleportSound;  ///< Optional.

    Ref<TeleportDestination> m_teleportDestination;
};

}  // namespace orvex
