#pragma once

#include <array>
#include <cstdint>

#include "engine/net/networked.h"
#include "engine/net/rpc.h"
#include "engine/net/words.h"
#include "engine/scene/layer_mask.h"
#include "player/grabbing/vector3_history.h"
#include "player/hands/hand.h"
#include "player/hands/i_hand.h"

namespace engine {
class Collider;
class Rigidbody;
namespace net {
class NetworkTransform;
}
}  // namespace engine

namespace orvex {

class HandPose;
class NetworkGrabbable;
class NetworkPlayer;
class PlayerData;
class SyncedHandSkeleton;
class Unlockable;
struct HandInputData;
struct InputData;

/// One hand of a networked player, the session's stand-in for the rig hand: hand-aware code (the pad, weapons, UI
/// pointing) sees it as an `IHand`, but it grabs only `NetworkGrabbable`s, through replicated state, inside the network
/// tick. The owner fills its part of each tick's input record; the host and the owner apply that record in the
/// player's tick, which moves the hand, pulls what it points at, grabs what it touches, holds it at its grip and lets
/// it go with the hand's averaged velocity. Other peers show the replicated hand and what it holds.
class NetworkHand : public engine::net::NetworkBehaviour, public IHand {
    DECLARE_TYPE(NetworkHand, NetworkBehaviour, IHand);

public:
    template <class T>
    using Networked = engine::net::Networked<T>;
    using RpcInfo = engine::net::RpcInfo;

    /// The five finger curls as state carries them: floats, each kept in 128ths and moved only by more than one.
    struct FingerCurlsWords {
        using IsNetworkRecord = void;
        orvex::FingerCurls curls;
    };

private:
    // Replicated, 22 words, written by the host and predicted by the owner. The two references are read through
    // `CurrentGrabbable()` and `SelectedGrabbable()`.

    /// Word 0: the buttons of the previous applied record, for press and release edges.
    Networked<std::uint32_t> m_buttonsPrevious{this};
    /// Words 1-2: what it holds, or pulls towards itself.
    Networked<engine::net::NetworkBehaviourId> m_currentGrabbable{this};

public:
    /// Indexes in the hand-pose list; those that name no pose reset the skeleton's poses.
    Networked<std::int32_t> RelaxedPose{this, -1, &NetworkHand::OnPosesChanged};
    Networked<std::int32_t> ClenchedPose{this, -1, &NetworkHand::OnPosesChanged};
    Networked<FingerCurlsWords> FingerCurls{this, &NetworkHand::OnFingerCurlsChanged};
    /// Where the object was when its pull began, at 0.001.
    Networked<Vec3> PullStartPosition{this};
    Networked<Quat> PullStartRotation{this, Quat(1, 0, 0, 0)};
    /// Runs while the object flies to the hand; not running after a grab by touch or `SetGrabbable`.
    Networked<engine::net::TickTimer> PullTimer{this};

private:
    /// Words 18-19: what the last applied record pointed at.
    Networked<engine::net::NetworkBehaviourId> m_selectedGrabbable{this};

public:
    /// The selection lies within the grab radius: a press takes it without a pull.
    Networked<bool> SelectedOverlap{this};
    /// It may point and grab; recomputed every tick from what either hand holds.
    Networked<bool> InteractionEnabled{this, true};

    std::uint32_t ButtonsPrevious() const { return m_buttonsPrevious; }

    // Input.

    /// On the owner, at each input poll: the controller's pose, the buttons sampled since the last poll, the skeleton's
    /// poses and curls, whether it works a screen, and what it points at.
    void OnInput(HandInputData& handInputData);
    /// On the host and the owner, every tick, resimulated ones included: the button edges, the finger curls and hand
    /// poses, the hand's pose and the selection.
    void ApplyInput(const InputData& inputData, const HandInputData& handInputData);
    /// The pointing query as the record sends it: none, and no overlap, unless the hand is free, may grab, holds
    /// nothing and works no screen.
    void QueryGrabbableId(engine::net::NetworkBehaviourId& id, bool& overlap) const;
    /// The grabbable that the hand's cone points at, or failing that the one within touch (`overlap` true); null
    /// when there is neither. Sees at most 64 colliders.
    void QueryGrabbablePointed(NetworkGrabbable*& result, bool& overlap) const;

    // Tick outputs of the last applied record.

    /// In a tick without the player's record: no button went down or up, and the buttons stay as they were.
    void ApplyNoInput();

    bool NetworkInteract() const { return m_networkInteract; }
    bool NetworkInteractDown() const { return m_networkInteractDown; }
    bool NetworkInteractUp() const { return m_networkInteractUp; }
    bool NetworkInteractOrHold() const { return m_networkInteractOrHold; }
    bool NetworkInteractOrHoldDown() const { return m_networkInteractOrHoldDown; }
    bool NetworkInteractOrHoldUp() const { return m_networkInteractOrHoldUp; }
    /// The settings button was let go of in the tick just applied: the player's tick then toggles the pad.
    bool NetworkSettingsUp() const { return m_networkSettingsUp; }
    bool NetworkIsInteractingWithUI() const { return m_networkIsInteractingWithUI; }

    // Holding.

    /// Puts down whatever it holds and takes `grabbable` at once, without a pull; a hand that held it until now lets go
    /// of it. On the host.
    void SetGrabbable(NetworkGrabbable& grabbable);
    /// Lets go of what it holds, which rests where it is.
    void UnsetGrabbable();
    /// Lets go of `grabbable`, which rests where it is, and forgets it when it is what the hand holds.
    void UnsetGrabbable(NetworkGrabbable& grabbable);
    /// Lets go of what it holds on the host and on the hand's owner. Only the hand's own player and the host may call
    /// it; a caller that is one of them lets go at once.
    void UnsetGrabbableFromPeer(const RpcInfo& info);
    engine::net::Rpc<&NetworkHand::UnsetGrabbableFromPeer> RpcUnsetGrabbable{
        this, engine::net::RpcSources::StateAuthority | engine::net::RpcSources::InputAuthority,
        engine::net::RpcTargets::StateAuthority | engine::net::RpcTargets::InputAuthority};

    /// Where `grabbable` sits when this hand holds it, in world space: its grip about the skeleton's root bone.
    void GetPositionRotation(const NetworkGrabbable& grabbable, Vec3& position, Quat& rotation) const;
    /// What it holds or pulls, while that is in the session; none otherwise.
    Ref<NetworkGrabbable> CurrentGrabbable() const;
    /// What the last applied record pointed at, while that is in the session; none otherwise.
    Ref<NetworkGrabbable> SelectedGrabbable() const;
    /// No unlockable is needed, or the player's unlock table lists it.
    bool IsGrabbableUnlocked(const Unlockable* unlockable) const;
    /// Gives a released object the hand's averaged throw velocity, with the object's own scales.
    void ApplyVelocity(NetworkGrabbable& grabbable) const;

    /// On another player's hand (false), the hand and bracelet render on the default layer; true changes nothing.
    void SetLocal(bool isLocalPlayer);

    Ref<orvex::NetworkPlayer> NetworkPlayer() const { return m_networkPlayer; }
    Ref<NetworkHand> OtherNetworkHand() const { return m_otherNetworkHand; }
    Ref<SyncedHandSkeleton> SyncedSkeleton() const { return m_syncedHandSkeleton; }
    Ref<engine::net::NetworkTransform> NetworkTransform() const { return m_networkTransform; }

    // IHand.

    Ref<ControllerInputBase> Controller() const override { return m_controller; }
    Ref<HandSkeleton> Skeleton() const override;
    Ref<orvex::UIToucher> UIToucher() const override { return m_uiToucher; }
    Object& Transform() const override { return Owner(); }
    Ref<engine::Rigidbody> Rigidbody() const override { return m_rigidbody; }
    Ref<Object> PadFollowTransform() const override { return m_padFollowTransform; }
    /// Either grab button is down on this device's controller, as sampled this frame.
    bool InteractOrHoldDown() const override { return m_interactOrHoldDown; }
    /// Always none.
    Ref<Object> Bracelet() const override { return {}; }
    float GrabMaxDistance() const override { return m_grabMaxDistance; }
    void SetGrabMaxDistance(float metres) override { m_grabMaxDistance = metres; }
    HandSide Side() const override;
    /// While interaction is enabled and the player's grab block is off.
    bool PullingAndGrabbingEnabled() const override;
    /// Ignored: interaction follows what the hands hold and the player's grab block.
    void SetPullingAndGrabbingEnabled(bool /*enabled*/) override {}
    /// It holds nothing and interaction is enabled.
    bool IsFree() const override;
    /// Always none: a networked hand holds no rig grabbable.
    Ref<Grabbable> CurrentGrabbedObject() const override { return {}; }
    bool ThumbstickDown() const override { return false; }
    Ref<IHand> OtherHand() const override { return m_otherNetworkHand; }

    // Not supported in a session: each throws "not supported in multiplayer". Use `SetGrabbable`, `UnsetGrabbable`
    // or `RpcUnsetGrabbable` instead.

    bool ReleaseCurrentlyGrabbedObject(bool forceRelease) override;
    void ForceGrab(Grabbable& grabbable) override;
    bool TakeExternalControl(const Object& controllingObject) override;
    void ReleaseExternalControl(const Object& controllingObject) override;
    void GrabObject(IGrabbable& grabbable) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;
    void OnNetworkRender() override;
    /// On the owner, a held object follows the hand at the display rate, whatever order the render hooks ran in.
    void OnLateFrame() override;

    void OnPosesChanged();
    void OnFingerCurlsChanged();
    void OnSettingsShortPress();

    void TryGrab(NetworkGrabbable& selection);
    void StartPull(NetworkGrabbable& grabbable);
    void TryRelease(NetworkGrabbable& held);
    /// Moves what the hand holds: along its pull, or to its grip.
    void UpdateGrabbable(NetworkGrabbable* grabbable);
    /// Interaction and the skeleton's poses, as what this hand or the other holds asks.
    void UpdateHand(NetworkGrabbable* grabbable, NetworkGrabbable* otherGrabbable);
    void Highlight(NetworkGrabbable* selection);
    NetworkGrabbable* FindGrabbable(engine::net::NetworkBehaviourId id) const;
    /// On the host, for another's hand that presses on what it says it points at: whether the hand, where the host
    /// holds it, reaches `selection` (by touch where `overlap` claims touch, or failing that along its aim, which then
    /// makes the grab a pull). What the player saw may be older than what the host holds by the record's view.
    bool Reaches(const NetworkGrabbable& selection, bool& overlap) const;
    /// The player is in an arena game, where what a hand holds cannot be dropped by the buttons.
    bool IsInArenaGame() const;

    // Authored.
    LayerMask m_layerMask = LayerMask::Everything();  ///< What the pointing query sees.
    Ref<Object> m_grabRayTransform;                   ///< The cone runs from it along its forward.
    Ref<Object> m_grabOverlapTransform;               ///< The point that touches things.
    float m_grabRayStartRadius = 0.5F;
    float m_grabRayEndRadius = 2.5F;
    float m_grabMaxDistance = 15;  ///< Metres.
    float m_grabRadius = 0.15F;    ///< Metres from the touch point.
    int m_velocityAveragingFrameCount = 5;
    Ref<Object> m_rendererHand;
    Ref<Object> m_rendererBracelet;
    Ref<orvex::UIToucher> m_uiToucher;
    Ref<Object> m_padFollowTransform;

    // Found when created.
    Ref<ControllerInputBase> m_controller;
    Ref<engine::Rigidbody> m_rigidbody;
    Ref<engine::net::NetworkTransform> m_networkTransform;
    Ref<SyncedHandSkeleton> m_syncedHandSkeleton;
    Ref<orvex::NetworkPlayer> m_networkPlayer;
    Ref<orvex::PlayerData> m_playerData;  ///< Whose unlock table says what the hand may take.
    Ref<NetworkHand> m_otherNetworkHand;

    // Input sampling, on the owner.
    bool m_inputHold = false;
    bool m_inputInteract = false;
    bool m_inputSettings = false;  ///< Latched by a short press until the next poll.
    bool m_interactOrHoldDown = false;

    // Tick outputs.
    bool m_networkInteract = false;
    bool m_networkInteractDown = false;
    bool m_networkInteractUp = false;
    bool m_networkInteractOrHold = false;
    bool m_networkInteractOrHoldDown = false;
    bool m_networkInteractOrHoldUp = false;
    bool m_networkSettingsUp = false;
    bool m_networkIsInteractingWithUI = false;

    engine::net::NetworkBehaviourId m_selectedVisual;  ///< What this peer highlights for the hand.
    float m_pullDuration = 0;                          ///< Seconds of the current pull.
    Vector3History m_velocityHistory;
    Vector3History m_angularVelocityHistory;
    Vec3 m_lastPosition;
    Quat m_lastRotation{1, 0, 0, 0};
    bool m_isProxy = true;
    bool m_hasInputAuthority = false;
};

/// The rig hand on a networked hand's object, for code that looks for a `Hand`: it grabs nothing itself, and leaves all
/// of that to its `NetworkHand`.
class SyncedHand : public Hand {
    DECLARE_TYPE(SyncedHand, Hand);

public:
    Ref<orvex::NetworkHand> NetworkHand() const { return m_networkHand; }

    /// Does nothing.
    bool ReleaseCurrentlyGrabbedObject(bool forceRelease) override;
    /// Only takes the highlight off what the rig hand last selected.
    void GrabObject(Grabbable& grabbable) override;
    using Hand::GrabObject;
    void RemoveCurrentlyGrabbedObject() override {}

protected:
    void OnCreate() override;
    void OnTriggerStay(Collider& /*other*/) override {}
    void SetStashIfPossible(Object& /*stashObject*/, bool /*isFree*/, bool /*active*/) override {}
    void KillObjectPullIfAny() override {}

private:
    Ref<orvex::NetworkHand> m_networkHand;
};

}  // namespace orvex
