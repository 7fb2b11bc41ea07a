/*
 * Sends a scripted player through the hub and judges doors, portals and challenges by what the
 * scene and the missions report afterwards. Small helpers look objects up by name, place the
 * player in an object's own frame and touch points with the right hand; the challenge functions
 * are built from these and end on a mission's state or a vanished object. Most positions are
 * relative to a named object, so they follow it when it moves but depend on its name and facing.
 * Stick walks are kept apart from WalkTo, because they test what stops a walker.
 */
#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/pad.h"
#include "autoplay/play.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "game/spawning/simple_spawner.h"
#include "game/waves/wave_manager_minigame.h"
#include "game/world/basin_spoon.h"
#include "game/world/cumulative_hit_interaction.h"
#include "gameplay/surfaces/environment_hit.h"
#include "player/locomotion/teleport_location.h"
#include "progression/missions/mission.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

using enum AreaType;

constexpr HandSide kHand = HandSide::Right;
// Show treats both limits as inclusive: a view of exactly 150 draw calls and 300,000 triangles
// passes, and one more of either fails the play.
constexpr RenderStats kBudget{.drawCalls = 150, .triangles = 300'000};

// A missing name fails the play here, with the name in the message. FindPeach calls
// FindObjectNamed directly where it expects an object to be gone, since this function would fail
// on that.
Object& Named(std::string_view name) {
    Object* object = FindObjectNamed(name);
    Require(object != nullptr, fmt::format("{} is there", name));
    return *object;
}

// The name is the part after the hash: "gongs" loads progression/garden_missions#gongs. It asks
// again on each call, so it can serve as the condition of a wait or a loop.
bool IsDone(std::string_view mission) {
    return Content::Load<Mission>(fmt::format("progression/garden_missions#{}", mission))->IsComplete();
}

void Show(GameRun& run, std::string_view stage) {
    // Lets the game take up the caller's last move before the picture is taken and the costs are
    // read.
    run.Step(2);
    run.Screenshot(stage);
    // Without graphics there are no costs to read, so the budget goes unchecked and the play
    // carries on.
    if (!Graphics::Current()) return;
    const RenderStats cost = Graphics::Current()->Stats();
    fmt::print("{}: {} draw calls, {} triangles\n", stage, cost.drawCalls, cost.triangles);
    Require(cost.drawCalls <= kBudget.drawCalls && cost.triangles <= kBudget.triangles,
            "the view is within its budget");
}

void LookAround(GameRun& run, AreaType area) {
    const Quat arrival = TeleportLocation::FindTeleportLocation(area)->m_locationTransform->Rotation();
    // Each turn is measured from the arrival rotation and not from the last view, so errors do not
    // add up. Zero comes last, which leaves the player facing the way it arrived.
    for (const float turn : {90.0f, 180.0f, 270.0f, 0.0f}) {
        LookAt(run, HeadPose(run).position + arrival * AngleAxis(turn, kUp) * kForward);
        Show(run, EnumName(area));
    }
}

/// Stands at a point of the object's own frame, and looks along its +Z.
void StandAt(GameRun& run, const Object& place, Vec3 local) {
    WalkTo(run, place.TransformPoint(local));
    // The head's position is read after the walk. Aiming one metre ahead and 0.1 m down tilts the
    // view about 6 degrees below level.
    LookAt(run, HeadPose(run).position + place.Forward() - kUp * 0.1f);
    Show(run, place.Name());
}

// Moves the hand out, holds it for four steps so the contact can register, and brings it back to
// rest so that the next touch is a new contact. Whatever the hand holds goes along, which is how
// WaterSeedling dips the ladle.
void Touch(GameRun& run, Vec3 point, float seconds = 0.3f) {
    MoveHand(run, kHand, {point, Facing(run)}, seconds);
    run.Step(4);
    MoveHand(run, kHand, RestPose(run, kHand), seconds);
}

// `side` is an offset in world axes from the point to where the player stands. The look comes
// before the touch because Touch turns the hand by the player's facing.
void WalkUpAndTouch(GameRun& run, Vec3 point, Vec3 side) {
    WalkTo(run, point + side);
    LookAt(run, point);
    Touch(run, point);
}

/// Tries the orders one after another.
void SolveGongs(GameRun& run) {
    GoTo(run, BambooPathway);
    const Object& puzzle = Named("Gongs");
    StandAt(run, puzzle, {0, 0, -1.6f});
    // The names must start in ascending order: next_permutation then goes through all six orders
    // before it reports that none is left.
    std::array<std::string_view, 3> order{"Left", "Middle", "Right"};
    do {
        for (std::size_t struck = 0; struck < order.size(); ++struck) {
            const Object& gong = *puzzle.Find(order[struck]);
            WalkUpAndTouch(run, gong.TransformPoint({0, 1.1f, 0}), -gong.Forward());
            run.Wait(1);
            // No gong counted after a strike means that the puzzle has dropped this order, so its
            // remaining gongs are skipped. If Left, Middle, Right fails at Left, the next order
            // tried is Left, Right, Middle.
            if (puzzle.GetComponent<CumulativeHitInteraction>()->NumberActivated() == 0) break;
        }
    } while (!IsDone("gongs") && std::ranges::next_permutation(order).found);
    // The loop also ends when the orders run out, so this tells a solved puzzle from an exhausted
    // one.
    Require(IsDone("gongs"), "one order of the gongs is right");
    StandAt(run, puzzle, {0, 0, -1.6f});
}

void SpinDummy(GameRun& run) {
    const Object& dummy = Named("WoodenDummy");
    StandAt(run, dummy, {0, 0, -2.4f});
    WalkTo(run, dummy.TransformPoint({0, 0, -1.3f}));
    // Draws the hand back first, 0.45 m off the dummy's middle. The touch then drives it from z
    // -0.6 to 0.2, which is 0.8 m in 0.25 s or about 3.2 m/s, fast enough to be a blow and not a
    // push.
    MoveHand(run, kHand, {dummy.TransformPoint({0.45f, 1.38f, -0.6f}), Facing(run)});
    Touch(run, dummy.TransformPoint({0.45f, 1.38f, 0.2f}), 0.25f);
    run.WaitUntil("the dummy spins", [] { return IsDone("dummy"); }, 2);
}

void RollDrum(GameRun& run) {
    const Object& drum = Named("DrumRoll");
    WalkTo(run, drum.TransformPoint({0, 0, -1.5f}));
    LookAt(run, drum.TransformPoint({0.8f, 1.3f, 0}));
    // Each beat takes 0.15 s out and 0.15 s back, so 25 of them make at least 7.5 s of drumming.
    // The mission decides how many count.
    for (int beat = 0; beat < 25; ++beat) Touch(run, drum.TransformPoint({0, 1.05f, -0.4f}), 0.15f);
    Show(run, "drum");
    run.WaitUntil("the drum roll counts", [] { return IsDone("drum"); });
}

void WaterSeedling(GameRun& run) {
    GoTo(run, ZenGarden);
    const Object& place = Named("Watering");
    StandAt(run, place, {0, 0, -2.6f});
    WalkTo(run, place.TransformPoint({-1.5f, 0, -1.2f}));
    LookAt(run, Named("Ladle").Position());
    Take(run, kHand, *Named("Ladle").GetComponent<Grabbable>());
    // Touch places the hand, but the point is meant for the bowl, 0.32 m ahead of it. The hand's
    // target is therefore pulled back along the facing, so LookAt must come before each call.
    const auto holdBowlAt = [&](Vec3 point) { Touch(run, point - Facing(run) * kForward * 0.32f, 0.6f); };
    holdBowlAt(place.TransformPoint({-1.5f, 1.1f, 0}));
    // Checked before the walk to the seedling, so that a ladle that stayed empty is not reported
    // as a failed watering.
    Require(Named("Ladle").GetComponent<BasinSpoon>()->ContainWater, "the ladle comes up full");
    Show(run, "ladle");
    WalkTo(run, place.TransformPoint({1.5f, 0, -1.3f}));
    LookAt(run, Named("Seedling").Position());
    holdBowlAt(Named("Seedling").Position());
    Require(IsDone("water"), "the seedling is watered");
    // The same hand touches the next peach, so it has to be empty by then.
    LetGo(run, kHand);
}

void ShootAtTheRange(GameRun& run) {
    GoTo(run, ArcheryPath);
    const Object& skeet = Named("Skeet");
    WalkTo(run, skeet.TransformPoint({1.4f, 0, -3.6f}));
    TakeWeaponFromRack(run, HandSide::Left, ItemType::Bow);
    StandAt(run, Named("Targets"), kZero);
    Archer archer(run);
    for (const auto& target : Named("Targets").GetComponentsInChildren<EnvironmentHit>())
        archer.ShootAt(target->Owner().Position());
    Require(IsDone("targets"), "the five targets are hit in time");

    StandAt(run, skeet, kZero);
    archer.ShootAt(skeet.Find("Starter/Face")->Position());
    Require(skeet.GetComponent<WaveManagerMinigame>()->CurrentState() == WaveManager::State::Running,
            "the round starts");
    // Taken once the round is known to be running. The archer keeps shooting for six seconds, so
    // the picture shows a round in play; the limit of 10 leaves four seconds to spare.
    const float start = Time::Now();
    archer.FightUntil("the round is under way", [&] { return Time::Now() > start + 6; }, 10);
    Show(run, "skeet");
    archer.FightUntil("the round is won", [] { return IsDone("skeet"); }, 60);
    run.Wait(5);
    Show(run, "skeet-over");
    LetGo(run, HandSide::Left);
}

/// `detour`, from the peach, is a point to walk by first, where the way there would cross a portal's face.
void FindPeach(GameRun& run, AreaType area, std::string_view name, Vec3 side, std::optional<Vec3> detour = {}) {
    GoTo(run, area);
    if (detour) WalkTo(run, Named(name).Position() + *detour);
    WalkUpAndTouch(run, Named(name).Position(), side);
    // Comes before the check on the peach: if a portal had carried the player off, the peach could
    // be missing just because its area is gone.
    Require(FindObjectNamed("Hunt"), fmt::format("the player reaches {} without a portal taking it away", name));
    Require(!FindObjectNamed(name), fmt::format("the peach {} is found", name));
    Show(run, "peach");
}

/// Faces a point and walks at it with the stick. Tells whether the player got there within `seconds`.
bool TryStickWalkTo(GameRun& run, Vec3 target, float seconds) {
    // The target is raised to the height of the head, so the gaze is level and the stick's forward
    // points along the ground.
    LookAt(run, {target.x, HeadPose(run).position.y, target.z});
    const Vec3 ahead = Facing(run) * kForward;
    Controller(run, HandSide::Left).stick = {0, 1};
    // Arrival means crossing the plane through the target at right angles to the first heading. A
    // target 3 m ahead starts at 3 and counts as reached at 0, even if the player has drifted
    // sideways.
    const bool isThere = run.TryWaitUntil([&] { return Dot(target - HeadPose(run).position, ahead) <= 0; }, seconds);
    // Released on success and on timeout alike, or the player would walk on into the next step.
    Controller(run, HandSide::Left).stick = {0, 0};
    run.Step(2);
    return isThere;
}

void StickWalkTo(GameRun& run, Vec3 target) {
    Require(TryStickWalkTo(run, target, 15), fmt::format("the player can walk to {}", target));
}

/// Walks from `start` at something that must stop the player short of `barred`, and away again.
void RequireBarred(GameRun& run, std::string_view what, Vec3 start, Vec3 barred) {
    StickWalkTo(run, start);
    // Running out of time counts as being stopped, so an open way must be walkable within 4 s. The
    // starts used here lie 4 to 5 m from their barred points.
    Require(!TryStickWalkTo(run, barred, 4), fmt::format("{} stops a walker", what));
    Require(TryStickWalkTo(run, start, 4), fmt::format("the walker can leave {}", what));
}

}  // namespace

PLAY("hub-locks", "Walks with the stick at a locked gate and the pond, and through an open gate to a locked portal") {
    // A new archer on the way to a first game, who walks at the highest speed.
    run.PrepareSave("Tutorial", R"({ "m_version": 1, "m_hasStarted": true, "m_branchID": 1, "m_stepReached": 2 })");
    // Lists mode_archery alone, and the play relies on BladeGate and ChaosPortal being locked. An
    // entry added here could open one of them.
    run.PrepareSave("Unlocks", R"({ "m_version": 3, "m_unlockData": { "mode_archery": {} } })");
    run.PrepareSave("Settings", R"({ "m_version": 1, "m_locomotionMode": 2, "m_movementSpeed": 2.5 })");
    StartAsReturningPlayer(run);
    run.MeasureEveryFrame(true);
    const Object& garden = Named("Garden");
    const Object& gate = Named("BladeGate");
    for (const Vec3& start : {Vec3(2, 0, -4), Vec3(-1, 0, -4), Vec3(0, 0, -4)})
        RequireBarred(run, "the locked gate", gate.TransformPoint(start), gate.Position());
    LookAt(run, gate.Position() + kUp * 1.6f);
    Show(run, "locked-gate");

    StickWalkTo(run, garden.Position());
    StickWalkTo(run, garden.TransformPoint({0, 0, 9.5f}));
    RequireBarred(run, "the pond", garden.TransformPoint({2.5f, 0, 9.5f}), garden.TransformPoint({2.5f, 0, 14.5f}));
    // The pond stops a walker at x = 2.5 before z = 14.5, while along x = 0 the player has to get
    // through to z = 20 and back.
    for (const float z : {9.5f, 20.0f, 0.0f}) StickWalkTo(run, garden.TransformPoint({0, 0, z}));

    StickWalkTo(run, garden.TransformPoint({-19, 0, 0}));
    const Object& portal = Named("ChaosPortal");
    StickWalkTo(run, portal.TransformPoint({0, 0, -3.5f}));
    LookAt(run, portal.Position() + kUp * 1.5f);
    Show(run, "locked-portal");
    // Its face stops a walker within its doorway.
    StickWalkTo(run, portal.TransformPoint({0, 0, -0.9f}));
    // The wait must time out for the check to pass, so a teleport that begins at any moment of
    // that second fails the play.
    Require(!run.TryWaitUntil([] { return Rig().IsTeleporting(); }, 1), "a locked portal takes nobody");
}

PLAY("hub", "Visits every area by door, portal, map and quick play, and completes a challenge") {
    StartAsReturningPlayer(run);
    run.MeasureEveryFrame(true);
    for (const AreaType area : {Dojo, DojoEntrance, DojoInterior, DojoBladesEntrance, BladesAreaEntrance, BambooPathway,
                                DojoArcheryEntrance, ArcheryPath, ZenGarden, SocialHubExterior, SocialHubInterior}) {
        GoTo(run, area);
        LookAround(run, area);
    }
    for (const AreaType arena : {BambooGarden, Arcade, Zen, BladesArea, ArcheryArea, ArcheryInfinite,
                                 ArcheryInfinitePerfectForm, ArcheryInfiniteChaos}) {
        GoTo(run, arena);
        Show(run, EnumName(arena));
    }
    // Both areas were visited earlier in this play, so these are return visits, and the garden has
    // to offer a start fruit again.
    for (const AreaType area : {BambooGarden, Dojo}) {
        TravelByMap(run, area);
        ArriveIn(run, area);
        if (area == BambooGarden)
            Require(static_cast<bool>(Nearest<SimpleSpawner>("StartFruit").CurrentFruit()),
                    "a second visit finds a start fruit");
    }
    for (const AreaType area : {Arcade, Dojo}) {
        GoTo(run, QuickPlay);
        Show(run, "quick-play");
        PullRingFruit(run, area);
    }
    SolveGongs(run);
}

PLAY("hub-challenges",
     "Hears the guide, and masters the garden's challenges with a restart in the middle of the hunt") {
    StartAsReturningPlayer(run);
    run.MeasureEveryFrame(true);
    const Vec3 guide = Named("Figure").Position();
    WalkTo(run, guide - kForward * 2.0f);
    LookAt(run, guide + kUp * 1.4f);
    run.Wait(1);
    Require(Named("Figure").Find("Bubble")->IsActive(), "the guide speaks");
    Show(run, "guide");

    FindPeach(run, DojoEntrance, "BehindPine", -kRight * 0.5f + kForward * 0.7f);
    WaterSeedling(run);
    StandAt(run, Named("Offering"), {0, 0, -2.2f});
    FindPeach(run, ZenGarden, "OnRock", -kRight);
    ShootAtTheRange(run);
    FindPeach(run, ArcheryPath, "UnderMaple", kRight, Vec3(4.6f, 0, -0.6f));

    // Three peaches are found before this restart and three after it, so the hunt spans two runs
    // of the game.
    StartUp(run);
    Require(!FindObjectNamed("OnRock"), "a peach that was found stays found");
    FindPeach(run, SocialHubExterior, "BehindPavilion", -kForward);
    FindPeach(run, BladesAreaEntrance, "BehindPortal", -kRight + kForward * 0.5f);
    FindPeach(run, BambooPathway, "InBamboo", -kRight * 0.5f - kForward);
    Require(IsDone("peaches"), "the hunt is complete");
    SpinDummy(run);
    RollDrum(run);
}
