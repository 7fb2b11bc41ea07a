/*
 * Puts objects on the blade's tip, keeps them apart along it and cuts them off again. Skewer
 * measures the object, makes room, places it and pushes the earlier ones towards the base.
 * m_skeweredSliceableObjects runs from the newest, nearest the tip, to the oldest, and the
 * positions in it are distances down from m_tipDefaultTransform. Entries leave the list through
 * CutSkewered, through the slice and recycle events that Skewer subscribes to, or when Skewer
 * finds their object gone.
 */
#include <algorithm>

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/weapons/blade/blade.h"
#include "player/hands/i_hand.h"

namespace orvex {
namespace {

constexpr float kExitRayLength = 5;

Vec3 SurfacePoint(const Collider& collider, const Ray& ray, float reach, Vec3 fallback) {
    const std::optional<RaycastHit> hit = collider.Raycast(ray, reach);
    return hit ? hit->point : collider.ClosestPoint(fallback);
}

}  // namespace

bool Blade::CanSkewer(BladeSection section, const SliceableObjectBase& object) const {
    if (!m_canSkewer || section != BladeSection::Tip || !*GameManager::GameRulesAllowSkewering) return false;
    if (!object.m_canBeSkewered || object.IsSkewered) return false;

    const Vec3 up = Owner().Up();
    if (std::abs(Dot(Normalized(m_sweep.TipMotion()), up)) < m_minSkeweringTipMotionBladeUpAlignment) return false;
    const Vec3 toObject = Normalized(object.Owner().Position() - m_tipDefaultTransform->Position());
    if (std::abs(Dot(toObject, up)) < m_minSkeweringSliceableTipAlignment) return false;

    const float wristSpeed = m_hand && m_hand->Rigidbody() ? Length(m_hand->Rigidbody()->AngularVelocity()) : 0;
    // With positive weights, an object fleeing along the blade or a turning wrist lowers the
    // thrust, and an object flying at the tip raises it.
    const float thrust = m_thrustPokeSpeedModifier * Dot(m_sweep.TipMotion(), up) -
                         m_sliceableSpeedInfluenceOnSkewering * Dot(object.Velocity(), up) -
                         m_angularSpeedInfluenceOnSkewering * wristSpeed;
    return thrust >= object.SkewerForceMinThreshold();
}

Blade::Penetration Blade::MeasurePenetration(const SliceableObjectBase& object) const {
    const Collider& collider = *object.Collider();
    const Vec3 up = Owner().Up();
    const Vec3 base = m_base->Position();
    const Vec3 tip = m_tipDefaultTransform->Position();
    const float size = Length(collider.WorldBounds().Size());

    Vec3 entry = SurfacePoint(collider, {base, up}, SkeweringRayCastTolerance, tip);
    // Starts further out and looks back towards the base, to find the far surface; the point past
    // the tip serves if the ray misses.
    Vec3 exit = SurfacePoint(collider, {base + up * (size + m_skeweringSpace + SkeweringRayCastTolerance), -up},
                             kExitRayLength, tip + up * size);
    if (const Ref<Fruit>& fruit = object.Fruit) {
        // A fruit's collider is larger than it looks.
        const Vec3 centre = object.Owner().Position();
        // With a collider radius of 0.12, a default radius of 0.1 and a scale of 2, each point
        // moves 0.04 towards the centre, so a path through the centre becomes 0.08 shorter.
        const float excess =
            (fruit->Collider()->Radius() - fruit->Config()->m_defaultRadius) * object.Owner().LocalScale().x;
        entry += excess * Normalized(centre - entry);
        exit += excess * Normalized(centre - exit);
    }
    return {entry, std::max(object.MinPenetrationDepth, Distance(entry, exit))};
}

float Blade::GetSpaceLeftOnBlade() const {
    float left = m_skeweringSpace;
    for (const SkeweredSliceableObject& skewered : m_skeweredSliceableObjects)
        left -= skewered.m_spaceTaken + m_gapBetweenSkeweredSliceable;
    return left;
}

void Blade::Skewer(SliceableObjectBase& object) {
    std::erase_if(m_skeweredSliceableObjects, [](const auto& skewered) { return !skewered.m_sliceableObject; });
    const auto [entry, depth] = MeasurePenetration(object);
    const Vec3 centre = object.Owner().Position();
    const Vec3 offAxis = ProjectOnPlane(entry - centre, Owner().Up());
    // Only the part of the offset above the limit: 0.08 off the axis with a limit of 0.05 gives
    // 0.03, which leaves the centre 0.05 away once the entry point is put on the tip.
    const Vec3 correction = offAxis - ClampLength(offAxis, object.MaxDistanceFromBlade());

    const float needed = depth + m_gapBetweenSkeweredSliceable;
    const float left = GetSpaceLeftOnBlade();
    // If 0.2 is needed and the tip space is 0.1, then 0.15 left gives a partial skewering, while
    // 0.05 left has the oldest object cut off to make room.
    const bool isPartial = left < needed && left > m_tipSkeweringSpace;
    if (left < needed && !isPartial && !m_skeweredSliceableObjects.empty()) {
        CutSkewered(m_skeweredSliceableObjects.back().m_sliceableObject, kZero);
    }
    // Any cut, and the skewering itself, may end the game and take the object away.
    if (!object.IsActiveAndEnabled()) return;
    object.Owner().SetParent(m_tipDefaultTransform);
    object.Skewer(*this);
    Vibrate(object.SkewerVibration());
    if (!object.IsActiveAndEnabled()) return;

    const float space = isPartial ? m_tipSkeweringSpace : needed;
    object.Owner().SetPosition(centre + (m_tipDefaultTransform->Position() - entry) + correction -
                               Owner().Up() * space);
    // Done before the newcomer joins the list, or it would be pushed by itself.
    PushSkeweredDown(isPartial ? space : space / 2, space);
    if (!object.IsActiveAndEnabled()) return;

    object.OnSliced.Subscribe(this, &Blade::OnSkeweredSliceableSliced);
    object.OnRecycled.Subscribe(this, &Blade::OnSkeweredSliceableRecycled);
    m_skeweredSliceableObjects.insert(m_skeweredSliceableObjects.begin(), {object, needed, needed / 2});
}

void Blade::PushSkeweredDown(float position, float space) {
    // Walks a copy and looks each entry up again, because CutSkewered erases from the list and
    // would spoil a direct walk.
    for (const SkeweredSliceableObject& before : std::vector(m_skeweredSliceableObjects)) {
        SkeweredSliceableObject* skewered = FindSkewered(before.m_sliceableObject);
        if (!skewered) continue;
        if (!UpdateSkeweredSliceableIfNeeded(position, space, *skewered)) return;
        position = skewered->m_positionOnBlade;
        space = skewered->m_spaceTaken;
        if (position + space / 2 > m_skeweringSpace) CutSkewered(before.m_sliceableObject, kZero);
    }
}

bool Blade::UpdateSkeweredSliceableIfNeeded(float positionOnBlade, float spaceOccupiedByNewFruit,
                                            SkeweredSliceableObject& skewered) {
    // A newcomer centred at 0.1 and 0.2 long reaches 0.2. An entry of the same length centred at
    // 0.15 starts at 0.05, so the overlap is 0.15, and with a gap of 0.01 it moves to 0.31.
    const float overlap =
        positionOnBlade + spaceOccupiedByNewFruit / 2 - (skewered.m_positionOnBlade - skewered.m_spaceTaken / 2);
    if (overlap <= 0) return false;
    skewered.m_positionOnBlade += overlap + m_gapBetweenSkeweredSliceable;
    Object& object = skewered.m_sliceableObject->Owner();
    object.SetLocalPosition({object.LocalPosition().x, -skewered.m_positionOnBlade, object.LocalPosition().z});
    return true;
}

void Blade::SliceSkeweredFruitIfPossible() {
    const bool isSwiping = m_sliceState == SliceState::Begin || m_sliceState == SliceState::Slicing;
    if (!isSwiping || m_sliceSpeed < m_slicingSkeweredFruitThreshold) return;
    // Ends because CutSkewered erases the entry before anything else, even if its object is gone.
    while (!m_skeweredSliceableObjects.empty()) {
        CutSkewered(m_skeweredSliceableObjects.back().m_sliceableObject, Owner().Forward() * m_sliceSpeed);
    }
}

// Takes the reference by value, since callers pass one held by the entry that is about to be
// erased.
void Blade::CutSkewered(Ref<SliceableObjectBase> object, Vec3 velocity) {
    RemoveSliceableObjectFromSkeweredList(object);
    if (!object || (object->Fruit && object->Fruit->IsGone())) return;

    SliceInfo cut = DescribeCut(*object, Owner().Right(), velocity);
    cut.m_slicedPosition = object->Owner().Position();
    const bool joinsCombo = object->Fruit && object->Fruit->Config()->m_canBeCombo;
    object->Slice(cut);
    if (joinsCombo) m_fruitCombo.push_back(std::move(cut));
    m_timeSinceLastFruitSliced = 0;
}

Blade::SkeweredSliceableObject* Blade::FindSkewered(const Ref<SliceableObjectBase>& object) {
    const auto found =
        std::ranges::find(m_skeweredSliceableObjects, object, &SkeweredSliceableObject::m_sliceableObject);
    return found == m_skeweredSliceableObjects.end() ? nullptr : &*found;
}

// CutSkewered unsubscribes before slicing, so this hears of slices made elsewhere, such as by
// another blade.
void Blade::OnSkeweredSliceableSliced(const SliceInfo& sliceInfo) {
    RemoveSliceableObjectFromSkeweredList(sliceInfo.m_sliceableObject);
}

void Blade::OnSkeweredSliceableRecycled(SliceableObjectBase& object) { RemoveSliceableObjectFromSkeweredList(object); }

// The reference must not lie inside the list, because erase_if shifts entries while still
// comparing with it.
void Blade::RemoveSliceableObjectFromSkeweredList(const Ref<SliceableObjectBase>& object) {
    if (object) {
        object->OnSliced.Unsubscribe(this, &Blade::OnSkeweredSliceableSliced);
        object->OnRecycled.Unsubscribe(this, &Blade::OnSkeweredSliceableRecycled);
    }
    std::erase_if(m_skeweredSliceableObjects,
                  [&](const auto& skewered) { return skewered.m_sliceableObject == object; });
}

}  // namespace orvex
