#include "support/game/fruit_test.h"

#include <fmt/format.h>

namespace orvex {

FruitTest::FruitTest() {
    Spawn(R"({ "from": "@templates/systems/fruit" })");
    Fruit::OnFruitSliced->Subscribe(
        &listener, [this](Fruit&, FruitHalf*, FruitHalf*, const FruitSlicedEvent& cut) { cuts.push_back(cut); });
    Step();
}

Ref<FruitConfig> FruitTest::ConfigOf(std::string_view kind) {
    return Content::Load<FruitConfig>(fmt::format("fruit/{}", kind));
}

Fruit& FruitTest::Throw(std::string_view kind, Vec3 position, Vec3 velocity, Vec3 acceleration) {
    Fruit& fruit = *Manager().SpawnFruit(ConfigOf(kind), Fruit::SliceDirection::None, position);
    fruit.SetPhysicsMode(Fruit::PhysicsMode::CustomPhysicsActive, false, 0);
    fruit.FruitPhysics()->Velocity = velocity;
    fruit.FruitPhysics()->Acceleration = acceleration;
    fruit.Launch();
    return fruit;
}

void FruitTest::Cut(Fruit& fruit, Vec3 velocity, Vec3 normal) {
    SliceInfo cut;
    cut.m_sliceableObject = fruit.SliceableObject();
    cut.m_sliceImpactPoint = cut.m_slicedPosition = fruit.Owner().Position();
    cut.m_slicePlane = Plane::FromNormalAndPoint(normal, cut.m_sliceImpactPoint);
    cut.m_velocity = velocity;
    cut.m_slicerType = "blade_reed";
    cut.m_slicerId = "BLADE0";
    cut.m_waveId = fruit.WaveId;
    cut.m_meleeWeaponSlice = true;
    fruit.SliceableObject()->Slice(cut);
}

Blade& FruitTest::Arm(HandSide side, std::string_view blade) {
    Press(side);
    Blade& made = Spawn<Blade>(fmt::format(R"({{ "from": "@templates/weapons/{}" }})", blade));
    HandOn(side).ForceGrab(*made.GetComponent<Grabbable>());
    Step();
    return made;
}

void FruitTest::PoseInSwing(HandSide side, Vec3 target, const Swing& swing, float degrees) {
    const Quat onTarget = LookRotation(ProjectOnPlane(swing.direction, swing.along), swing.along);
    SetHandPose(side, target - Normalized(swing.along) * swing.reach, onTarget * AngleAxis(degrees, kRight));
}

void FruitTest::WindUp(HandSide side, Vec3 target, const Swing& swing) {
    const Ref<Blade> blade = HeldBy(side) ? HeldBy(side)->GetComponent<Blade>() : nullptr;
    if (blade) blade->SetEnabled(false);
    PoseInSwing(side, target, swing, -swing.arc / 2);
    Step(8, swing.frameTime);
    if (blade) blade->SetEnabled(true);
}

void FruitTest::SwingThrough(HandSide side, Vec3 target, const Swing& swing) {
    WindUp(side, target, swing);
    const float step = Degrees(swing.speed / swing.reach) * swing.frameTime;
    for (int frame = 1; frame <= CeilToInt(swing.arc / step); ++frame) {
        PoseInSwing(side, target, swing, frame * step - swing.arc / 2);
        Step(1, swing.frameTime);
    }
}

void FruitTest::Sway(HandSide side, float seconds) {
    for (int frame = 0; frame < CeilToInt(seconds / kFrameTime); ++frame) {
        Controller(side).pose.position.x += frame % 8 < 4 ? 0.0005F : -0.0005F;
        Step();
    }
}

}  // namespace orvex
