/*
 * Spawns bodies, gives them velocities, forces or moves, steps the scene and compares the motion
 * with values from mechanics. `Step` advances by frames of 1/72 s unless it is given another
 * length, and contacts are read from the `ContactLog` that some bodies carry. Tests that repeat a
 * scenario call `StartRuntime` before each run, so that nothing is left over from the one before;
 * references to earlier bodies must not be used after it.
 */
#include "physics_test.h"

namespace engine {
namespace {

using RigidbodyTest = PhysicsTest;

constexpr const char* kCube = R"({ "type": "BasicMesh", "m_shape": "Cube" })";

TEST_F(RigidbodyTest, AThrownBodyFollowsItsArcAlsoWithCollisionsOff) {
    SpawnFloor();
    Rigidbody& ball = SpawnBall({0, 1, 0});
    ball.SetDetectCollisions(false);
    ball.SetVelocity({2, 3, 0});
    Step(72);
    // Each step changes the velocity before the position, so the fall over n steps is g * dt² *
    // n(n + 1) / 2. With n = 72 and n * dt = 1 that is g * (1 + dt) / 2, about 4.97 m. The ball
    // ends near y = -0.97, below the top of the floor, as it can only with collisions off.
    const Vec3 drop = Physics::Gravity() * ((1 + kFrameTime) / 2);
    EXPECT_THAT(ball.Owner().Position(), IsNear(Vec3(2, 4, 0) + drop, 1e-3f));
}

TEST_F(RigidbodyTest, EachForceModeScalesByMassAndTimeAsItSays) {
    const std::pair<ForceMode, float> cases[] = {{ForceMode::Force, kFrameTime / 4},
                                                 {ForceMode::Acceleration, kFrameTime},
                                                 {ForceMode::Impulse, 0.25f},
                                                 {ForceMode::VelocityChange, 1}};
    Rigidbody& ball = SpawnBall(kZero);
    ball.SetMass(4);
    for (const auto& [mode, speed] : cases) {
        ball.SetVelocity(kZero);
        ball.AddForce(kRight, mode);
        // Two steps, though the expected speeds hold one step's worth: a force acts for a single
        // step and is then used up. For a push of 1 on a mass of 4, Force gives dt / 4 and Impulse
        // 1 / 4.
        Step(2);
        EXPECT_FLOAT_EQ(ball.Velocity().x, speed);
    }
    EXPECT_THROW(ball.AddForce({NAN, 0, 0}), std::invalid_argument);
}

TEST_F(RigidbodyTest, AnOffCentrePushSpinsUpToTheMaximum) {
    Rigidbody& ball = SpawnBall(kZero);
    ball.SetMaxAngularVelocity(3);
    // The torque impulse is 0.1 * 1, and a sphere of mass 1 and radius 0.1 has the inertia 0.4 *
    // 0.01 = 0.004, so the spin is 0.1 / 0.004 = 25. The maximum takes hold only in the steps: 36
    // of them at 3 rad/s make 1.5 rad.
    ball.AddForceAtPosition(kRight, {0, 0, 0.1f}, ForceMode::Impulse);
    EXPECT_THAT(ball.AngularVelocity(), IsNear(kUp * 25.f, 1e-2f));
    Step(36);
    EXPECT_NEAR(ball.Owner().Euler().y, Degrees(1.5f), 2);
}

TEST_F(RigidbodyTest, AnExplosionFadesWithDistanceAndLifts) {
    Rigidbody& near = SpawnBall({1.1f, 0, 0});
    Rigidbody& far = SpawnBall({5, 0, 0});
    // Distance counts from the nearest point of the ball: 1.1 - 0.1 = 1, a quarter of the radius,
    // which leaves 8 * 0.75 = 6. The lift lowers the origin of the push by 1.1, so it points along
    // (1, 1, 0). The far ball begins at 4.9, beyond the radius.
    for (Rigidbody* ball : {&near, &far}) ball->AddExplosionForce(8, kZero, 4, 1.1f, ForceMode::Impulse);
    EXPECT_THAT(near.Velocity(), IsNear(Normalized(Vec3(1, 1, 0)) * 6.f, 1e-3f));
    EXPECT_EQ(far.Velocity(), kZero);
}

TEST_F(RigidbodyTest, AFrozenBodyHangsUntilItIsFreed) {
    Rigidbody& ball = SpawnBall(kUp);
    ball.SetVelocity(kOne);
    ball.SetConstraints(RigidbodyConstraints::FreezeAll);
    StepSeconds(1);
    EXPECT_EQ(ball.Position(), kUp);
    ball.SetConstraints(RigidbodyConstraints::None);
    Step();
    // Had the upward speed of 1 outlived the freeze, the ball would rise in this step, since
    // gravity takes off only about 0.14.
    EXPECT_LT(ball.Position().y, 1);
}

TEST_F(RigidbodyTest, AKinematicMoveGivesVelocitiesForOneStepAndPushes) {
    Rigidbody& hand = SpawnBall(kZero);
    Rigidbody& ball = SpawnBall({0.21f, 0, 0});
    hand.SetKinematic(true);
    // The balls start 0.01 m apart and the hand moves about 0.028 m, so it meets the other ball
    // within this step. It turns about the line between the centres, which adds no sideways push.
    hand.MovePosition(kRight * 2.f * kFrameTime);
    hand.MoveRotation(AngleAxis(Degrees(20 * kFrameTime), kRight));
    Step();
    EXPECT_THAT(hand.Velocity(), IsNear(kRight * 2.f, 1e-3f));
    EXPECT_THAT(hand.AngularVelocity(), IsNear(kRight * 20.f, 1e-2f));
    EXPECT_NEAR(ball.Velocity().x, 2, 0.1f);
    // No new move was asked for, so the hand stands still again.
    Step();
    EXPECT_EQ(hand.Velocity(), kZero);
}

TEST_F(RigidbodyTest, EveryShapeComesToRestOnABoxAndOnAMesh) {
    const std::string grounds[] = {R"("BoxCollider": {})", fmt::format(R"("MeshCollider": {{ "m_mesh": {} }})", kCube)};
    const std::string shapes[] = {R"("SphereCollider": {})", R"("CapsuleCollider": { "m_direction": "X" })", grounds[0],
                                  grounds[1]};
    for (const std::string& ground : grounds) {
        for (const std::string& shape : shapes) {
            SCOPED_TRACE(shape + " on " + ground);
            StartRuntime();
            // The ground's top is at 0, and its negative x scale mirrors it.
            Spawn(R"({ "position": [0, -0.5, 0], "scale": [-20, 1, 20], )" + ground + "}");
            Rigidbody& body =
                Spawn<Rigidbody>(R"({ "position": [1, 0.4, 3], "scale": 0.2, "Rigidbody": {}, )" + shape + "}");
            EXPECT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 4));
            // At scale 0.2 each shape is 0.1 from centre to ground; the capsule lies on its side.
            EXPECT_NEAR(body.Owner().Position().y, 0.1f, 0.01f);
        }
    }
}

TEST_F(RigidbodyTest, AStackSleepsAndFallsWhenItsFloorGoes) {
    Object& floor = SpawnFloor();
    std::vector<Rigidbody*> stack;
    for (const float height : {0.1f, 0.3f, 0.5f}) {
        stack.push_back(&Spawn<Rigidbody>(R"({ "Rigidbody": {}, "BoxCollider": { "m_size": 0.2 } })"));
        stack.back()->SetPosition(kUp * height);
    }
    ASSERT_TRUE(StepUntil([&] { return std::ranges::all_of(stack, &Rigidbody::IsSleeping); }, 3));
    EXPECT_THAT(stack.back()->Position(), IsNear(kUp * 0.5f, 0.01f));
    // The boxes are asleep, so losing their support has to wake them, or they would hang in the
    // air. In half a second they fall about 1.2 m.
    floor.SetActive(false);
    StepSeconds(0.5f);
    EXPECT_LT(stack.back()->Position().y, -0.5f);
}

TEST_F(RigidbodyTest, AMaterialSetsTheBounce) {
    SpawnFloor();
    // "Maximum" takes the larger bounciness of the two surfaces, so the floor's own cannot lower
    // 0.5. Without gravity the rebound keeps its speed of 4 * 0.5 = 2.
    Rigidbody& ball = Spawn<Rigidbody>(R"({ "position": [0, 0.7, 0], "Rigidbody": { "m_useGravity": false },
        "SphereCollider": { "m_material": { "type": "PhysicsMaterial", "m_bounciness": 0.5, "m_bounceCombine": "Maximum" } } })");
    ball.SetVelocity({0, -4, 0});
    StepSeconds(0.3f);
    EXPECT_NEAR(ball.Velocity().y, 2, 0.05f);
}

TEST_F(RigidbodyTest, ABoltDoesNotPassThroughAThinWall) {
    const std::string walls[] = {R"("BoxCollider": { "m_size": [1, 1, 0.02] })",
                                 R"("MeshCollider": { "m_mesh": { "type": "BasicMesh" } })"};
    for (const std::string& wall : walls) {
        // The bolt covers about 0.97 m a frame, far more than the thickness of the wall. The three
        // distances make it arrive at different points within a step.
        for (const float distance : {3.f, 3.3f, 3.7f}) {
            StartRuntime();
            Spawn(R"({ "scale": [30, 30, 1], )" + wall + "}").SetPosition(kForward * distance);
            Rigidbody& bolt = Spawn<Rigidbody>(R"({ "Rigidbody": { "m_collisionDetection": "Continuous" },
                "CapsuleCollider": { "m_radius": 0.01, "m_height": 0.3, "m_direction": "Z" }, "ContactLog": {} })");
            bolt.SetVelocity({5, 0, 70});
            StepSeconds(0.5f);
            EXPECT_LT(bolt.Position().z, distance) << wall;
            EXPECT_TRUE(bolt.GetComponent<ContactLog>()->lastImpact.collider) << wall;
        }
    }
}

TEST_F(RigidbodyTest, SweepingDoesNotHoldBackABodyThatSlidesOnTheFloor) {
    SpawnFloor();
    // The ball touches the floor from the start, a contact that its sweep must not take for an
    // obstacle. Unhindered it would go 20 * 0.25 = 5 m.
    Rigidbody& ball = SpawnBall({0, 0.1f, 0});
    ball.SetCollisionDetectionMode(CollisionDetection::Continuous);
    ball.SetVelocity({20, 0, 0});
    StepSeconds(0.25f);
    EXPECT_GT(ball.Position().x, 4.5f);
}

TEST_F(RigidbodyTest, ABodyUnderAnotherFallsOnItsOwn) {
    Rigidbody& child = SpawnBall(kRight);
    Rigidbody& parent = SpawnBall(kZero);
    child.Owner().SetParent(&parent.Owner());
    Step(20);
    // If the parent's fall were added to the child's own, the child would drop twice as far.
    EXPECT_THAT(child.Owner().Position(), IsNear(parent.Owner().Position() + kRight, 1e-4f));
}

TEST_F(RigidbodyTest, WithoutAutomaticSteppingOnlyStepMovesIt) {
    Rigidbody& ball = SpawnBall(kZero);
    Physics::SetAutoSimulation(false);
    // This advances frames, while `Physics::Step` below advances the simulation itself.
    Step(5);
    EXPECT_EQ(ball.Owner().Position(), kZero);
    Physics::Step(0.1f);
    EXPECT_NEAR(ball.Velocity().y, -0.981f, 1e-4f);
}

TEST_F(RigidbodyTest, InterpolationEvensOutFramesThatAreNotSteps) {
    Rigidbody& ball = SpawnBall(kZero);
    ball.SetInterpolate(true);
    ball.SetVelocity(kRight);
    Step();
    EXPECT_FLOAT_EQ(ball.Owner().Position().x, kFrameTime) << "no lag while frames are steps";
    // Frames of 0.01 s are shorter than a step, so some contain none. Uninterpolated, the ball
    // would move 0 or about 0.014 m in a frame.
    Step(10, 0.01f);
    for (int i = 0; i < 10; ++i) {
        const float before = ball.Owner().Position().x;
        Step(1, 0.01f);
        EXPECT_NEAR(ball.Owner().Position().x - before, 0.01f, 1e-3f);
    }
}

TEST_F(RigidbodyTest, APileRepeatsExactly) {
    const auto run = [&] {
        StartRuntime();
        SpawnFloor();
        std::vector<Rigidbody*> balls;
        // The small sideways offsets make the column topple into a pile with many contacts.
        for (int i = 0; i < 30; ++i) balls.push_back(&SpawnBall({i % 3 * 0.03f, 0.1f + i * 0.21f, i % 5 * 0.02f}));
        StepSeconds(2);
        std::vector<Vec3> positions;
        for (const Rigidbody* ball : balls) positions.push_back(ball->Position());
        return positions;
    };
    const std::vector<Vec3> first = run();
    // Compared without a tolerance: the second run must give the same floats.
    EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace engine
