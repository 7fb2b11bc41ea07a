#include "support/game/rig_test.h"

#include <fmt/format.h>

#include "engine/physics/collider.h"

namespace orvex {
namespace {

constexpr int kFramesToSettle = 5;

TrackedPose InTrackingSpace(Vec3 position, Quat rotation) {
    const Object& space = *Player::Instance->TrackingSpace();
    return {space.InverseTransformPoint(position), space.InverseTransformRotation(rotation)};
}

std::string ToJson(Vec3 v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }

}  // namespace

void RigTest::StartRig() {
    Spawn(R"({ "from": "@templates/audio/audio" })");
    StartPlatform();
    SpawnRig();
    Step(kFramesToSettle);
}

Player& RigTest::SpawnRig(Vec3 position) {
    return Spawn<Player>(fmt::format(R"({{ "from": "@templates/player/rig", "position": {} }})", ToJson(position)));
}

Object& RigTest::SpawnFloor(Vec3 top, float width) {
    return Spawn(fmt::format(R"({{ "name": "Floor", "layer": "Environment", "position": {},
                                   "BoxCollider": {{ "m_center": [0, -0.5, 0], "m_size": {} }} }})",
                             ToJson(top), ToJson({width, 1, width})));
}

void RigTest::StandOnWalkableFloor(Vec3 head) {
    SpawnFloor(kZero, 20);
    Spawn(R"({ "NavMeshSurface": { "m_layers": ["Environment"] } })");
    PlaceHead(head);
    PlaceHand(kLeftHand, head + Vec3(-0.2F, -0.5F, 0.3F));
    PlaceHand(kRightHand, head + Vec3(0.2F, -0.5F, 0.3F));
}

Grabbable& RigTest::SpawnGrabbable(Vec3 position, std::string_view fields) {
    return Spawn<Grabbable>(fmt::format(R"({{ "from": "@templates/grabbing/apple", "name": "Apple", "position": {},
                                              "Rigidbody": {{ "m_isKinematic": true }}, "Grabbable": {{ {} }} }})",
                                        ToJson(position), fields));
}

void RigTest::PlaceHead(Vec3 position, Quat rotation) {
    headset->Head() = InTrackingSpace(position, rotation);
    Step();
}

TrackedPose RigTest::DevicePose(HandSide side) const {
    const Object& space = *Rig().TrackingSpace();
    const TrackedPose& pose = Controller(side).pose;
    return {space.TransformPoint(pose.position), space.Rotation() * pose.rotation};
}

void RigTest::SetHandPose(HandSide side, Vec3 position, Quat rotation) {
    Controller(side).pose = InTrackingSpace(position, rotation);
}

void RigTest::PlaceHand(HandSide side, Vec3 position, Quat rotation) {
    SetHandPose(side, position, rotation);
    Step(kFramesToSettle);
}

void RigTest::AimHand(HandSide side, Vec3 target) {
    const Vec3 position = DevicePose(side).position;
    PlaceHand(side, position, LookRotation(target - position));
}

void RigTest::MoveHand(HandSide side, Vec3 to, float seconds) {
    const TrackedPose from = DevicePose(side);
    const int frames = std::max(RoundToInt(seconds / kFrameTime), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        SetHandPose(side, Lerp(from.position, to, static_cast<float>(frame) / frames), from.rotation);
        Step();
    }
}

void RigTest::Press(HandSide side, ControllerButton button) {
    headset->Press(DeviceSide(side), button);
    Step();
}

void RigTest::Release(HandSide side, ControllerButton button) {
    headset->Release(DeviceSide(side), button);
    Step();
}

void RigTest::Click(HandSide side, ControllerButton button) {
    Press(side, button);
    Release(side, button);
}

void RigTest::Grab(HandSide side, Grabbable& grabbable) {
    PlaceHand(side, grabbable.GetComponentInChildren<Collider>()->WorldBounds().center);
    Press(side);
    EXPECT_TRUE(StepUntil([&] { return HeldBy(side) == &grabbable; }, 1)) << grabbable.Name() << " was not grabbed";
}

}  // namespace orvex
