/*
 * Turns the blade's motion in each frame into cuts, skewerings and deflections. OnLateFrame moves
 * the tip, advances m_sweep, gathers candidates by their distance from the blade, then runs Test
 * on them in that order. Test asks the sweep for a touch and hands it to ProcessCollision, which
 * works out the section of the blade that was hit and tries to skewer, then slice, then deflect.
 * After a bomb, Cut sets m_justSlicedBomb, which leaves the next gathering empty.
 */
#include <algorithm>

#include "core/unlockables/unlockable.h"
#include "gameplay/fruit/fruit_manager.h"
#include "gameplay/weapons/blade/blade.h"
#include "player/rig/player.h"

namespace orvex {

// Time::Delta() must not be zero while cutting, because OnLateFrame and ProcessCollision divide by
// it.
bool Blade::SlicingEnabled() const {
    return !m_isPaused && Time::Delta() != 0 && Player::Instance && !Player::Instance->IsMovingOrTurning();
}

bool Blade::IsCutting() const {
    if (!FruitManager::Instance || !SlicingEnabled() || m_grabbable->CurrentState() == GrabbableState::Ungrabbable)
        return false;
    return m_hand || LengthSquared(m_grabbable->InstantVelocity()) >= Square(m_sliceVelocityThresholdWhenFree);
}

void Blade::OnLateFrame() {
    if (!IsCutting()) {
        // Keeping the previous ends up to date while idle stops the first cutting frame from
        // sweeping all the ground covered since the last cut.
        m_sweep.Follow(m_base->Position(), m_tip->Position());
        return;
    }
    // Read before Advance, which overwrites the previous tip. A tip that went 0.05 m in 0.01 s
    // moves at 5 m/s, and the curve turns that into an offset from the default position.
    const float tipSpeed = Distance(m_tip->Position(), m_sweep.PreviousTip()) / Time::Delta();
    m_tip->SetLocalPosition(m_defaultTipPos + kUp * m_tipDistanceFromVelocity.Evaluate(tipSpeed));
    m_sweep.Advance(m_base->Position(), m_tip->Position(),
                    {m_minSweepDistance, m_sliceTrailTime, m_futurePredictionTime});

    GatherCandidates();
    for (const Candidate& candidate : m_distanceOrderedSliceable) {
        // A cut may have set off a bomb or ended the game, which takes fruit and blades away.
        if (!Owner().IsActive()) break;
        if (candidate.object && candidate.object->IsActiveAndEnabled()) Test(*candidate.object);
    }
}

void Blade::GatherCandidates() {
    m_distanceOrderedSliceable.clear();
    // Skips one gathering after a bomb, and the exchange clears the flag so that the next one runs
    // as usual.
    if (std::exchange(m_justSlicedBomb, false)) return;

    const Vec3 position = Owner().Position();
    // Runs to m_tipDefaultTransform rather than m_tip, whose offset varies with speed.
    const Geometry3D::Line bladeLine{m_sweep.Base(), m_tipDefaultTransform->Position()};
    for (SliceableObjectBase* object : SliceableObjectBase::SliceableObjects()) {
        const Vec3 place = object->Owner().Position();
        if (DistanceSquared(place, position) > Square(MinDistanceToProcessSliceable) || !m_sweep.MayTouch(*object))
            continue;
        m_distanceOrderedSliceable.push_back(
            {object, DistanceSquared(place, Geometry3D::ClosestPoint(bladeLine, place))});
    }
    std::ranges::sort(m_distanceOrderedSliceable, {}, &Candidate::distanceSqr);
}

void Blade::Test(SliceableObjectBase& object) {
    if (FindSkewered(object)) return;
    const auto process = [&](BladeSweep::Hit hit) {
        return hit != BladeSweep::Hit::None &&
               ProcessCollision(object, m_sweep.Tip(), m_sweep.TipMotion(), m_sweep.Base(), m_sweep.BaseMotion(),
                                hit == BladeSweep::Hit::Exact);
    };
    // The prediction is tried when the swept surface missed or its touch led to nothing. Both pass
    // on the same tip, base and motions, so the prediction decides only whether there is a hit and
    // how exact it is.
    if (!process(m_sweep.TestSwept(object))) process(m_sweep.TestPredicted(object));
}

bool Blade::ProcessCollision(SliceableObjectBase& object, Vec3 tipPos, Vec3 tipMotion, Vec3 basePos, Vec3 baseMotion,
                             bool intersectedWithNoRadiusDilation) {
    const Vec3 impact = object.GetImpactPoint({tipPos, basePos});
    const float along = Clamp01(Dot(impact - basePos, Owner().Up())) / Distance(tipPos, basePos);
    const Vec3 velocity = Lerp(baseMotion, tipMotion, along) / Time::Delta();
    const Vec3 objectVelocity = object.Velocity();
    const BladeSection section =
        GetBladeSectionHit(basePos, tipPos, Owner().Forward(), object.Owner().Position(), velocity, objectVelocity);

    if (CanSkewer(section, object)) {
        Skewer(object);
        return true;
    }
    if (CanSlice(object, section, velocity, tipMotion / Time::Delta(), objectVelocity)) {
        Cut(object, impact, velocity);
        return true;
    }
    // False lets Test go on to the prediction; an object already deflected is not deflected again.
    if (!object.CanBeDeflected() || object.HasBeenDeflected()) return false;

    // A touch of the enlarged size alone deflects such an object only at enough relative speed. A
    // slower one still returns true, which ends the test of this object for the frame.
    const bool isNearMiss = object.UseExactColliderBoundsForDeflection() && !intersectedWithNoRadiusDilation;
    if (!isNearMiss || Distance(objectVelocity, velocity) >= m_deflectionFallbackMinSpeed)
        Deflect(object, impact, objectVelocity);
    return true;
}

Blade::BladeSection Blade::GetBladeSectionHit(Vec3 basePosition, Vec3 tipPosition, Vec3 bladeDirection,
                                              Vec3 fruitPosition, Vec3 bladeVelocity, Vec3 fruitVelocity) const {
    // The object's position decides the place along the blade, not the impact point.
    const float along = Geometry3D::PercentageOnLine({basePosition, tipPosition}, fruitPosition);
    if (along >= m_tipRatio) return BladeSection::Tip;
    if (along <= m_handleRatio) return BladeSection::Handle;

    // Whichever of the two closes faster decides: x is its speed onto the edge, and y onto a side.
    const auto closing = [&](Vec3 velocity) {
        return Vec2(Dot(velocity, bladeDirection), std::abs(Dot(velocity, Owner().Right())));
    };
    const auto strength = [](Vec2 speeds) { return std::max(std::abs(speeds.x), speeds.y); };
    const Vec2 blade = closing(bladeVelocity);
    // Negated, because a fruit flying at the blade is like the blade moving the other way. If the
    // blade gives (3, 1) and the fruit (-4, 2), the fruit's 4 beats 3, and its negative x, larger
    // than 2 in size, makes this the back.
    const Vec2 fruit = closing(-fruitVelocity);
    const Vec2 deciding = strength(blade) > strength(fruit) ? blade : fruit;
    if (std::abs(deciding.x) <= deciding.y) return BladeSection::Side;
    return deciding.x < 0 ? BladeSection::Back : BladeSection::Edge;
}

bool Blade::CanSlice(const SliceableObjectBase& object, BladeSection section, Vec3 bladeVelocity, Vec3 tipVelocity,
                     Vec3 fruitVelocity) const {
    if (object.IsSkewered && object.BladeSkeweredTo == this) return false;

    float forwardSpeed = std::abs(Dot(bladeVelocity, Owner().Forward()));
    float speed = 0;
    // Stays infinite for a side hit, so the relative speed rule below cannot pass it.
    float minRelativeSpeed = kInfinity;
    switch (section) {
        case BladeSection::Edge:
            speed = forwardSpeed * m_edgeSpeedModifier;
            minRelativeSpeed = m_stationarySliceEdgeMinRelativeSpeed;
            break;
        case BladeSection::Back:
            speed = forwardSpeed * m_backSpeedModifier;
            minRelativeSpeed = m_stationarySliceBackMinRelativeSpeed;
            break;
        case BladeSection::Side: speed = std::abs(Dot(bladeVelocity, Owner().Right())) * m_sideSpeedModifier; break;
        case BladeSection::Tip:
            forwardSpeed *= m_tipSpeedModifier;
            if (forwardSpeed >= object.SliceForceMinThreshold()) return true;
            speed = std::abs(Dot(tipVelocity, Owner().Up())) * m_thrustSpeedModifier;
            minRelativeSpeed = m_stationaryTipSliceMinRelativeSpeed;
            break;
        default: return false;
    }

    // Lets a slow blade cut a fast fruit: the relative speed includes the fruit's own motion,
    // provided that the blade's forward speed reaches its own minimum.
    if (Distance(fruitVelocity, bladeVelocity) >= minRelativeSpeed && forwardSpeed >= m_stationarySliceMinBladeSpeed)
        return true;
    const float quality = HasAll(m_badSliceBladeSection, section) ? object.BadSliceQualityModifier() : 1;
    return speed > quality * object.SliceForceMinThreshold();
}

std::string Blade::SlicerType() const { return m_bladeConfig ? m_bladeConfig->m_id : ""; }

SliceInfo Blade::DescribeCut(SliceableObjectBase& object, Vec3 planeNormal, Vec3 velocity) const {
    SliceInfo cut;
    cut.m_sliceableObject = object;
    cut.m_slicePlane = Plane::FromNormalAndPoint(planeNormal, object.Owner().Position());
    cut.m_velocity = velocity;
    cut.m_slicerType = SlicerType();
    cut.m_slicerId = m_slicerId;
    cut.m_waveId = object.Fruit ? object.Fruit->WaveId : -1;
    cut.m_trigger = GetComponent<Blade>();
    cut.m_meleeWeaponSlice = true;
    return cut;
}

void Blade::Cut(SliceableObjectBase& object, Vec3 impact, Vec3 velocity) {
    const Vec3 normal = Normalized(Cross(velocity, Owner().Up()));  // A dead straight thrust has none.
    SliceInfo cut = DescribeCut(object, normal == kZero ? Owner().Right() : normal, velocity);
    cut.m_sliceImpactPoint = impact;
    cut.m_slicedPosition = Owner().Position();
    // Taken before Slice, after which the fruit may no longer be there to ask.
    const Ref<FruitConfig> config = object.Fruit ? object.Fruit->Config() : nullptr;

    Vibrate(object.SliceVibration());
    object.Slice(cut);
    if (!config) return;
    if (config->m_isBomb) {
        m_fruitCombo.clear();
        m_justSlicedBomb = true;
        return;
    }
    if (config->m_canBeCombo) m_fruitCombo.push_back(std::move(cut));
    m_timeSinceLastFruitSliced = 0;
}

void Blade::Deflect(SliceableObjectBase& object, Vec3 impact, Vec3 objectVelocity) {
    Vibrate(object.DeflectVibration());
    // Back along its line of flight, to where it first touched.
    const Vec3 abreast = Geometry3D::ClosestPoint(object.Owner().Position(), objectVelocity, impact);
    // With flight along x, an impact at x = 0.3 and a radius of 0.2, the object is put back at x =
    // 0.1 on its own path.
    object.SetPosition(abreast - Normalized(objectVelocity) * object.DefaultRadiusScaled());
    object.Deflect(SlicerType());
}

}  // namespace orvex
