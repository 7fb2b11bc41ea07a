/*
 * Keeps a networked object in step with the hand that its replicated state names. The network tick
 * drives it: it looks the hand up, compares hand and state with those last seen, and turns the
 * differences into authority changes, body switches, throws, events and sounds. The hand writes
 * state and hand id; this code reacts to them a step later, in its own tick. While the grip places
 * the object, its pose is left out of replication, and the late frame sets it from the hand
 * instead. On the host it also records past positions for reach tests and counts the rest that
 * ends in a despawn.
 */
#include "multiplayer/players/network_grabbable.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/pools/pooled_object.h"
#include "core/types/layers.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/spawning/network_object_pool_manager.h"
#include "player/hands/hand_pose.h"

namespace orvex {

using engine::net::NetworkBehaviourId;
using engine::net::NetworkTransform;

// Only authored settings are described. `RestingTimeBeforeRecycle` is missing because each spawn
// resets it from `m_defaultRestingTimeBeforeRecycle`.
DESCRIBE_TYPE(NetworkGrabbable) {
    FIELD(m_grabbedHandPose);
    FIELD(m_relativePosition);
    FIELD(m_relativeRotation);
    FIELD(m_customRightPosAndRot);
    FIELD(m_relativePositionRight);
    FIELD(m_relativeRotationRight);
    FIELD(m_grabAuthority);
    FIELD(m_unlockable);
    FIELD(m_forceGrabEnabled);
    FIELD(m_highlightObject);
    FIELD(m_unlockColor);
    FIELD(m_lockedColor);
    FIELD(m_spawnPivot);
    FIELD(m_releaseVelocityModifier);
    FIELD(m_releaseAngularVelocityScale);
    FIELD(m_travelSpeed);
    FIELD(m_travelEaseType);
    FIELD(m_travelTimeBounds);
    FIELD(m_defaultRestingTimeBeforeRecycle);
    FIELD(m_onlyStartCountdownAfterCollision);
    FIELD(m_onPullSound);
    FIELD(m_onGrabSound);
    FIELD(m_onReleaseSound);
}

void NetworkGrabbable::OnCreate() {
    m_rigidbody = GetComponent<engine::Rigidbody>();
    if (m_rigidbody) {
        // Read before the first `SetKinematic`: later spawns need the template's own flag, and the
        // body no longer shows it by then.
        m_templateIsKinematic = m_rigidbody->IsKinematic();
        // Its own runner tells, not the session manager's: one process may hold several.
        const engine::net::Runner* runner = NetworkObjectPoolManager::RunnerOf(*this);
        m_defaultIsKinematic = m_templateIsKinematic || (runner && !runner->IsServer());
    }
    // The callback is virtual, so a subclass's override is what the holding hand reaches.
    OnHandUpdate = HandDelegate(this, &NetworkGrabbable::OnHandUpdateCallback);
    m_pooledObject = GetComponent<orvex::PooledObject>();
    m_networkTransform = GetComponent<NetworkTransform>();
    if (m_pooledObject) m_pooledObject->OnRecycle.Subscribe(this, &NetworkGrabbable::OnRecycle);
}

void NetworkGrabbable::OnDestroy() {
    if (m_pooledObject) m_pooledObject->OnRecycle.Unsubscribe(this, &NetworkGrabbable::OnRecycle);
}

void NetworkGrabbable::OnNetworkSpawned() {
    // A pooled object may come back with old entries whose tick numbers fit the new session;
    // emptied, the ring cannot answer `PositionAt` with them.
    m_recalled.clear();
    m_lastHand = {};
    m_cachedHand = {};
    m_restingTime = 0;
    // Starting from no hand and `Resting` makes an object that spawns already held look like a
    // change: its first tick calls `OnHandChanged`, and its first forward tick raises the grab if
    // the hand is live.
    m_lastState = State::Resting;
    m_recyclingCollisionHappened = false;
    m_isDespawning = false;
    RestingTimeBeforeRecycle = m_defaultRestingTimeBeforeRecycle;
    m_impliesPose = false;  // The transform clears its own flag at each spawn.
    // Only the host simulates a free object; everyone else shows it where the host's state says. A pool builds its
    // objects before the session knows who hosts it, so who does is read here, at each spawn.
    if (m_rigidbody) {
        m_defaultIsKinematic = m_templateIsKinematic || !HasStateAuthority();
        m_rigidbody->SetKinematic(m_defaultIsKinematic);
    }
}

void NetworkGrabbable::OnNetworkDespawned(bool /*hasState*/) {
    OnDespawned.Raise(*this);
    Hand = NetworkBehaviourId{};
    SetCurrentState(State::Resting);
    m_lastHand = {};
    m_cachedHand = {};
    // `SetCurrentState` leaves the pose flag alone on a proxy, so it is cleared here for every
    // peer.
    SetPoseImplied(false);
}

NetworkHand* NetworkGrabbable::LiveHand(NetworkBehaviourId id) const {
    if (!id || !IsSpawned()) return nullptr;
    auto* hand = Runner().FindBehaviour<NetworkHand>(id);
    return hand && hand->IsSpawned() ? hand : nullptr;
}

Ref<NetworkHand> NetworkGrabbable::CachedNetworkHand() const { return LiveHand(m_cachedHand); }

Ref<IHand> NetworkGrabbable::CurrentHand() const {
    NetworkHand* hand = IsSpawned() ? LiveHand(Hand) : nullptr;
    return hand ? Ref<IHand>(*hand) : Ref<IHand>();
}

// The order matters: the position is recorded before anything moves, the hand is settled before
// its change is compared, and the events come after `OnHandChanged`, so listeners find authority
// and body already switched.
void NetworkGrabbable::OnNetworkTick() {
    engine::net::Runner& runner = Runner();
    const bool forward = runner.IsForward();
    if (forward && HasStateAuthority()) RecordPosition();

    // A hand that has left the session holds nothing: the host takes the object back.
    NetworkBehaviourId handId = Hand;
    NetworkHand* hand = LiveHand(handId);
    // Clearing the id here makes the comparison below see a change with two null hands: authority
    // and body are freed, but nothing is thrown. Other peers keep the stale id, and so see no
    // change, until the host's write arrives.
    if (handId && !hand && HasStateAuthority()) {
        Hand = NetworkBehaviourId{};
        if (CurrentState() == State::FlyingToHand || CurrentState() == State::Grabbed) SetCurrentState(State::Resting);
        handId = {};
    }
    m_cachedHand = handId;
    if (handId != m_lastHand) {
        NetworkHand* lastHand = LiveHand(m_lastHand);
        m_lastHand = handId;
        OnHandChanged(lastHand, hand);
    }

    // Resimulated ticks would replay events and sounds, so only forward ticks compare states. A
    // swap that stays `Grabbed` from one forward tick to the next raises nothing.
    if (forward) {
        const State state = CurrentState();
        if (state != m_lastState) {
            if (m_lastState == State::Grabbed) {
                OnTickRelease.Raise(*this);
                OnTickReleaseAny->Raise(*this);
                PlaySound(m_onReleaseSound);
            } else if (state == State::Grabbed && hand) {
                OnTickGrab.Raise(*this, *hand);
                OnTickGrabAny->Raise(*this, *hand);
                PlaySound(m_onGrabSound);
            } else if (state == State::FlyingToHand && hand) {
                OnTickPull.Raise(*this, *hand);
                PlaySound(m_onPullSound);
            }
            // Updated even when no live hand was found, so a grab or pull event missed for that
            // reason is dropped, not raised later.
            m_lastState = state;
        }
    }

    if (m_networkTransform) {
        const bool holderPredicts = hand && hand->HasInputAuthority();
        m_networkTransform->SetInterpolationSource(holderPredicts ? NetworkTransform::InterpolationSource::Predicted
                                                                  : NetworkTransform::InterpolationSource::Auto);
    }

    UpdatePoseImplied();

    if (!forward) return;
    if (CurrentState() != State::Resting) {
        AttachedToSpawner = false;
        if (HasStateAuthority()) {
            m_restingTime = 0;
            m_recyclingCollisionHappened = false;
        }
    } else if (HasStateAuthority()) {
        CountRestingTime();
    }
}

void NetworkGrabbable::SetCurrentState(State state) {
    m_currentState = state;
    if (IsSpawned()) UpdatePoseImplied();
}

// State, turn-away rule and hand id are all read from the same snapshot; mixing snapshots could
// pair one moment's state with another's hand. A flying object gives null, since its path and not
// the grip places it.
NetworkHand* NetworkGrabbable::GripHand(ShownState which) const {
    if (StateAt(m_currentState, which) != State::Grabbed || !FollowsGrip(which)) return nullptr;
    return LiveHand(StateAt(Hand, which));
}

NetworkHand* NetworkGrabbable::ShownGripHand() const {
    if (!IsProxy()) return m_impliesPose ? LiveHand(m_cachedHand) : nullptr;
    // The newer snapshot wins: in a swap from one hand to another, the object already shows in the
    // second.
    if (NetworkHand* hand = GripHand(ShownState::Newer)) return hand;
    return GripHand(ShownState::Older);
}

void NetworkGrabbable::UpdatePoseImplied() {
    // A proxy decides each frame in `OnLateFrame`, from the snapshots that it shows, and not from
    // its latest state.
    if (IsProxy()) return;
    SetPoseImplied(GripHand(ShownState::Current) != nullptr);
}

void NetworkGrabbable::SetPoseImplied(bool implied) {
    if (!m_networkTransform || m_impliesPose == implied) return;
    // Another rule of the object, as a closed pad's, may imply the pose as well: this clears only what the grip set.
    m_impliesPose = implied;
    if (!implied) {
        m_networkTransform->SetPoseImplied(false);
        return;
    }
    if (m_networkTransform->PoseImplied()) return;
    m_networkTransform->SetPoseImplied(true);
    // An offset left in the interpolation target would show the object beside its grip.
    if (m_networkTransform->InterpolationTarget()) {
        m_networkTransform->InterpolationTarget()->SetLocalPose(kZero, Quat(1, 0, 0, 0));
    }
}

void NetworkGrabbable::OnLateFrame() {
    if (!IsSpawned() || !m_networkTransform) return;
    NetworkHand* hand = ShownGripHand();
    // Comes before the early return, so that a proxy also clears the flag once no hand grips the
    // object.
    if (IsProxy()) SetPoseImplied(hand != nullptr);
    if (!hand) return;
    Vec3 position;
    Quat rotation;
    hand->GetPositionRotation(*this, position, rotation);
    Owner().SetPose(position, rotation);
}

void NetworkGrabbable::CountRestingTime() {
    if (AttachedToSpawner || m_isDespawning) return;
    if (m_onlyStartCountdownAfterCollision && !m_recyclingCollisionHappened) return;
    m_restingTime += Runner().DeltaTime();
    // The limit must be exceeded, not just met: with a limit of 1 s and ticks of 0.25 s, the
    // fourth tick reaches 1 and waits, and the fifth reaches 1.25 and despawns.
    if (RestingTimeBeforeRecycle > 0 && RestingTimeBeforeRecycle < m_restingTime) {
        // Set before the call, so that whoever hears of the despawn already reads `IsDespawning`
        // as true.
        m_isDespawning = true;
        Runner().Despawn(NetObject());
    }
}

void NetworkGrabbable::OnCollisionEnter(const Collision& collision) {
    // Touching the environment while flying or held does not count; the next pull or grab clears
    // the mark again.
    if (!IsSpawned() || CurrentState() != State::Resting || !collision.collider) return;
    if (collision.collider->Owner().Layer() == Layers::Environment()) m_recyclingCollisionHappened = true;
}

void NetworkGrabbable::OnHandChanged(NetworkHand* oldHand, NetworkHand* currentHand) {
    if (m_grabAuthority == GrabAuthority::Anyone && HasStateAuthority()) {
        NetObject().AssignInputAuthority(currentHand ? currentHand->InputAuthority() : engine::net::PlayerRef::None());
    }
    // Must come before the throw below: the body has to be dynamic again to take a velocity.
    UpdateKinematic(currentHand != nullptr);
    if (currentHand && m_networkTransform && m_networkTransform->InterpolationTarget()) {
        m_networkTransform->InterpolationTarget()->SetLocalPose(kZero, Quat(1, 0, 0, 0));
    }
    // Only a real release throws. A swap has a current hand, and a hand that left the session
    // reads as null.
    if (!currentHand && oldHand) oldHand->ApplyVelocity(*this);
}

void NetworkGrabbable::RecordPosition() {
    if (m_recalled.empty()) m_recalled.resize(kRecalledTicks);
    const engine::net::Tick ended = Runner().CurrentTick() - 1;
    // The slot is the tick modulo 96, and the tick is stored with it: tick 100 lands in slot 4
    // over tick 4, so a later question about tick 4 finds 100 there and gets the present position.
    m_recalled[static_cast<std::size_t>(ended) % kRecalledTicks] = {ended, Owner().Position()};
}

Vec3 NetworkGrabbable::PositionAt(engine::net::Tick tick) const {
    if (m_recalled.empty() || tick < 0) return Owner().Position();
    const RecalledPosition& recalled = m_recalled[static_cast<std::size_t>(tick) % kRecalledTicks];
    return recalled.tick == tick ? recalled.position : Owner().Position();
}

void NetworkGrabbable::UpdateKinematic(bool held) {
    // Without state authority the body stays kinematic even after a release, so that local physics
    // does not move it against the host's state.
    if (m_rigidbody) m_rigidbody->SetKinematic(held || !HasStateAuthority());
}

void NetworkGrabbable::OnHandUpdateCallback(NetworkHand& /*hand*/, bool& interactionEnabled, Ref<HandPose>& relaxedPose,
                                            Ref<HandPose>& clenchedPose, bool& /*overrideBlendFactor*/,
                                            float& /*blendFactor*/) {
    interactionEnabled = false;
    // During a pull the poses stay empty, which leaves the hand on its skeleton's own.
    if (CurrentState() == State::Grabbed) {
        relaxedPose = m_grabbedHandPose;
        clenchedPose = m_grabbedHandPose;
    }
}

void NetworkGrabbable::OnRecycle() {
    if (!m_rigidbody) return;
    // The flag goes first, since a body that was held is still kinematic and the velocities are
    // cleared only on a dynamic one.
    m_rigidbody->SetKinematic(m_defaultIsKinematic);
    if (!m_rigidbody->IsKinematic()) {
        m_rigidbody->SetVelocity(kZero);
        m_rigidbody->SetAngularVelocity(kZero);
    }
}

bool NetworkGrabbable::CanBeGrabbed(const NetworkHand& hand) const {
    // Comparing the runners' addresses keeps apart two sessions in one process.
    if (!IsSpawned() || !hand.IsSpawned() || &Runner() != &hand.Runner()) return false;
    if (CurrentState() != State::Resting) return false;
    if (m_grabAuthority == GrabAuthority::InputAuthorityOnly) return InputAuthority() == hand.InputAuthority();
    // After a release this stays false until the host has run `OnHandChanged` and taken the
    // authority back from the last holder.
    return InputAuthority().IsNone();
}

void NetworkGrabbable::GetLocalPositionRotation(const NetworkHand& hand, Vec3& position, Quat& rotation) const {
    const Ref<ControllerInputBase> controller = hand.Controller();
    const bool right = m_customRightPosAndRot && controller && controller->m_handSide == HandSide::Right;
    position = right ? m_relativePositionRight : m_relativePosition;
    rotation = FromEuler(right ? m_relativeRotationRight : m_relativeRotation);
}

void NetworkGrabbable::Highlight(bool highlight, bool isUnlocked) {
    if (!m_highlightObject) return;
    m_highlightObject->OwnMaterial().SetMainColor(isUnlocked ? m_unlockColor : m_lockedColor);
    m_highlightObject->Owner().SetActive(highlight);
}

Vec3 NetworkGrabbable::GetSpawnPosition(const Object& spawnTransform) const {
    if (!m_spawnPivot) return spawnTransform.Position();
    // For a spawn point at height 1, unrotated, and a pivot 0.25 above the object's origin, the
    // object goes to 0.75 and its pivot lands on 1. This holds for a direct child of an unscaled
    // object.
    return spawnTransform.Position() - spawnTransform.Rotation() * m_spawnPivot->LocalPosition();
}

Vec3 NetworkGrabbable::InstantVelocity() const { return m_rigidbody ? m_rigidbody->Velocity() : kZero; }

void NetworkGrabbable::PlaySound(const Ref<ISound>& sound) const {
    if (sound) sound->Play(AudioManager::Instance(), Owner().Position());
}

}  // namespace orvex
