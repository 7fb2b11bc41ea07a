// A new player's first quarter of an hour, by either branch of the tutorial.
#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/pad.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "core/unlockables/unlockable.h"
#include "engine/content/content.h"
#include "engine/ui/controls/button.h"
#include "game/spawning/simple_spawner.h"
#include "gameplay/fruit/fruit.h"
#include "player/grabbing/object_stash.h"
#include "progression/missions/mission.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_step.h"
#include "ui/pad/missions/mission_list_entries.h"
#include "world/startup/scene_loader.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

// Searches below the tutorial's own object. The name must exist there, since the result is
// dereferenced at once.
Object& Prop(std::string_view name) { return *Tutorial::Instance->Owner().FindDescendant(name); }

// The name picks one entry of the grounds: "blades" loads "progression/grounds#blades".
bool IsOpen(std::string_view grounds) {
    return Content::Load<Unlockable>(fmt::format("progression/grounds#{}", grounds))->IsUnlocked();
}

// Looks from the head along the current step's forward direction, so it follows whichever step is
// active, and must be called again when the step or the player's facing has changed.
void FaceBoard(GameRun& run) {
    LookAt(run, HeadPose(run).position + Tutorial::Instance->CurrentStep()->Owner().Forward());
}

// Waits for the step and for any teleport to end, because a step can already be current while the
// rig is still on its way. The step's name also names the picture.
void Reach(GameRun& run, std::string_view step) {
    run.WaitUntil(
        fmt::format("the tutorial is at {}", step),
        [&] { return Tutorial::Instance->IsStep(step) && !Rig().IsTeleporting(); }, 6);
    run.Wait(0.6f);
    run.Screenshot(step);
}

// Starts up again and expects the same step, so progress has to come from what was saved. The
// offset is flattened because the head is well above the step's place: 0.3 m aside at a head
// height of 1.7 m still counts as 0.3.
void Restart(GameRun& run, std::string_view step) {
    StartUp(run);
    Reach(run, step);
    const Vec3 offset = HeadPose(run).position - Tutorial::Instance->CurrentStep()->Owner().Position();
    Require(Length(ProjectOnPlane(offset, kUp)) < 0.5f, "the player resumes at the step's place");
}

// The spawner must be holding a fruit when this is called; the position is that of this moment
// only.
Vec3 FruitAt(std::string_view spawner) {
    return Prop(spawner).GetComponent<SimpleSpawner>()->CurrentFruit()->Owner().Position();
}

void LearnToMove(GameRun& run) {
    Reach(run, "turn");
    // Each pass pushes the stick for 0.2 s and lets it rest for 0.3 s. The step is checked before
    // every push, so twelve pushes, about 6 s, are allowed before the play fails.
    for (int turns = 0; Tutorial::Instance->IsStep("turn"); ++turns) {
        Require(turns < 12, "turning round is enough");
        Controller(run, HandSide::Right).stick = {1, 0};
        run.Wait(0.2f);
        Controller(run, HandSide::Right).stick = {0, 0};
        run.Wait(0.3f);
    }
    Reach(run, "move");
    WalkTo(run, Prop("Spot").Position());
    Reach(run, "comfort");
    Click(run, Nearest<Button>("Continue").Owner());
}

void LearnToCut(GameRun& run) {
    Reach(run, "grab");
    TakeWeaponFromRack(run, HandSide::Right, ItemType::Blade);
    FaceBoard(run);
    Reach(run, "cut");
    run.Wait(1);
    // Each fruit's place is read just before its own stroke, not for all three beforehand.
    for (const std::string_view fruit : {"FirstFruit", "SecondFruit", "ThirdFruit"}) {
        Swordsman(run).SwingAt(HandSide::Right, FruitAt(fruit));
        run.Wait(0.5f);
    }
    // Empties the right hand, which later takes the chosen weapon from the rack.
    LetGo(run, HandSide::Right);
}

void LearnThePad(GameRun& run) {
    Reach(run, "open_pad");
    OpenPad(run);
    Reach(run, "missions");
    ShowPanel(run, PadPanelType::Mission);
    Reach(run, "claim");
    // Only the row of the "open_pad" mission is poked, so that the claim below is made with that
    // mission selected.
    for (const Ref<MissionButton>& row : FindComponents<MissionButton>()) {
        if (row->Mission()->m_id == "open_pad") Poke(run, row->Owner());
    }
    run.Screenshot("mission");
    Poke(run, "MissionView/Claim");
    Reach(run, "choose");
    ClosePad(run);
    run.Screenshot("choice");
}

// Takes the weapon, tries it for a moment, then makes the choice by dropping it from 0.3 m above
// the basket.
void Choose(GameRun& run, ItemType weapon) {
    TakeWeaponFromRack(run, HandSide::Right, weapon);
    FaceBoard(run);
    run.Wait(2);
    run.Screenshot("trying");
    MoveHand(run, HandSide::Right, {Prop("Basket").Position() + Vec3(0, 0.3f, -0.1f), Facing(run)});
    run.Wait(0.2f);
    LetGo(run, HandSide::Right);
    MoveHand(run, HandSide::Right, RestPose(run, HandSide::Right));
    // Each comparison also demands that the other grounds stay closed: after choosing the blade,
    // "blades" must be open and "archery" must not, so having both open fails.
    Require(IsOpen("blades") == (weapon == ItemType::Blade) && IsOpen("archery") == (weapon == ItemType::Bow),
            "only the chosen weapon's grounds are open");
}

// Unlike after the choice, both grounds must be open now, whichever weapon was chosen. The blade
// play calls this again after a restart, where it tests the saved state.
void RequireTutorialOver() {
    Require(Tutorial::State() == Tutorial::TutorialState::Inactive, "the tutorial is over");
    Require(IsOpen("blades") && IsOpen("archery"), "both grounds are open");
    Require(SceneLoader::Instance->m_playerIsInOpenWorld, "invites are accepted");
}

}  // namespace

PLAY("first-run-blade", "Goes from no saves through the tutorial, with a restart, to the results of a classic game") {
    StartUp(run);
    LearnToMove(run);
    LearnToCut(run);
    // The step must be reached before the restart, which then has to resume at it; LearnThePad
    // begins from the same step.
    Reach(run, "open_pad");
    Restart(run, "open_pad");
    LearnThePad(run);
    Choose(run, ItemType::Blade);
    Reach(run, "blade_walk");

    GoTo(run, AreaType::BambooGarden);
    run.Screenshot("arena");
    TakeWeaponFromRack(run, HandSide::Right, ItemType::Blade);
    CutStartFruit(run);
    // Five fruit are enough here; the tutorial is checked while the results are still to come.
    Swordsman(run).FightUntil("the first fruit are cut", [] { return Game().FruitSliced() >= 5; }, 60);
    RequireTutorialOver();
    WatchResults(run);

    StartUp(run);
    RequireTutorialOver();
}

PLAY("first-run-bow", "Goes from no saves through the tutorial, with a restart, to the results of an archery game") {
    StartUp(run);
    LearnToMove(run);
    LearnToCut(run);
    LearnThePad(run);
    Choose(run, ItemType::Bow);
    Reach(run, "archery_shoot");
    TakeWeaponFromRack(run, HandSide::Left, ItemType::Bow);
    // The bow is in the left hand, which leaves the right free for the string. This first shot
    // goes to the target's face, and the one after the restart to a fruit.
    Archer(run).ShootAt(Prop("Face").Position());
    Reach(run, "archery_hit");

    // The bow is let go before the restart and taken from the rack again after it, so the second
    // shot does not rely on a weapon carried over.
    LetGo(run, HandSide::Left);
    Restart(run, "archery_hit");
    TakeWeaponFromRack(run, HandSide::Left, ItemType::Bow);
    Archer(run).ShootAt(FruitAt("TargetFruit"));
    FaceBoard(run);
    Reach(run, "archery_walk");
    // Frees the left hand for the bow from the arena's own rack.
    LetGo(run, HandSide::Left);

    GoTo(run, AreaType::ArcheryInfinite);
    run.Screenshot("arena");
    TakeWeaponFromRack(run, HandSide::Left, ItemType::Bow);
    ShootStartFruit(run);
    Archer(run).FightUntil("the first fruit are hit", [] { return Game().FruitSliced() >= 3; }, 60);
    RequireTutorialOver();
    WatchResults(run, 180);
}
