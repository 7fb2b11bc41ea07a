/*
 * Completes missions from what happens to objects in the scene. The two box triggers take no
 * argument: each call searches the box afresh for grabbable colliders and tests them with its own
 * predicate, so what lies there at that moment counts, not what set off the call. The dummy
 * instead compares its parts with their starting pose each frame.
 */
#include "game/world/mission_props.h"

#include "core/types/layers.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/world/basin_spoon.h"
#include "player/grabbing/grabbable.h"
#include "progression/missions/mission.h"
#include "progression/missions/mission_manager.h"
#include "progression/shop/purchasable.h"

namespace orvex {

namespace {

constexpr float kDummyTurn = 30;  ///< Degrees.

/// The box has the size of the object's collider, but neither its offset nor the object's scale.
template <class Predicate>
bool AnyGrabbableColliderIn(const Object& box, Predicate matches) {
    // Colliders beyond 64 in one box would go unseen.
    std::array<Ref<Collider>, 64> buffer;
    const Vec3 size = box.GetComponent<BoxCollider>()->Size();
    const auto found =
        Physics::OverlapBox(box.Position(), size / 2.0F, box.Rotation(), buffer, LayerMask::Of(Layers::Grabbable()));
    return std::ranges::any_of(found, [&](const Ref<Collider>& collider) { return matches(*collider); });
}

// Looks at the collider's own object, then at its rigid body, then up through the parents, so a
// collider on a part of an item still leads to the item. Null when none has it.
Ref<Grabbable> GrabbableOf(const Collider& collider) {
    if (const Ref<Grabbable> own = collider.GetComponent<Grabbable>()) return own;
    const Ref<Rigidbody> body = collider.AttachedRigidbody();
    const Ref<Grabbable> ofBody = body ? body->GetComponent<Grabbable>() : nullptr;
    return ofBody ? ofBody : collider.GetComponentInParent<Grabbable>();
}

}  // namespace

DESCRIBE_TYPE(GrabbableOffering) {
    FIELD(m_shopInventories);
    FIELD(m_mission);
    OPERATION(OnGrabbableEntered);
    OPERATION(CompleteOffering);
}

void GrabbableOffering::OnGrabbableEntered() {
    const auto isOffering = [this](const Collider& collider) {
        const Ref<Grabbable> grabbable = GrabbableOf(collider);
        return grabbable && IsValidGrabbable(*grabbable);
    };
    if (AnyGrabbableColliderIn(Owner(), isOffering)) CompleteOffering();
}

// Matches by name and not by identity with the template. Either the authored analytic name or the
// object's name will do; an item with no template, or one that cannot be grabbed, matches nothing.
bool GrabbableOffering::IsValidGrabbable(const Grabbable& grabbable) const {
    const auto isOffered = [&](const Ref<Purchasable>& item) {
        const Ref<Grabbable> sold = item->m_template ? item->m_template->GetComponent<Grabbable>() : nullptr;
        return sold && (sold->AuthoredAnalyticName() == grabbable.Name() || sold->Owner().Name() == grabbable.Name());
    };
    return std::ranges::any_of(m_shopInventories, [&](const Ref<ShopInventory>& inventory) {
        return std::ranges::any_of(inventory->m_inventory, isOffered);
    });
}

void GrabbableOffering::CompleteOffering() {
    if (m_mission) m_mission->Complete();
}

DESCRIBE_TYPE(WaterChallenge) {
    FIELD(m_mission);
    OPERATION(OnGrabbableEntered);
}

void WaterChallenge::OnGrabbableEntered() {
    // Unlike GrabbableOf, this wants the spoon and the grabbable on the collider's own object.
    const auto isFullSpoon = [](const Collider& collider) {
        const Ref<BasinSpoon> spoon = collider.GetComponent<BasinSpoon>();
        return spoon && spoon->ContainWater && collider.GetComponent<Grabbable>();
    };
    if (m_mission && AnyGrabbableColliderIn(Owner(), isFullSpoon)) m_mission->Complete();
}

DESCRIBE_TYPE(WoodenDummy) {
    FIELD(m_top).Required();
    FIELD(m_bottom).Required();
    FIELD(m_mission).Required();
}

void WoodenDummy::OnCreate() {
    // The pose at creation is the zero that turns are measured from.
    m_topAtRest = m_top->Rotation();
    m_bottomAtRest = m_bottom->Rotation();
}

void WoodenDummy::OnFrame() {
    const bool isTurned =
        Angle(m_top->Rotation(), m_topAtRest) > kDummyTurn || Angle(m_bottom->Rotation(), m_bottomAtRest) > kDummyTurn;
    // Without the last test, a part that stays turned would complete the mission again every
    // frame.
    if (isTurned && MissionManager::IsReady() && !m_mission->IsComplete()) m_mission->Complete();
}

}  // namespace orvex
