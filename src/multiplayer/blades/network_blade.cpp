/*
 * Turns the blade's motion in each forward tick into a replicated swipe and cuts what the blade
 * swept through. The swipe is updated first and the hits are queried after it, both skipped on
 * proxies. The current positions are stored last, because both steps measure motion against the
 * stored ones. A change of the replicated state drives the trails and the swish, while rendering
 * keeps the loop sound in line with the replicated speed. All of these paths share m_swipe.
 */
#include "multiplayer/blades/network_blade.h"

#include "core/geometry/geometry_3d.h"
#include "engine/net/network_input.h"
#include "engine/net/runner.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/weapon_trail.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/slicing/sliceable_object_base.h"
#include "multiplayer/players/input_data.h"
#include "multiplayer/players/network_hand.h"
#include "player/input/controller_input_base.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

/// What a unit vector is made of at the least.
constexpr float kShortest = 0.00001F;

// Gives exactly zero for a vector too short to have a direction, which GetBB tests for.
Vec3 UnitOrZero(Vec3 value) { return Length(value) > kShortest ? Normalized(value) : kZero; }

// The cast drops the fraction, so half is added away from zero first: 1.239 m/s gives 123.9, then
// 124.4, then 124. A plain cast would give 123.
std::int32_t Hundredths(float speed) {
    const float scaled = speed * 100;
    return static_cast<std::int32_t>(scaled >= 0 ? scaled + 0.5F : scaled - 0.5F);
}

}  // namespace

DESCRIBE_TYPE(NetworkBlade) {
    FIELD(m_base).Required();
    FIELD(m_tip).Required();
    FIELD(m_bladeCollider).Required();
    FIELD(m_bladeLayerMask);
    FIELD(m_restingMinSliceSpeed);
    FIELD(m_deflectVibration);
    BladeSwipe::Describe(type, offsetof(Self, m_swipe));
}

void NetworkBlade::OnCreate() {
    NetworkGrabbable::OnCreate();
    m_swipe.FindTrails(*this);
    OnTickRelease.Subscribe(this, &NetworkBlade::OnBladeReleased);
    // Squared once here, so that the test in each tick can compare squared distances without a
    // root.
    m_restingMinSliceSpeedSqr = Square(m_restingMinSliceSpeed);
}

void NetworkBlade::OnDestroy() {
    NetworkGrabbable::OnDestroy();
    OnTickRelease.Unsubscribe(this, &NetworkBlade::OnBladeReleased);
}

void NetworkBlade::OnNetworkSpawned() {
    NetworkGrabbable::OnNetworkSpawned();
    m_swipe.HideTrails();
    // Starts from where the blade spawned, so that the first tick does not see a sweep from some
    // older position.
    m_lastPosition = m_tip->Position();
    m_lastTipPosWorld = m_tip->Position();
    m_lastBasePosWorld = m_base->Position();
}

bool NetworkBlade::SlicingEnabled() const {
    // Each blade asks its own holder: a host whose own player walks must not stop everyone else's cuts.
    const engine::net::InputRecord* record = IsSpawned() ? GetInput() : nullptr;
    if (InputData input; record && InputData::TryRead(*record, input))
        return !input.HasState(InputState::Teleport) && !input.HasState(InputState::SnapTurn);
    // Reached only when no input could be read. A missing player rig counts as not allowed to
    // slice.
    if (IsSpawned() && HasInputAuthority()) return Player::Instance && !Player::Instance->IsMovingOrTurning();
    return true;
}

bool NetworkBlade::HasFlag(Blade::SliceDirection direction) const { return m_swipe.HasFlag(direction); }

bool NetworkBlade::IsHeldHere() const { return HasInputAuthority() && CachedNetworkHand(); }

void NetworkBlade::OnNetworkTick() {
    NetworkGrabbable::OnNetworkTick();
    // The last positions are plain members that no rollback restores, so only forward ticks may
    // advance them.
    if (!Runner().IsForward() || IsDespawning() || AttachedToSpawner) return;

    const Vec3 position = m_tip->Position();
    // Exchanged before the early return, so the resting test compares one tick's movement. With
    // the default 0.01, a move of 0.005 m gives 0.000025 against 0.0001, and the blade skips its
    // hit test.
    const Vec3 previous = std::exchange(m_lastPosition, position);
    const GrabbableState state = CurrentState();
    if (state == GrabbableState::Ungrabbable ||
        (state == GrabbableState::Resting && DistanceSquared(position, previous) < m_restingMinSliceSpeedSqr)) {
        if (!HasInputAuthority() && m_swipe.IsLoopPlaying()) m_swipe.StopLoop();
        return;
    }

    const Ref<NetworkHand> hand = CachedNetworkHand();
    // Subtracting the hand's position takes out motion that carries hand and blade along together:
    // if the hand moves 0.1 m and the tip 0.3 m the same way, 0.2 m counts. Only the position is
    // taken off, so the axes stay those of the world. Without a hand, world positions serve.
    const Vec3 handPosition = hand ? hand->Owner().Position() : kZero;
    const Vec3 tipPosLocal = m_tip->Position() - handPosition;
    const Vec3 basePosLocal = m_base->Position() - handPosition;
    if (!IsProxy()) {
        UpdateSliceState(tipPosLocal, basePosLocal);
        TickCollision(tipPosLocal, basePosLocal);
    }
    m_lastGrabState = state;
    m_lastTipPosLocal = tipPosLocal;
    m_lastBasePosLocal = basePosLocal;
    m_lastTipPosWorld = m_tip->Position();
    m_lastBasePosWorld = m_base->Position();
}

void NetworkBlade::UpdateSliceState(Vec3 tipPosLocal, Vec3 /*basePosLocal*/) {
    float currentSpeed = SliceSpeedValue();
    const GrabbableState grabState = CurrentState();
    if (grabState != m_lastGrabState && grabState == GrabbableState::Ungrabbable) {
        m_swipe.RestartSpeed();
        m_lastTipPosLocal = tipPosLocal;
        currentSpeed = 0;
    }
    // Continues from the replicated state and speed rather than from private copies. The motion
    // passed in is the tip's displacement over this tick in metres, with the tick's length beside
    // it.
    const BladeSwipe::Step step = m_swipe.Follow(SliceState, currentSpeed, tipPosLocal - m_lastTipPosLocal,
                                                 m_tip->Forward(), Runner().DeltaTime(), SlicingEnabled());
    // The state's change callback reads this speed for the swish, so it is written before the
    // state.
    SliceSpeed = Hundredths(step.speed);
    SliceState = step.state;
    SliceDirection = step.direction;
}

// Builds a box whose depth follows the path of the blade's midpoint and whose up runs from base to
// tip, averaged over both ticks. Its half depth is half the longer path of the two ends: 0.2 m at
// the base and 0.6 m at the tip give 0.3.
void NetworkBlade::GetBB(Vec3& center, Vec3& extents, Quat& rotation) const {
    const Vec3 b0 = m_lastBasePosWorld, t0 = m_lastTipPosWorld;
    const Vec3 b1 = m_base->Position(), t1 = m_tip->Position();
    const Vec3 m0 = (b0 + t0) / 2.0F, m1 = (b1 + t1) / 2.0F;
    center = (m0 + m1) / 2.0F;
    Vec3 forward = UnitOrZero(m1 - m0);
    // A blade that has not moved has no direction of travel, so the base's forward stands in to
    // keep the rotation defined.
    if (forward == kZero) forward = m_base->Forward();
    const Vec3 up = UnitOrZero((t0 + t1) / 2.0F - (b0 + b1) / 2.0F);
    rotation = LookRotation(forward, up);
    const Vec3 size = m_bladeCollider->Size();
    extents = {size.x, size.y, std::max(Length(b1 - b0), Length(t1 - t0)) / 2};
}

void NetworkBlade::TickCollision(Vec3 tipPosLocal, Vec3 basePosLocal) {
    // Only a held blade is stopped by its holder's walking or turning. One that has been let go
    // still tests for hits.
    if (CurrentState() == GrabbableState::Grabbed && !SlicingEnabled()) return;
    Vec3 center, extents;
    Quat rotation;
    GetBB(center, extents, rotation);
    std::vector<engine::net::LagCompensatedHit>& hits = *s_hits;
    hits.clear();
    const int found = Runner().LagCompensation().OverlapBox(center, extents, rotation, InputAuthority(), hits,
                                                            m_bladeLayerMask, engine::net::HitOptions::SubtickAccuracy);
    if (found == 0) return;

    const Vec3 tipMotion = tipPosLocal - m_lastTipPosLocal;
    const Vec3 baseMotion = basePosLocal - m_lastBasePosLocal;
    const Geometry3D::Line blade{m_base->Position(), m_tip->Position()};
    // A cut may despawn what later hits belong to, and each cut may start another query: walk a copy.
    const std::vector<engine::net::LagCompensatedHit> walked = hits;
    for (const engine::net::LagCompensatedHit& hit : walked) {
        const engine::net::HitboxRoot* root = hit.hitbox ? hit.hitbox->Root() : nullptr;
        if (!root || !root->IsSpawned()) continue;
        const Ref<SliceableObjectBase> sliceable = root->GetComponentInParent<SliceableObjectBase>();
        if (!sliceable) continue;

        const float along = Geometry3D::PercentageOnLine(blade, hit.point);
        SliceInfo cut;
        cut.m_sliceableObject = sliceable;
        // The blade's right is the normal, so the cut lies in the plane of its up and forward. It
        // passes through the object's own position, wherever the hit was.
        cut.m_slicePlane = Plane::FromNormalAndPoint(Owner().Right(), sliceable->Owner().Position());
        cut.m_sliceImpactPoint = hit.point;
        // Blends the motion of the two ends by how far along the blade the hit lies. With 0.02 m
        // at the base, 0.10 m at the tip and a hit halfway, the motion is 0.06 m, which a tick of
        // 1/60 s makes 3.6 m/s.
        cut.m_velocity = (baseMotion + (tipMotion - baseMotion) * along) / Runner().DeltaTime();
        cut.m_slicerId = Owner().Name();
        const Ref<Fruit> fruit = sliceable->GetComponent<Fruit>();
        cut.m_waveId = fruit ? fruit->WaveId : -1;
        cut.m_slicedPosition = hit.point;
        cut.m_trigger = this;
        cut.m_inputAuthority = InputAuthority().AsIndex();
        cut.m_meleeWeaponSlice = true;
        TickSlice(cut);
    }
}

void NetworkBlade::TickSlice(const SliceInfo& sliceInfo) {
    SliceableObjectBase& sliceable = *sliceInfo.m_sliceableObject;
    // The comparison is strict: a hit at exactly the threshold counts as a deflection.
    if (Length(sliceInfo.m_velocity) > sliceable.SliceForceMinThreshold()) {
        // Read before the cut, since slicing may despawn the object.
        const VibrationSettingsCurve vibration = sliceable.SliceVibration();
        sliceable.Slice(sliceInfo);
        if (IsHeldHere()) Vibrate(vibration);
        return;
    }
    if (!Runner().IsForward() || !IsHeldHere()) return;
    if (const Ref<Fruit> fruit = sliceable.GetComponent<Fruit>(); fruit && fruit->Config()) {
        const float reach = fruit->Config()->m_defaultRadius * fruit->Owner().LocalScale().x;
        if (Distance(sliceInfo.m_sliceImpactPoint, sliceInfo.m_slicedPosition) > reach) return;
    }
    Vibrate(m_deflectVibration);
}

void NetworkBlade::Vibrate(const VibrationSettingsCurve& pattern) const {
    const Ref<NetworkHand> hand = CachedNetworkHand();
    if (hand && hand->Controller()) hand->Controller()->Vibrate(pattern);
}

void NetworkBlade::OnSliceStateChanged() {
    const bool held = static_cast<bool>(CachedNetworkHand());
    const Blade::SliceState state = SliceState;
    // Without a hand nothing counts as swiping, so trails still showing fade out even if the state
    // says otherwise.
    const bool swiping = held && (state == Blade::SliceState::Begin || state == Blade::SliceState::Slicing);
    for (const Ref<WeaponTrail>& trail : m_swipe.Trails()) {
        const bool active = trail->Owner().IsActiveSelf();
        // Checking whether the trail is already active keeps the step from Begin to Slicing from
        // starting it again.
        if (swiping && !active) {
            trail->Activate();
        } else if (!swiping && active) {
            m_swipe.StopTrailSmoothly(*trail);
        }
    }
    if (held && state == Blade::SliceState::Begin) m_swipe.PlaySwish(m_tip->Position(), SliceSpeedValue());
}

void NetworkBlade::OnNetworkRender() { UpdateSounds(SliceSpeedValue()); }

void NetworkBlade::UpdateSounds(float sliceSpeed) {
    // Asks for the state instead of waiting for a grab event, so a blade already held when it
    // appears on this device gets its loop too.
    if (CurrentState() == GrabbableState::Grabbed && !m_swipe.IsLoopPlaying()) m_swipe.StartLoop();
    // Unscaled time lets the delay run out even while the game's time is slowed or stopped.
    m_swipe.CountDownLoopStop(Time::UnscaledDelta());
    m_swipe.FollowSpeed(sliceSpeed);
    m_swipe.FollowSwishSpeed(sliceSpeed);
}

// Only schedules the stop. The countdown in UpdateSounds carries it out, so rendering must go on
// after the release.
void NetworkBlade::OnBladeReleased(NetworkGrabbable& /*grabbable*/) { m_swipe.StopLoopLater(); }

}  // namespace orvex
