#include "autoplay/gestures/journey.h"

#include "engine/scene/entity.h"
#include "engine/system/files.h"
#include "platform/session.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/teleport/teleport_input_handlers.h"
#include "player/rig/player.h"
#include "world/startup/intro.h"
#include "world/startup/scene_loader.h"

namespace orvex::autoplay {
namespace {

constexpr float kCloseEnough = 0.6f;  ///< Metres.
constexpr int kMaxHops = 30;
constexpr int kMaxStalls = 4;          ///< Hops in a row that bring the player no closer.
constexpr float kProgress = 0.1f;      ///< Metres closer, for a hop to count.
constexpr float kWidestDetour = 4.0f;  ///< Metres to one side, around what is in the way.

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

/// The hand whose stick moves the rig: the settings may have given it to the right one.
HandSide MovingHand(const LocomotionController& locomotion) {
    const Ref<TeleportInputHandlerThumbstick> sticks = locomotion.m_teleportInputHandlerThumbstick;
    return sticks && sticks->m_whichControllerToUse == StickChoice::Right ? HandSide::Right : HandSide::Left;
}

/// Tries the arc at every pitch, and takes the landing that is nearest to the target. What the rig does is asked of
/// the rig, not of the settings: a session blinks where the saved choice is walking.
void Hop(GameRun& run, Vec3 target) {
    const Ref<LocomotionController> locomotion = Rig().LocomotionController();
    Require(locomotion != nullptr, "the rig can move");
    const HandSide side = MovingHand(*locomotion);
    if (locomotion->CurrentLocomotionMode() == LocomotionMode::Continuous) return Stroll(run, target, side);
    LookAt(run, Vec3(target.x, HeadPose(run).position.y, target.z));
    const Vec3 hand = RestPose(run, side).position;
    const Quat heading = LookRotation(ProjectOnPlane(target - hand, kUp));
    const auto aim = [&](float pitch) {
        SetHandPose(run, side, {hand, heading * AngleAxis(pitch, kRight)});
        run.Step(4);
        return FlatDistance(locomotion->LocomotionTeleport()->DestinationPosition(), target);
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
    // A portal that a landing enters takes the player in the hop's own blink, and may have set it down elsewhere, or
    // on another rig, before the hop is over.
    bool taken = false;
    Entity listener;
    Player::OnTeleportStarted->Subscribe(&listener, [&taken] { taken = true; });
    Player::OnTeleportImmediate->Subscribe(&listener, [&taken] { taken = true; });
    const Player* const rig = Player::Instance.Get();
    const auto takenAway = [&taken, rig] {
        return taken || Player::Instance.Get() != rig || Rig().IsTeleporting() ||
               Platform::Session::IsConnectingOrDisconnecting();
    };

    const Vec3 start = HeadPose(run).position;
    float nearest = FlatDistance(start, target);
    float side = 1;
    for (int hop = 0, stalled = 0; FlatDistance(HeadPose(run).position, target) > kCloseEnough; ++hop) {
        const Vec3 from = HeadPose(run).position;
        Require(
            hop < kMaxHops && stalled < kMaxStalls,
            fmt::format("the player gets from {} to {}, where {} hops have left it at {}", start, target, hop, from));
        Hop(run, target);
        if (takenAway()) return;
        // Something is in the way: round it to one side, or else to the other, a little farther each time.
        const Vec3 to = HeadPose(run).position;
        if (FlatDistance(to, target) > std::max(kCloseEnough, FlatDistance(from, target) - kProgress)) {
            side = -std::copysign(std::min(std::abs(side) * 1.3f, kWidestDetour), side);
            Hop(run, to + Normalized(Cross(kUp, target - to)) * side);
            if (takenAway()) return;
        }
        const float now = FlatDistance(HeadPose(run).position, target);
        stalled = now < nearest - kProgress ? 0 : stalled + 1;
        nearest = std::min(nearest, now);
    }
}

void GoTo(GameRun& run, Vec3 target) {
    WalkTo(run, target);
    StepTo(run, target);
}

}  // namespace orvex::autoplay
