/*
 * Times the frame and late hooks of two held blades that swing among 50 fruit without cutting any.
 * A scripted headset keeps both grips pressed and moves the controllers, the runtime steps
 * everything else with the blades disabled, and the hooks are then called by hand under a manual
 * clock. A final check on the fruit and the hands turns a run in which the scene changed into an
 * error.
 */
#include <array>
#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/input/headset.h"
#include "engine/input/scripted_headset.h"
#include "engine/scene/runtime.h"
#include "gameplay/fruit/fruit_manager.h"
#include "gameplay/weapons/blade/blade.h"
#include "player/rig/player.h"
#include "support/temporary_folder.h"

namespace orvex {
namespace {

constexpr float kFrame = 1.0F / 90;
constexpr int kFruitCount = 50;

Object& Make(std::string_view path) { return Instantiate(*Content::Load<Object>(path)); }

Blade& Arm(HandSide side) {
    Object& blade = Make("templates/weapons/blade_reed");
    Player::Instance->HandOn(side)->ForceGrab(*blade.GetComponent<Grabbable>());
    return *blade.GetComponent<Blade>();
}

/// The frame and late hooks of two blades that swing between walls of fruit, missing them by a hand's breadth.
void ScanFruitWithTwoBlades(benchmark::State& state) {
    const TemporaryFolder data;
    Runtime runtime({.contentFolders = DefaultContentFolders(), .dataFolder = data.Path()});
    ScriptedHeadset& headset = Headset::Get().Use<ScriptedHeadset>();
    // The player rig is among these, and has to exist before Arm reaches for Player::Instance.
    for (const char* system : {"audio/audio", "systems/platform", "player/rig", "systems/fruit"})
        Make(fmt::format("templates/{}", system));
    for (const ControllerSide side : {ControllerSide::Left, ControllerSide::Right})
        headset.Press(side, ControllerButton::Grip);
    for (int frame = 0; frame < 10; ++frame) runtime.Step(kFrame);

    const std::array<Component*, 2> blades{&Arm(HandSide::Left), &Arm(HandSide::Right)};
    float phase = 0;
    const auto swing = [&] {
        phase += 0.2F;
        // The angle stays between 10 and 130 degrees. At 0.2 radians of phase a frame a full swing
        // takes about 31 frames, so the 30 warm-up frames cover nearly one.
        const Quat turn = AngleAxis(70 + 60 * std::sin(phase), kRight);
        headset.Controller(ControllerSide::Left).pose = {{-0.25F, 1.2F, 0.3F}, turn};
        headset.Controller(ControllerSide::Right).pose = {{0.25F, 1.2F, 0.3F}, turn};
        runtime.Step(kFrame);
    };
    for (int frame = 0; frame < 30; ++frame) swing();
    for (int i = 0; i < kFruitCount; ++i) {
        // Integer division lays out walls three wide and four high, twelve fruit to a wall: i = 49
        // gives x = 0, y = 0.9 and z = 1.5, in the fifth wall.
        const Vec3 place(i % 3 * 0.5F - 0.5F, 0.9F + i / 3 % 4 * 0.25F, 0.5F + i / 12 * 0.25F);
        FruitManager::Instance->SpawnFruit(Content::Load<FruitConfig>("fruit/apple"), Fruit::SliceDirection::None,
                                           place);
    }

    // The rest of the frame runs untimed, without the blades.
    for (Component* blade : blades) blade->SetEnabled(false);
    for ([[maybe_unused]] auto iteration : state) {
        swing();
        const auto start = std::chrono::steady_clock::now();
        for (Component* blade : blades) blade->OnFrame();
        for (Component* blade : blades) blade->OnLateFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (FruitManager::Instance->FruitAlive() != kFruitCount || !Player::Instance->IsHoldingSomething())
        state.SkipWithError("a fruit was cut, or the blades dropped");
}

BENCHMARK(ScanFruitWithTwoBlades)->UseManualTime()->Iterations(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvex
