#pragma once

#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/animation/ease.h"
#include "engine/math/color.h"
#include "engine/net/networked.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"
#include "player/grabbing/i_grabbable.h"

namespace engine {
class Renderer;
class Rigidbody;
namespace net {
class NetworkTransform;
}
}  // namespace engine

namespace orvex {

class HandPose;
class ISound;
class NetworkHand;
class PooledObject;
class Unlockable;

/// A networked object that a `NetworkHand` can hold: weapons, the shield, fruit, props and the player's own pad. The
/// host keeps its grab state, whether it still sits on its spawner and the hand that holds it; the hands change them
/// in the network tick. It turns their changes into tick events and sounds, hands its input authority to the player
/// who holds it so that the holder predicts it, keeps its body kinematic while held, takes the hand's throw velocity
/// when let go of, and on the host despawns itself once it has lain untouched for too long.
///
/// A subclass appends its own replicated fields after these four words, and calls the base class first from each hook
/// that it overrides.
class NetworkGrabbable : public engine::net::NetworkBehaviour, public IGrabbable {
    DECLARE_TYPE(NetworkGrabbable, NetworkBehaviour, IGrabbable);

public:
    using State = GrabbableState;

    /// Who may take it.
    enum class GrabAuthority {
        Anyone,              ///< Any hand while nobody has input authority over it; that authority follows the holder.
        InputAuthorityOnly,  ///< Only the hands of its input authority; that authority never moves.
    };

    /// What a hand shows and may do this tick. Called with the hand and its defaults (interaction enabled, the
    /// skeleton's own poses, no blend override, blend 0), each of which the callback may change.
    using HandDelegate =
        engine::Callback<NetworkHand&, bool& /*interactionEnabled*/, Ref<HandPose>& /*relaxedPose*/,
                         Ref<HandPose>& /*clenchedPose*/, bool& /*overrideBlendFactor*/, float& /*blendFactor*/>;

private:
    // Replicated: word 0 is the state, word 1 `AttachedToSpawner`, words 2-3 `Hand`. The host writes them; the hands
    // and the spawn operations set them there.
    engine::net::Networked<State> m_currentState{this, State::Resting};

public:
    /// It still sits on the spawner or rack that made it; cleared for good by its first pull or grab.
    engine::net::Networked<bool> AttachedToSpawner{this};
    /// The hand that holds it or pulls it; none while it rests. Read it through `CachedNetworkHand` or `CurrentHand`,
    /// which give none for a hand that has left the session.
    engine::net::Networked<engine::net::NetworkBehaviourId> Hand{this};

    /// Raised in a forward tick when it is grabbed (at the end of a pull, or at once by touch), with the hand.
    Event<NetworkGrabbable&, NetworkHand&> OnTickGrab;
    /// Raised in a forward tick when a pull towards the hand begins.
    Event<NetworkGrabbable&, NetworkHand&> OnTickPull;
    /// Raised in a forward tick when it is let go of after being held. A pull let go of before it arrives raises none.
    Event<NetworkGrabbable&> OnTickRelease;
    /// Raised just after `OnTickGrab`, for every networked grabbable.
    static inline PerRun<Event<NetworkGrabbable&, NetworkHand&>> OnTickGrabAny;
    /// Raised just after `OnTickRelease`, for every networked grabbable.
    static inline PerRun<Event<NetworkGrabbable&>> OnTickReleaseAny;
    /// Raised on every peer when it leaves the session, before its hand and state are cleared.
    Event<NetworkGrabbable&> OnDespawned;

    /// Asked every tick by the hand that holds it. Set at creation to `OnHandUpdateCallback`.
    HandDelegate OnHandUpdate;
    /// Asked every tick by the holder's other hand while that one is empty. None unless someone sets one.
    HandDelegate OnOtherHandUpdate;

    // IGrabbable. Its events `OnGrab`, `OnPull`, `OnSwappedHand` and `OnRelease` are never raised: listen to the
    // tick events instead.

    State CurrentState() const override { return m_currentState.Get(); }
    /// Where this peer simulates it, a hand that lets it go in its own tick may tick after the object: whether its pose
    /// travels follows the state at once, so that the tick of a release writes where it left the hand.
    void SetCurrentState(State state);
    /// The live hand that holds it, or none.
    Ref<IHand> CurrentHand() const override;
    Object& Transform() const { return Owner(); }
    /// Both are the body's current velocity; zero without a body.
    Vec3 InstantVelocity() const override;
    Vec3 AverageVelocity() const override { return InstantVelocity(); }
    /// `spawnTransform`'s position; with a spawn pivot, moved so that the pivot lands there at that rotation.
    Vec3 GetSpawnPosition(const Object& spawnTransform) const override;
    /// Does nothing: the host's physics decides where a networked object rests.
    void Freeze(bool /*freezing*/) override {}

    /// Only a spawned object that rests can be taken: with `InputAuthorityOnly` by a hand of its input authority, with
    /// `Anyone` by any hand of this session while nobody has input authority over it.
    bool CanBeGrabbed(const NetworkHand& hand) const;
    /// The grip relative to the hand skeleton's root bone: the right-hand grip for a right controller when there is
    /// one, else the general grip.
    void GetLocalPositionRotation(const NetworkHand& hand, Vec3& position, Quat& rotation) const;
    /// Its grip in the holding hand places it on this peer now, and its transform's pose is implied for it. Other rules
    /// of the object may imply that pose too; the grip clears only what it set itself.
    bool GripImpliesPose() const { return m_impliesPose; }
    /// Shows (or hides) the highlight renderer in the unlocked or the locked colour. Nothing without one.
    void Highlight(bool highlight, bool isUnlocked);

    /// The hand read in this tick, when it is still in the session; none otherwise.
    Ref<NetworkHand> CachedNetworkHand() const;
    /// On the host: where the object stood at the end of `tick`, as a player who saw that tick saw it; where it stands
    /// now for a tick that it no longer recalls (a few seconds back) or has not reached.
    Vec3 PositionAt(engine::net::Tick tick) const;
    /// The host is despawning it for resting too long: a spawner tells a recycle from a pick-up by it.
    bool IsDespawning() const { return m_isDespawning; }
    /// A cut fruit is on its way out too, until the host takes the cut back.
    void SetIsDespawning(bool despawning) { m_isDespawning = despawning; }
    /// Seconds of rest after which the host despawns it; 0 or less for never. Reset at each spawn, and a spawner may
    /// change it.
    float RestingTimeBeforeRecycle = -1;

    /// Empty when it has no body.
    Ref<engine::Rigidbody> Rigidbody() const { return m_rigidbody; }
    bool HasRigidbody() const { return static_cast<bool>(m_rigidbody); }
    float ReleaseVelocityModifier() const { return m_releaseVelocityModifier; }
    Vec3 ReleaseAngularVelocityScale() const { return m_releaseAngularVelocityScale; }
    /// None when the object is free to take.
    Ref<orvex::Unlockable> RequiredUnlockable() const { return m_unlockable; }
    /// It may be pulled from afar; otherwise only taken by touch.
    bool ForceGrabEnabled() const { return m_forceGrabEnabled; }
    float TravelSpeed() const { return m_travelSpeed; }
    Ease TravelEaseType() const { return m_travelEaseType; }
    RangedFloat TravelTimeBounds() const { return m_travelTimeBounds; }
    /// Replaces the general grip: what a fruit's kind says of how it is held. `relativeRotation` in Euler degrees.
    void SetGrip(const Ref<HandPose>& handPose, Vec3 relativePosition, Vec3 relativeRotation) {
        m_grabbedHandPose = handPose;
        m_relativePosition = relativePosition;
        m_relativeRotation = relativeRotation;
    }

protected:
    /// Subclasses call the base first from each of these.
    void OnCreate() override;
    void OnStart() override {}
    void OnDestroy() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    /// The grab state's events, the hand-off of input authority and the resting countdown.
    void OnNetworkTick() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// What the holding hand shows and may do: nothing may be pointed at or grabbed with it, and once the object is
    /// held the hand takes `m_grabbedHandPose`. The blend values stay as passed in.
    virtual void OnHandUpdateCallback(NetworkHand& hand, bool& interactionEnabled, Ref<HandPose>& relaxedPose,
                                      Ref<HandPose>& clenchedPose, bool& overrideBlendFactor, float& blendFactor);
    /// Back in its pool: a body gets its default kinematic flag and no velocity.
    virtual void OnRecycle();
    /// Which state a peer reads: its own, or one of the two snapshots around the remote view that a watching peer
    /// shows.
    enum class ShownState { Current, Older, Newer };
    /// While held, the grip in the holding hand places the object on every peer, and its pose is not replicated. A
    /// subclass that turns a held object away from its grip says when, from its state as `which` gives it.
    virtual bool FollowsGrip(ShownState /*which*/) const { return true; }
    /// Where this peer simulates it: whether the grip places it now. Subclasses call it again at the end of a tick
    /// that changed what `FollowsGrip` reads.
    void UpdatePoseImplied();
    /// Every peer puts a held object at its grip, once every render hook has moved the hands.
    void OnLateFrame() override;
    template <class T>
    static T StateAt(const engine::net::Networked<T>& field, ShownState which) {
        T from{}, to{};
        float alpha = 0;
        if (which == ShownState::Current || !field.TryGetInterpolation(from, to, alpha)) return field.Get();
        return which == ShownState::Older ? from : to;
    }

    /// The replicated hand changed, in any tick, resimulated ones included. Moves the input authority to the holder
    /// (with `Anyone`), switches the body, shows a held object exactly at its grip and throws a released one with
    /// the old hand's velocity. Either hand may be null; a hand that has left reads as null.
    virtual void OnHandChanged(NetworkHand* oldHand, NetworkHand* currentHand);

private:
    /// The hand that the id names, when it is spawned in this object's session.
    NetworkHand* LiveHand(engine::net::NetworkBehaviourId id) const;
    void UpdateKinematic(bool held);
    /// The live hand whose grip places the object, in the state that `which` gives; null when none does.
    NetworkHand* GripHand(ShownState which) const;
    /// The hand whose grip places the object in this frame's picture: where this peer simulates it, the hand that
    /// holds it now; elsewhere one that held it in either snapshot around the view, so that a watching peer shows it in
    /// the hand until the view reaches the release.
    NetworkHand* ShownGripHand() const;
    void SetPoseImplied(bool implied);
    void PlaySound(const Ref<ISound>& sound) const;
    void CountRestingTime();
    /// On the host, at the start of each forward tick: where the last one left the object.
    void RecordPosition();

    /// On the host, the ticks that `PositionAt` recalls: more than the view delay of a player on the worst network.
    static constexpr int kRecalledTicks = 96;
    struct RecalledPosition {
        engine::net::Tick tick = -1;
        Vec3 position{};
    };
    std::vector<RecalledPosition> m_recalled;  ///< By tick, in a ring; empty but on the host.

    // The grip, relative to the hand skeleton's root bone.
    Ref<HandPose> m_grabbedHandPose;  ///< Shown while held; the skeleton's own poses when empty.
    Vec3 m_relativePosition;
    Vec3 m_relativeRotation;  ///< Euler degrees.
    bool m_customRightPosAndRot = false;
    Vec3 m_relativePositionRight;
    Vec3 m_relativeRotationRight;  ///< Euler degrees.

    GrabAuthority m_grabAuthority = GrabAuthority::Anyone;
    Ref<orvex::Unlockable> m_unlockable;  ///< Optional: the player must have unlocked it to take the object.
    bool m_forceGrabEnabled = true;

    Ref<engine::Renderer> m_highlightObject;  ///< Optional: shown while a hand points at it.
    Color m_unlockColor{1, 1, 1, 1};
    Color m_lockedColor{1, 0.25F, 0.25F, 1};
    Ref<Object> m_spawnPivot;  ///< Optional: the child that a spawner puts on its spawn point.

    float m_releaseVelocityModifier = 1;
    Vec3 m_releaseAngularVelocityScale{1, 1, 1};  ///< About the hand's own axes.

    float m_travelSpeed = 12;  ///< Metres a second.
    Ease m_travelEaseType = Ease::InCubic;
    RangedFloat m_travelTimeBounds{0.2F, 0.6F};  ///< Seconds.

    float m_defaultRestingTimeBeforeRecycle = -1;     ///< Seconds; 0 or less for never.
    bool m_onlyStartCountdownAfterCollision = false;  ///< Count only once it has touched the environment.

    // Optional.
    Ref<ISound> m_onPullSound;
    Ref<ISound> m_onGrabSound;
    Ref<ISound> m_onReleaseSound;

    Ref<engine::Rigidbody> m_rigidbody;
    Ref<engine::net::NetworkTransform> m_networkTransform;
    Ref<orvex::PooledObject> m_pooledObject;
    bool m_defaultIsKinematic = false;
    bool m_templateIsKinematic = false;            ///< As the template made the body.
    engine::net::NetworkBehaviourId m_lastHand;    ///< As seen in the previous tick.
    engine::net::NetworkBehaviourId m_cachedHand;  ///< As read in this tick.
    State m_lastState = State::Resting;            ///< As seen in the previous forward tick.
    float m_restingTime = 0;                       ///< Seconds, on the host.
    bool m_recyclingCollisionHappened = false;
    bool m_isDespawning = false;
    bool m_impliesPose = false;  ///< The grip has set the transform's pose implied.
};

}  // namespace orvex
