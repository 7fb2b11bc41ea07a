/*
 * Holds what the weapon gestures share: finding what a hand holds, placing a hand beside the eye,
 * easing it into a pose, and aiming by the cursor. The lookups build on each other, from the rig's
 * hand to the object in it and then to one that is neither hidden nor for sale. For aiming,
 * `Update` has to run before `DirectionFrom`, which shoots at the target that it stored.
 */
#include "app/desktop/weapons/held_weapon.h"

#include "core/types/layers.h"
#include "engine/physics/physics.h"
#include "gameplay/weapons/bow/arrow.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "player/rig/player.h"
#include "progression/shop/shop_item_tag.h"

namespace orvex {
namespace {

constexpr float kBlendSeconds = 0.15F;
constexpr float kNearestAim = 1.2F;  // Metres.
constexpr float kFarthestAim = 25;
constexpr float kFruitMargin = 0.2F;  // Fruit this near the cursor's line is what the player means.
constexpr float kRefocusRate = 30;    // A second.

// The nearest wall or screen limits the search for fruit, so fruit behind it is not aimed at. With
// nothing in the way, the distance is 25 metres.
float DistanceUnderCursor(const Ray& sight) {
    const LayerMask surfaces = LayerMask::Of(Layers::Environment()) | LayerMask::Of(Layers::Ui());
    const auto surface = Physics::Raycast(sight, kFarthestAim, surfaces);
    const float reach = surface ? surface->distance : kFarthestAim;
    const auto fruit = Physics::SphereCast(sight, kFruitMargin, reach, LayerMask::Of(Layers::Fruit()));
    return std::max(fruit ? Distance(fruit->point, sight.origin) : reach, kNearestAim);
}

}  // namespace

Ref<IHand> RigHand(ControllerSide side) {
    if (!Player::Instance) return nullptr;
    return Player::Instance->HandOn(side == ControllerSide::Left ? HandSide::Left : HandSide::Right);
}

Ref<Object> InHand(ControllerSide side) {
    const Ref<IHand> hand = RigHand(side);
    if (!hand) return nullptr;
    if (const Ref<Grabbable> grabbable = hand->CurrentGrabbedObject()) return &grabbable->Owner();
    // A session's hands hold only networked things, which they do not give as grabbables.
    const Ref<NetworkHand> networked = hand->Transform().GetComponent<NetworkHand>();
    const Ref<NetworkGrabbable> grabbable = networked ? networked->CurrentGrabbable() : nullptr;
    return grabbable ? &grabbable->Owner() : nullptr;
}

Ref<Object> HeldObject(ControllerSide side) {
    const Ref<Object> held = InHand(side);
    return held && held->IsActive() ? held : nullptr;
}

bool CarriesGoodForSale(ControllerSide side) {
    const Ref<Object> held = HeldObject(side);
    return held && held->GetComponentInChildren<ShopItemTag>();
}

Ref<Object> WieldedObject(ControllerSide side) { return CarriesGoodForSale(side) ? nullptr : HeldObject(side); }

// Mirrors the place for the left hand: 0.14 to the right becomes 0.14 to the left.
Vec3 BesideEye(const DesktopFrame& frame, ControllerSide side, Quat view, Vec3 rightHanded) {
    if (side == ControllerSide::Left) rightHanded.x = -rightHanded.x;
    return frame.state.head.position + view * rightHanded;
}

Quat CursorView(const DesktopFrame& frame) {
    return LookRotation(frame.cursorDirection, frame.state.head.rotation * kUp);
}

void PoseBlend::Apply(TrackedPose& hand, const std::optional<TrackedPose>& wanted, float delta) {
    // The last wanted pose is kept, so that the hand has something to ease away from once the
    // gesture ends.
    if (wanted) m_pose = *wanted;
    m_weight = MoveTowards(m_weight, wanted ? 1 : 0, delta / kBlendSeconds);
    // At no weight the hand's plain pose passes through untouched.
    if (m_weight == 0) return;
    hand = {Lerp(hand.position, m_pose.position, m_weight), Slerp(hand.rotation, m_pose.rotation, m_weight)};
}

void CursorAim::Update(const DesktopFrame& frame) {
    // Needs a rig. The gestures call this only once they have found a weapon in one of its hands.
    const Object& space = *Player::Instance->TrackingSpace();
    const Vec3 eye = frame.state.head.position;
    const float nearness =
        1 / DistanceUnderCursor({space.TransformPoint(eye), space.TransformDirection(frame.cursorDirection)});
    // Zero means that there is no aim yet, so the first one is taken at once. Distances lie
    // between 1.2 and 25 metres, so a real nearness is never zero and the division below is sound.
    m_nearness = m_nearness == 0 ? nearness : Lerp(m_nearness, nearness, kRefocusRate * frame.delta);
    m_target = eye + frame.cursorDirection / m_nearness;
}

Vec3 CursorAim::DirectionFrom(Vec3 muzzle, const Arrow* arrow, float speed) const {
    const Vec3 way = m_target - muzzle;
    // An acceleration: gravity, less the lift that the arrow has at this speed.
    const Vec3 fall = Physics::Gravity() + (arrow ? kUp * arrow->LiftAt(Normalized(way) * speed) : Vec3(0));
    // Aims above the target by the drop during the flight. At 20 metres a second, 10 metres take
    // 0.5 seconds, and a fall of 10 metres a second squared makes that 1.25 metres.
    return Normalized(way - fall * Square(Length(way) / speed) / 2.0F);
}

}  // namespace orvex
