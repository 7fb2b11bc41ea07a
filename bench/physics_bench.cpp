/*
 * Times the physics on one scenery of a floor and 600 boxes: with 200 balls kept moving, with the
 * same balls left to rest, and with a sphere cast alone. Each benchmark creates its Runtime before
 * it places objects, and does its settling before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 72;
constexpr int kBodies = 200;
constexpr int kProps = 600;

Object& Place(Vec3 position) {
    Object& object = Object::Create("Thing");
    object.SetPosition(position);
    return object;
}

// Rows of 25 along x: index 30 with spacing 3 gives x = 15 and z = 3.
Vec3 GridPoint(int index, float spacing, float height) { return {index % 25 * spacing, height, index / 25 * spacing}; }

/// A floor with props on it, every third of them a trigger.
void BuildScenery() {
    // One metre thick and centred at -0.5, so its top lies at height 0.
    Place({0, -0.5f, 0}).AddComponent<BoxCollider>().SetSize({200, 1, 200});
    for (int i = 0; i < kProps; ++i) Place(GridPoint(i, 3, 0.5f)).AddComponent<BoxCollider>().SetTrigger(i % 3 == 0);
}

std::vector<Rigidbody*> BuildBalls() {
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < kBodies; ++i) {
        // Half a spacing off in x and z, so that each ball starts between the props, and at its
        // own radius above the floor, just touching it.
        Object& ball = Place(GridPoint(i, 3, 0.1f) + Vec3(1.5f, 0, 1.5f));
        ball.AddComponent<SphereCollider>().SetRadius(0.1f);
        balls.push_back(&ball.AddComponent<Rigidbody>());
        balls.back()->SetCollisionDetectionMode(CollisionDetection::Continuous);
    }
    return balls;
}

/// Every body is thrown or rolled anew each second, so that none sleeps. Each frame runs one physics step.
void PhysicsStepWith200MovingBodies(benchmark::State& state) {
    Runtime runtime({});
    BuildScenery();
    const std::vector<Rigidbody*> balls = BuildBalls();
    int step = 0;
    for (auto _ : state) {
        // The direction flips every 72 steps, so the balls go back and forth instead of leaving
        // the props. Odd ones are also thrown upward at 4, while even ones roll.
        const float way = step / 72 % 2 ? -1 : 1;
        if (step++ % 72 == 0) {
            for (int i = 0; i < kBodies; ++i) balls[i]->SetVelocity({2 * way, i % 2 * 4, 0});
        }
        runtime.Step(kStep);
    }
}
BENCHMARK(PhysicsStepWith200MovingBodies)->Unit(benchmark::kMicrosecond);

void PhysicsStepAtRest(benchmark::State& state) {
    Runtime runtime({});
    BuildScenery();
    BuildBalls();
    // One second to settle, untimed.
    for (int i = 0; i < 72; ++i) runtime.Step(kStep);
    for (auto _ : state) runtime.Step(kStep);
}
BENCHMARK(PhysicsStepAtRest)->Unit(benchmark::kMicrosecond);

void SphereCastThroughScenery(benchmark::State& state) {
    const Runtime runtime({});
    BuildScenery();
    Physics::Step(kStep);
    std::array<RaycastHit, 100> hits;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::SphereCastAll({{10, 1.2f, 10}, {1, 0, 1}}, 0.5f, hits, 10));
}
BENCHMARK(SphereCastThroughScenery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
