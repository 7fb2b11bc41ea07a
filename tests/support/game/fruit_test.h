#pragma once

#include <string_view>
#include <vector>

#include "gameplay/fruit/fruit_manager.h"
#include "gameplay/weapons/blade/blade.h"
#include "support/game/rig_test.h"

namespace orvex {

/// A stroke of a held blade that turns about the hand, edge first.
struct Swing {
    Vec3 direction = kDown;  ///< In which the blade crosses its target.
    float speed = 12;        ///< Metres a second, at the target.
    float reach = 0.6F;      ///< From the hand to the target.
    float arc = 100;         ///< Degrees, half of them on either side of the target.
    Vec3 along = kForward;   ///< From the hand towards the target.
    float frameTime = SceneTest::kFrameTime;
};

/// A test with the rig and the fruit system. Fruit and blades are named as under "@fruit/" and "@templates/weapons/".
class FruitTest : public RigTest {
public:
    FruitTest();

    static FruitManager& Manager() { return *FruitManager::Instance; }
    static Ref<FruitConfig> ConfigOf(std::string_view kind);

    /// Launches it as a spawner does. Runs no frame.
    static Fruit& Throw(std::string_view kind, Vec3 position, Vec3 velocity,
                        Vec3 acceleration = kUp * FruitPhysics::DefaultGravity);
    /// The same, but it stays where it is.
    static Fruit& Hang(std::string_view kind, Vec3 position) { return Throw(kind, position, kZero, kZero); }
    /// Cuts it as a blade would, without one.
    static void Cut(Fruit& fruit, Vec3 velocity = {0, -10, 0}, Vec3 normal = kRight);

    /// Puts a new blade into that hand, with the grip squeezed.
    Blade& Arm(HandSide side = kRightHand, std::string_view blade = "blade_reed");
    /// Takes the hand to the start of the stroke, cutting nothing on the way.
    void WindUp(HandSide side, Vec3 target, const Swing& swing = {});
    /// Winds up and swings through the point.
    void SwingThrough(HandSide side, Vec3 target, const Swing& swing = {});
    /// Moves the hand a little to and fro, since a blade that is perfectly still never closes its combo.
    void Sway(HandSide side, float seconds);

    /// Every cut of a fruit so far.
    std::vector<FruitSlicedEvent> cuts;

protected:
    /// Runs no frame. `degrees` is 0 on the target.
    void PoseInSwing(HandSide side, Vec3 target, const Swing& swing, float degrees);
};

}  // namespace orvex
