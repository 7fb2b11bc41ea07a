/*
 * Carries a cut from the blade to its results. Slice checks that the cut counts, records who made
 * it, describes it, spawns the effects and halves, and then tells the listeners before the fruit
 * is destroyed. The halves travel from SpawnSliceEffect to AnnounceCut in two cached fields, so
 * the effects must come first. Explode is the shorter way out: it shows the effects and destroys
 * the fruit, with no halves and no slice events.
 */
#include "core/events/gameplay_events.h"
#include "engine/physics/rigidbody.h"
#include "game/manager/game_manager.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {
namespace {

/// How much a stroke's motion towards or away from the waves counts in its direction.
constexpr float kDepthWeight = 0.1F;

}  // namespace

// Each result has length 1, diagonals included, so ScoreDirection can use its dot product as a
// cosine. None, like any other value, gives zero.
Vec3 Fruit::GetLocalSliceDirection(SliceDirection sliceDirection) {
    constexpr float kDiagonal = 0.70710677F;
    switch (sliceDirection) {
        case SliceDirection::Up: return kUp;
        case SliceDirection::Down: return kDown;
        case SliceDirection::Left: return kLeft;
        case SliceDirection::Right: return kRight;
        case SliceDirection::UpLeft: return {-kDiagonal, kDiagonal, 0};
        case SliceDirection::UpRight: return {kDiagonal, kDiagonal, 0};
        case SliceDirection::DownLeft: return {-kDiagonal, -kDiagonal, 0};
        case SliceDirection::DownRight: return {kDiagonal, -kDiagonal, 0};
        default: return kZero;
    }
}

bool Fruit::AcceptsCut() const {
    if (!IsSliceable || m_isGone || !m_fruitConfig) return false;
    if (!m_fruitConfig->m_isMultiSliceable) return !IsSliced();
    return Time::UnscaledNow() - m_lastSliceTime >= m_fruitConfig->m_minSliceInterval;
}

void Fruit::Slice(const SliceInfo& sliceInfo) {
    if (!AcceptsCut()) return;
    m_slicedById = sliceInfo.m_slicerId;
    m_slicedByType = sliceInfo.m_slicerType;
    m_lastSliceTime = Time::UnscaledNow();

    // Described before anything else happens, because SpawnSliceEffect turns the fruit to fit the
    // cut and the listeners are to get the rotation it had in flight.
    const FruitSlicedEvent sliced = DescribeCut(sliceInfo);
    SpawnSliceEffect(Owner().Position(), sliceInfo.m_velocity, sliceInfo.m_slicePlane);
    BreakAttachment(Length(sliceInfo.m_velocity));
    SetIsSliced(true);
    AnnounceCut(sliced);

    // A listener may have ended the game, and this object may already be another fruit.
    if (SpawnId == sliced.m_fruitId && !sliced.m_fruitConfig->m_isMultiSliceable) SelfDestruct();
}

// Gives -1 when no direction is demanded, which keeps that apart from 0 for a stroke at right
// angles or backwards. With no wave manager turning the frame, a velocity of (3, 4, 0) becomes
// (0.6, 0.8, 0); in a plane that contains it, it scores 0.8 for Up and 0 for Down. Depth is cut to
// a tenth before normalising, so a thrust forwards hardly spoils the score.
float Fruit::ScoreDirection(const SliceInfo& sliceInfo) const {
    if (m_requiredSliceDirection == SliceDirection::None) return -1;
    const Quat frame = WaveManager::Instance ? WaveManager::Instance->Owner().Rotation() : Quat();
    const Vec3 local = Inverse(frame) * sliceInfo.m_velocity * Vec3(1, 1, kDepthWeight);
    const Vec3 stroke = ProjectOnPlane(Normalized(frame * local), sliceInfo.m_slicePlane.normal);
    return std::max(0.0F, Dot(frame * GetLocalSliceDirection(m_requiredSliceDirection), stroke));
}

// Reads the slicer's id and type from the fruit, so Slice must have stored them already.
FruitSlicedEvent Fruit::DescribeCut(const SliceInfo& sliceInfo) const {
    return {
        .m_fruitConfig = m_fruitConfig,
        .m_slicedPosition = Owner().Position(),
        .m_slicedRotation = Owner().Rotation(),
        .m_fruitVelocity = m_fruitPhysics->Velocity,
        .m_sliceImpactPoint = sliceInfo.m_sliceImpactPoint,
        .m_sliceVelocity = sliceInfo.m_velocity,
        .m_slicePlane = sliceInfo.m_slicePlane,
        .m_lifetime = m_lifetime,
        .m_waveId = WaveId,
        .m_fruitId = SpawnId,
        .m_slicingEntityId = m_slicedById,
        .m_slicingEntityType = m_slicedByType,
        .m_directionalSliceScore = ScoreDirection(sliceInfo),
        .m_meleeWeaponSlice = sliceInfo.m_meleeWeaponSlice,
    };
}

void Fruit::AnnounceCut(const FruitSlicedEvent& sliced) {
    GameEventFruitSliced event;
    // Copied out before the listeners run, since one of them may recycle this fruit and let it
    // start again as another.
    event.FruitConfig = sliced.m_fruitConfig;
    event.m_waveId = sliced.m_waveId;
    event.m_fruitId = sliced.m_fruitId;
    event.m_slicingEntityId = sliced.m_slicingEntityId;
    event.m_slicingEntityType = sliced.m_slicingEntityType;
    event.m_hadAttachment = m_hasAttachment;
    event.m_fruitName = sliced.m_fruitConfig->m_fruitNameSingular;

    OnFruitSliced->Raise(*this, m_cachedLeftHalf.Get(), m_cachedRightHalf.Get(), sliced);
    OnThisFruitSliced.Raise(*this);
    // Looked up after the listeners, any of which may have ended the game, hence the test for
    // null.
    if (GameManager::CurrentGame) event.GameRules = GameManager::CurrentGame->CurrentRules();
    event.Trigger();
}

void Fruit::SpawnSliceEffect(Vec3 position, Vec3 velocity, const Plane& slicePlane) {
    // Cleared first, so that every early return below leaves AnnounceCut with null halves and not
    // those of an earlier cut.
    m_cachedLeftHalf = m_cachedRightHalf = nullptr;
    const Ref<FruitManager> manager = FruitManager::Instance;
    if (!manager) return;

    const Vec3 across = Normalized(Cross(velocity, slicePlane.normal));
    manager->SpawnSliceEffects(m_fruitConfig, position, LookRotation(across, velocity), m_scaleMultiplier, 1);
    // A fruit that survives its cuts shows the effects but stays whole, and is not turned.
    if (m_fruitConfig->m_isMultiSliceable) return;
    if (!manager->SpawnHalves(m_fruitConfig, m_cachedLeftHalf, m_cachedRightHalf)) {
        // A lone half would be left lying where its pool is.
        if (const auto lone = std::exchange(m_cachedLeftHalf, nullptr)) lone->GetComponent<PooledObject>()->Recycle();
        return;
    }

    // The halves are modelled as cut across the forward axis.
    const Vec3 forward = Owner().Forward();
    // The sign picks whichever way along the normal is nearer to the fruit's forward, so it turns
    // by no more than a quarter circle. Both halves then copy this pose.
    Owner().SetRotation(FromToRotation(forward, slicePlane.normal * Sign(Dot(forward, slicePlane.normal))) *
                        Owner().Rotation());
    SetupFruitHalfPhysics(true, *m_cachedLeftHalf, slicePlane, Length(velocity), across);
    SetupFruitHalfPhysics(false, *m_cachedRightHalf, slicePlane, Length(velocity), across);
}

void Fruit::SetupFruitHalfPhysics(bool isLeft, FruitHalf& half, const Plane& slicePlane, float sliceSpeed,
                                  Vec3 sliceNormal) {
    half.Owner().SetPose(Owner().Position(), Owner().Rotation());
    half.Owner().SetLocalScale(glm::abs(Owner().LocalScale()));  // A left hand's blade mirrors what it skewers.

    const FruitConfig& config = *m_fruitConfig;
    // The left half is the one on the forward side. If the plane's normal points that way the left
    // half gets 1 and the right half -1; if it points the other way the signs swap, so the halves
    // always part.
    const float side = isLeft == (Dot(slicePlane.normal, half.Owner().Forward()) > 0) ? 1 : -1;
    // With the default ranges, a cut at speed 2 lies halfway between 1 and 3 and gives a push of
    // 4.5, halfway between 3 and 6. Faster cuts go beyond the range: speed 4 gives 7.5.
    const float push =
        side * config.m_sliceSpeedScale.GetLerp(config.m_sliceSpeedInfluence.GetNormalizedValueInRange(sliceSpeed));
    const Vec3 inherited = m_rigidbody ? m_rigidbody->Velocity() * config.m_fruitHalvesVelocityInheritance : kZero;

    engine::Rigidbody& body = *half.Rigidbody();
    body.SetVelocity(inherited + slicePlane.normal * (push * config.m_sliceHitVelocityPercentage));
    // The spin takes the whole push, while the velocity above takes only a share of it. The
    // opposite signs of the push make the halves turn opposite ways, each at its own random rate.
    body.SetAngularVelocity(-sliceNormal * push * config.m_chunkSpinSpeed.GetRandomValue());
    // The halves start in the same place and would shove each other apart. FruitHalf turns
    // collisions on again when its delay has run out.
    body.SetDetectCollisions(false);
}

void Fruit::Explode(Vec3 sliceDirection) {
    if (m_isGone) return;
    if (FruitManager::Instance) {
        FruitManager::Instance->SpawnSliceEffects(m_fruitConfig, Owner().Position(),
                                                  FromToRotation(kUp, sliceDirection), m_scaleMultiplier, 1);
    }
    SelfDestruct();
}

}  // namespace orvex
