/*
 * Works out where a head's pad screen and the two hands should be. The hand functions work
 * backwards: they take the pose wanted for the screen and the present offset between the hand and
 * its follow object or fingertip, and return the hand pose that brings that part into place.
 */
#include "ui/pad/device/pad_reach.h"

#include <cmath>

#include "player/hands/i_hand.h"
#include "player/hands/ui_toucher.h"

namespace orvex {
namespace {

// For the right hand. Held low enough to leave the boards above the horizon in view, and tilted to face the eye.
constexpr Vec3 kScreenFromEye{0.18F, -0.12F, 0.4F};
constexpr Vec3 kPokingTurn{-62, -18, 0};  // Euler degrees.

float Sign(const IHand& hand) { return hand.Side() == HandSide::Left ? -1 : 1; }

Vec3 OffsetFromHand(const IHand& hand, const Object& part) {
    return hand.Transform().InverseTransformDirection(part.Position() - hand.Transform().Position());
}

}  // namespace

TrackedPose PadReadingPose(const IHand& holding, const TrackedPose& head) {
    // The screen lies 0.12 below and 0.4 ahead of the eye, which gives a tilt of about 16.7
    // degrees. The sideways offset is not turned towards.
    const float tilt = Degrees(std::atan2(-kScreenFromEye.y, kScreenFromEye.z));
    return {head.position + head.rotation * (kScreenFromEye * Vec3(Sign(holding), 1, 1)),
            head.rotation * FromEuler(tilt, 0, 0)};
}

TrackedPose HandPoseHoldingPad(const IHand& holding, const TrackedPose& screen) {
    const Object& follow = *holding.PadFollowTransform();
    // The last two factors are the hand's rotation as seen from the follow object. Keeping it
    // makes that object end up with the screen's rotation.
    const Quat rotation = screen.rotation * glm::conjugate(follow.Rotation()) * holding.Transform().Rotation();
    return {screen.position - rotation * OffsetFromHand(holding, follow), rotation};
}

TrackedPose HandPosePokingPad(const IHand& poking, const TrackedPose& screen, Vec3 tip) {
    // Only the sideways turn is mirrored: -18 degrees for the right hand becomes 18 for the left.
    const Quat rotation = screen.rotation * FromEuler(kPokingTurn * Vec3(1, Sign(poking), 1));
    const Vec3 offset = OffsetFromHand(poking, poking.UIToucher()->Owner());
    return {screen.position + screen.rotation * tip - rotation * offset, rotation};
}

}  // namespace orvex
