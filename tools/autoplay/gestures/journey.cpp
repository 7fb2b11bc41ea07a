#include "autoplay/gestures/journey.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/system/files.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "world/startup/intro.h"
#include "world/startup/scene_loader.h"

namespace orvex::autoplay {
namespace {

constexpr float kCloseEnough = 0.6f;  ///< Metres.
constexpr int kMaxHops = 30;

float FlatDistance(Vec3 a, Vec3 b) { return Length(ProjectOnPlane(a - b, kUp)); }

/// Walks towards the target with the stick, for a player who has chosen to walk rather than teleport.
void Stroll(GameRun& run, Vec3 target, HandSide side) {
    LookAt(run, Vec3(target.x, HeadPose(run).position.y, target.z));
    const Vec3 hand = RestPose(run, side).position;
    SetHandPose(run, side, {hand, LookRotation(ProjectOnPlane(target - hand, kUp))});
    Controller(run, side).stick = {0, 1};
    run.TryWaitUntil([&] { return FlatDistance(HeadPose(run).position, target) < kCloseEnough / 2; }, 4);
    Controller(run, side).stick = {0, 0};
    run.Wait(0.3f);
    MoveHand(run, side, RestPose(run, side));
}

/// Tries the arc at every pitch, and takes the landing that is nearest to the target. The settings may have given
/// the teleport to the right stick, or chosen walking instead.
void Hop(GameRun& run, Vec3 target) {
    const auto& settings = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    const HandSide side = settings.FlipMovementHands() ? HandSide::Right : HandSide::Left;
    if (settings.LocomotionMode() == LocomotionMode::Continuous) return Stroll(run, target, side);
    LookAt(run, Vec3(target.x, HeadPose(run).position.y, target.z));
    const Vec3 hand = RestPose(run, side).position;
    const Quat heading = LookRotation(ProjectOnPlane(target - hand, kUp));
    const auto aim = [&](float pitch) {
        SetHandPose(run, side, {hand, heading * AngleAxis(pitch, kRight)});
        run.Step(4);
        return FlatDistance(Rig().LocomotionController()->LocomotionTeleport()->DestinationPosition(), target);
    };
    Controller(run, side).stick = {0, 1};
    run.Wait(0.2f);
    std::pair best(kInfinity, 0.0f);
    for (float pitch = 65; pitch > -45; pitch -= 4) best = std::min(best, std::pair(aim(pitch), pitch));
    aim(best.second);
    Controller(run, side).stick = {0, 0};
    run.Wait(0.8f);
    MoveHand(run, side, RestPose(run, side));
}

}  // namespace

void StartUp(GameRun& run) {
    run.Start();
    run.TryWaitUntil(
        [] { return SceneLoader::Instance->SceneConfig && SceneLoader::Instance->SceneConfig->LoadPercent > 0; }, 5);
    run.Screenshot("loading");
    run.WaitUntil(
        "the intro waits for a button",
        [] {
            const Ref<Intro> intro = FindComponent<Intro>();
            return intro && intro->IsWaitingForInput();
        },
        60);
    run.ReachedTitle();
    run.Screenshot("title");
    Tap(run, HandSide::Right, ControllerButton::Trigger);
    for (int picture = 0; !run.TryWaitUntil([] { return SceneLoader::Instance->FinishedIntro; }, 8); ++picture) {
        Require(picture < 6, "the intro comes to an end");
        run.Screenshot("intro");
    }
    run.Wait(0.5f);
}

void PrepareReturningPlayer(GameRun& run) {
    if (!FileExists(run.Options().dataFolder / "AreaUnlocks.json")) {
        run.PrepareSave("AreaUnlocks", R"({ "m_introSequenceSeen": true, "m_version": 1 })");
    }
    if (!FileExists(run.Options().dataFolder / "Unlocks.json")) {
        run.PrepareSave(
            "Unlocks",
            R"({ "m_version": 3, "m_unlockData": { "mode_blades": {}, "mode_archery": {}, "portal_chaos": {} } })");
    }
    if (!FileExists(run.Options().dataFolder / "Tutorial.json")) {
        run.PrepareSave("Tutorial",
                        R"({ "m_version": 1, "m_hasStarted": true, "m_hasCompleted": true, "m_branchID": 2 })");
    }
}

void StartAsReturningPlayer(GameRun& run) {
    PrepareReturningPlayer(run);
    StartUp(run);
}

void WalkTo(GameRun& run, Vec3 target) {
    float side = 1;
    for (int hop = 0; FlatDistance(HeadPose(run).position, target) > kCloseEnough; ++hop) {
        const Vec3 from = HeadPose(run).position;
        Require(hop < kMaxHops, fmt::format("the player can get from {} to {}", from, target));
        Hop(run, target);
        if (Rig().IsTeleporting()) return;
        // Something is in the way: round it to one side, or else to the other.
        const Vec3 to = HeadPose(run).position;
        if (FlatDistance(to, target) > std::max(kCloseEnough, FlatDistance(from, target) - 0.1f)) {
            side = -side * 1.3f;
            Hop(run, to + Normalized(Cross(kUp, target - to)) * side);
        }
    }
}

}  // namespace orvex::autoplay
