#include <chrono>

#include <benchmark/benchmark.h>

#include "app/desktop/desktop_headset.h"
#include "engine/content/scene_loading.h"
#include "engine/input/desktop_input.h"
#include "engine/input/headset.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/components/camera.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/rig/player.h"
#include "support/scene_test.h"

// The frames of a desktop player in the garden who aims a teleport, at open ground or at a wall that stops the arc, so
// that each frame also steps the landing back from the wall.

namespace orvex {
namespace {

class Aiming : public engine::SceneTest {
public:
    Aiming() {
        Headset::Get().Use<DesktopHeadset>();
        if (!LoadScene("garden")) throw std::runtime_error("no garden");
        StepSeconds(0.5F);
    }
    void TestBody() override {}

    void PointAt(Vec3 point) {
        DesktopInput& input = DesktopInput::Get();
        const Vec2 position(Camera::Main()->WorldToScreenPoint(point));
        input.Post({WindowEvent::Kind::MouseMoved, 0, position, position - input.MousePosition()});
        Step(10);
    }

    void Aim(bool held) {
        DesktopInput::Get().PostKey(Key::W, held);
        StepSeconds(0.5F);
    }
};

void TimeFrames(benchmark::State& state, Aiming& aiming) {
    const LocomotionTeleport& teleport = *Player::Instance->LocomotionController()->LocomotionTeleport();
    if (teleport.CurrentState != LocomotionTeleport::States::Aim) return state.SkipWithError("not aiming");
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        aiming.Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void AimTeleportAtOpenGround(benchmark::State& state) {
    Aiming aiming;
    aiming.PointAt({-0.5F, -0.12F, 5});
    aiming.Aim(true);
    TimeFrames(state, aiming);
}
BENCHMARK(AimTeleportAtOpenGround)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

void AimTeleportAtAWall(benchmark::State& state) {
    Aiming aiming;
    aiming.Spawn(R"({ "from": "@templates/hub/parts/wall", "position": [0, -0.12, 5] })");
    aiming.Step(2);
    aiming.PointAt({0, 1.3F, 4.75F});
    aiming.Aim(true);
    const Vec3 landing = Player::Instance->LocomotionController()->LocomotionTeleport()->DestinationPosition();
    if (landing.z > 5 - 1.1F) return state.SkipWithError("the landing was not stepped back");
    TimeFrames(state, aiming);
}
BENCHMARK(AimTeleportAtAWall)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

void TimePaths(benchmark::State& state, Vec3 from, Vec3 to) {
    NavMeshPath path;
    for ([[maybe_unused]] auto _ : state) {
        NavMesh::CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    if (path.status != NavMeshPathStatus::Complete) state.SkipWithError("no path");
    state.counters["corners"] = static_cast<double>(path.corners.size());
}

/// One path of the kind that the teleport asks for, from the feet to where it would land: a few metres off in the
/// garden, and from the hall's arrival round the rack to its players' board.
void NavMeshPathAcrossTheGarden(benchmark::State& state) {
    Aiming aiming;
    TimePaths(state, Player::Instance->m_feet->Position(), {-0.5F, -0.12F, 3.8F});
}
BENCHMARK(NavMeshPathAcrossTheGarden)->Unit(benchmark::kMicrosecond);

void NavMeshPathAcrossTheHall(benchmark::State& state) {
    Aiming aiming;
    for (const Ref<NavMeshSurface>& surface : FindComponents<NavMeshSurface>()) surface->SetEnabled(false);
    aiming.Spawn(R"({ "NavMeshSurface": { "m_layers": ["Environment"] },
        "children": [{ "from": "@templates/hub/social_hall", "position": [0, 0, -500] }] })");
    aiming.Step(2);
    TimePaths(state, {0, 0, -504}, {4.6F, 0, -499.9F});
}
BENCHMARK(NavMeshPathAcrossTheHall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvex
