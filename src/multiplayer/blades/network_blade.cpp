#include "multiplayer/blades/network_blade.h"

#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "core/geometry/geometry_3d.h"
#include "engine/audio/audio_filters.h"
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

/// Seconds over which a swipe's speed follows the tip's.
constexpr float kSliceSpeedSmoothTime = 0.05F;
/// What a unit vector is made of at the least.
constexpr float kShortest = 0.00001F;

Vec3 UnitOrZero(Vec3 value) { return Length(value) > kShortest ? Normalized(value) : kZero; }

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
    FIELD(m_allowedSliceDirection);
    FIELD(m_allowedSliceMinDotProduct);
    FIELD(m_trailSmoothStopTime);
    FIELD(m_restingMinSliceSpeed);
    FIELD(m_deflectVibration);
    FIELD(m_swipeSoundLp);
    FIELD(m_swipeSoundLpSingleAudioSource);
    FIELD(m_highPassFilter);
    FIELD(m_lowPassFilter);
    FIELD(m_swipeSpeedToSoundFrequencyCurve);
    FIELD(m_frequencyBandWidthCurve);
    FIELD(m_swipeFrequencyLerpSpeed);
    FIELD(m_swipeSound);
    FIELD(m_swipeSoundSingleAudioSource);
    FIELD(m_swipeMinInterval);
    FIELD(m_swipeMinSpeedThreshold);
    FIELD(m_swipeSoundVolumeCurve);
    FIELD(m_swipeSoundPitchCurve);
    FIELD(m_sliceSoundSpeedSmoothTime);
}

void NetworkBlade::OnCreate() {
    NetworkGrabbable::OnCreate();
    m_trails = GetComponentsInChildren<WeaponTrail>(Inactive::Include);
    OnTickRelease.Subscribe(this, &NetworkBlade::OnBladeReleased);
    m_restingMinSliceSpeedSqr = Square(m_restingMinSliceSpeed);
}

void NetworkBlade::OnDestroy() {
    NetworkGrabbable::OnDestroy();
    OnTickRelease.Unsubscribe(this, &NetworkBlade::OnBladeReleased);
}

void NetworkBlade::OnNetworkSpawned() {
    NetworkGrabbable::OnNetworkSpawned();
    for (const Ref<WeaponTrail>& trail : m_trails) trail->Owner().SetActive(false);
    m_lastPosition = m_tip->Position();
    m_lastTipPosWorld = m_tip->Position();
    m_lastBasePosWorld = m_base->Position();
}

bool NetworkBlade::SlicingEnabled() const {
    // Each blade asks its own holder: a host whose own player walks must not stop everyone else's cuts.
    const engine::net::InputRecord* record = IsSpawned() ? GetInput() : nullptr;
    if (InputData input; record && InputData::TryRead(*record, input))
        return !input.HasState(InputState::Teleport) && !input.HasState(InputState::SnapTurn);
    if (IsSpawned() && HasInputAuthority()) return Player::Instance && !Player::Instance->IsMovingOrTurning();
    return true;
}

bool NetworkBlade::HasFlag(Blade::SliceDirection direction) const {
    return (static_cast<int>(direction) & ~static_cast<int>(m_allowedSliceDirection)) == 0;
}

bool NetworkBlade::IsHeldHere() const { return HasInputAuthority() && CachedNetworkHand(); }

void NetworkBlade::OnNetworkTick() {
    NetworkGrabbable::OnNetworkTick();
    if (!Runner().IsForward() || IsDespawning() || AttachedToSpawner) return;

    const Vec3 position = m_tip->Position();
    const Vec3 previous = std::exchange(m_lastPosition, position);
    const GrabbableState state = CurrentState();
    if (state == GrabbableState::Ungrabbable ||
        (state == GrabbableState::Resting && DistanceSquared(position, previous) < m_restingMinSliceSpeedSqr)) {
        if (!HasInputAuthority() && m_swipeLoopAudioContext) StopLoop();
        return;
    }

    const Ref<NetworkHand> hand = CachedNetworkHand();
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
    const float dt = Runner().DeltaTime();
    m_secondsSinceLastSlice += dt;
    float currentSpeed = SliceSpeedValue();
    const Blade::SliceState state = SliceState;
    const GrabbableState grabState = CurrentState();
    if (grabState != m_lastGrabState && grabState == GrabbableState::Ungrabbable) {
        m_sliceSpeedVelocity = 0;
        m_lastTipPosLocal = tipPosLocal;
        currentSpeed = 0;
    }

    const Vec3 motion = tipPosLocal - m_lastTipPosLocal;
    const float alignment = Dot(UnitOrZero(motion), m_tip->Forward());
    Blade::SliceDirection direction = Blade::SliceDirection::None;
    if (alignment > m_allowedSliceMinDotProduct) direction = Blade::SliceDirection::Forward;
    if (alignment < -m_allowedSliceMinDotProduct) direction = Blade::SliceDirection::Backward;

    float speed = dt > 0 ? Length(motion) / dt : 0;
    if (state != Blade::SliceState::Idle)
        speed = SmoothDamp(currentSpeed, speed, m_sliceSpeedVelocity, kSliceSpeedSmoothTime, dt);

    const bool allowed =
        (direction != Blade::SliceDirection::None && HasFlag(direction)) ||
        (static_cast<int>(m_allowedSliceDirection) & static_cast<int>(Blade::SliceDirection::Any)) != 0;
    const bool fast = speed > m_swipeMinSpeedThreshold;
    Blade::SliceState next = state;
    if (state == Blade::SliceState::Idle && fast && m_secondsSinceLastSlice >= m_swipeMinInterval && allowed &&
        SlicingEnabled()) {
        next = Blade::SliceState::Begin;
        m_secondsSinceLastSlice = 0;
    } else if (state == Blade::SliceState::Begin && fast && allowed) {
        next = Blade::SliceState::Slicing;
    } else if ((state == Blade::SliceState::Begin || state == Blade::SliceState::Slicing) && !(fast && allowed)) {
        next = Blade::SliceState::End;
    } else if (state == Blade::SliceState::End) {
        next = Blade::SliceState::Idle;
    }
    SliceSpeed = Hundredths(speed);
    SliceState = next;
    SliceDirection = direction;
}

void NetworkBlade::GetBB(Vec3& center, Vec3& extents, Quat& rotation) const {
    const Vec3 b0 = m_lastBasePosWorld, t0 = m_lastTipPosWorld;
    const Vec3 b1 = m_base->Position(), t1 = m_tip->Position();
    const Vec3 m0 = (b0 + t0) / 2.0F, m1 = (b1 + t1) / 2.0F;
    center = (m0 + m1) / 2.0F;
    Vec3 forward = UnitOrZero(m1 - m0);
    if (forward == kZero) forward = m_base->Forward();
    const Vec3 up = UnitOrZero((t0 + t1) / 2.0F - (b0 + b1) / 2.0F);
    rotation = LookRotation(forward, up);
    const Vec3 size = m_bladeCollider->Size();
    extents = {size.x, size.y, std::max(Length(b1 - b0), Length(t1 - t0)) / 2};
}

void NetworkBlade::TickCollision(Vec3 tipPosLocal, Vec3 basePosLocal) {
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
        cut.m_slicePlane = Plane::FromNormalAndPoint(Owner().Right(), sliceable->Owner().Position());
        cut.m_sliceImpactPoint = hit.point;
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
    if (Length(sliceInfo.m_velocity) > sliceable.SliceForceMinThreshold()) {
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
    const bool swiping = held && (state == Blade::SliceState::Begin || state == Blade::SliceState::Slicing);
    for (const Ref<WeaponTrail>& trail : m_trails) {
        const bool active = trail->Owner().IsActiveSelf();
        if (swiping && !active) {
            trail->Owner().SetActive(true);
            trail->Activate();
        } else if (!swiping && active) {
            trail->StopSmoothly(m_trailSmoothStopTime);
        }
    }
    if (held && state == Blade::SliceState::Begin && m_swipeSound && m_swipeSoundSingleAudioSource) {
        m_swipeSound->Play(m_swipeSoundSingleAudioSource, m_tip->Position());
        m_sliceSoundSpeed = SliceSpeedValue();
    }
}

void NetworkBlade::OnNetworkRender() { UpdateSounds(SliceSpeedValue()); }

void NetworkBlade::UpdateSounds(float sliceSpeed) {
    if (CurrentState() == GrabbableState::Grabbed && !m_swipeLoopAudioContext && m_swipeSoundLp &&
        m_swipeSoundLpSingleAudioSource) {
        m_swipeLoopAudioContext =
            m_swipeSoundLp->Play(m_swipeSoundLpSingleAudioSource, m_swipeSoundLpSingleAudioSource->Owner().Position());
        m_stopLoopDelay = 0;
    }
    if (m_stopLoopDelay > 0) {
        m_stopLoopDelay -= Time::UnscaledDelta();
        if (m_stopLoopDelay <= 0) StopLoop();
    }

    const float frequency = m_swipeSpeedToSoundFrequencyCurve.Evaluate(sliceSpeed);
    const float halfBand = m_frequencyBandWidthCurve.Evaluate(frequency) / 2;
    const float follow = Clamp01(m_swipeFrequencyLerpSpeed * Time::UnscaledDelta());
    m_lowpassFreq += (frequency + halfBand - m_lowpassFreq) * follow;
    m_highPassFreq += (frequency - halfBand - m_highPassFreq) * follow;
    if (m_lowPassFilter) m_lowPassFilter->m_cutOffFrequency = m_lowpassFreq;
    if (m_highPassFilter) m_highPassFilter->m_cutOffFrequency = m_highPassFreq;

    m_sliceSoundSpeed = SmoothDamp(m_sliceSoundSpeed, sliceSpeed, m_sliceSoundSpeedVelocity,
                                   m_sliceSoundSpeedSmoothTime, Time::Delta());
    if (!m_swipeSoundSingleAudioSource) return;
    m_swipeSoundSingleAudioSource->SetVolume(m_swipeSoundVolumeCurve.Evaluate(m_sliceSoundSpeed));
    m_swipeSoundSingleAudioSource->SetPitch(m_swipeSoundPitchCurve.Evaluate(m_sliceSoundSpeed));
}

void NetworkBlade::OnBladeReleased(NetworkGrabbable& /*grabbable*/) { m_stopLoopDelay = LoopStopDelay; }

void NetworkBlade::StopLoop() {
    m_stopLoopDelay = 0;
    if (const SoundHandle loop = std::exchange(m_swipeLoopAudioContext, nullptr)) loop->StopPlayback();
}

}  // namespace orvex
