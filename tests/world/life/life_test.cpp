/*
 * Exercises the components that give scenery some life: a guide who moves between spots, a leaping
 * frog, followers, random looks and clips, wind, paths, and switches that depend on the device.
 * Each test spawns its objects from JSON, lets time pass and compares positions, directions or
 * component state. The first group runs on the rig fixture, the rest on the plain scene fixture.
 * Many cases pair an ordinary setup with a degenerate one, such as a zero speed, an empty list or
 * a range without width, to show that it still gives a usable result.
 */
#include <set>

#include "core/events/flow_events.h"
#include "core/events/world_events.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/sprite_renderer.h"
#include "engine/render/render_settings.h"
#include "support/expected_errors.h"
#include "support/game/rig_test.h"
#include "world/life/character.h"
#include "world/life/frog.h"
#include "world/life/random_animations.h"
#include "world/movers/path_waypoint_controller.h"
#include "world/movers/spline_controller.h"

namespace orvex {
namespace {

using GardenLifeTest = RigTest;

// Allows 0.02 units of error for results that come from easing, damping or rotation; tests use
// exact comparison where a mover must land precisely.
bool IsNear(Vec3 a, Vec3 b) { return Distance(a, b) < 0.02F; }

TEST_F(GardenLifeTest, TheGuideNeverAppearsTwiceRunningAtOneSpotAndCopesWithFewSpots) {
    Character& guide = Spawn<Character>(R"({ "from": "@templates/hub/life/guide" })");
    std::set<float> spots;
    for (int visit = 0; visit < 12; ++visit) {
        // The position is read while the figure is still hidden from the previous round, so it is
        // the spot of the last visit.
        const Vec3 before = Find("Figure").Position();
        guide.AreaEntered(AreaType::Dojo);
        EXPECT_NE(Find("Figure").Position(), before);
        // The x coordinate is enough to tell the spots apart.
        spots.insert(Find("Figure").Position().x);
        guide.AreaEntered(AreaType::ZenGarden);
        EXPECT_FALSE(Find("Figure").IsActive());
    }
    EXPECT_EQ(spots.size(), 3);

    // An empty list and a single spot leave nothing different to choose, so a search for a new
    // spot must still come to an end. There is no expectation: it is enough that the visits
    // return.
    for (const char* list : {"", R"("ByPath")"}) {
        auto& lonely = Spawn<Character>(fmt::format(
            R"({{ "from": "@templates/hub/life/guide", "Character": {{ "m_teleportationLocations": [{}] }} }})", list));
        for (int visit = 0; visit < 3; ++visit) lonely.AreaEntered(AreaType::Dojo);
    }
}

TEST_F(GardenLifeTest, TheGuideBlinksAndABubbleClosedWhileOpeningEndsHidden) {
    struct Counter : Entity {
        void Add() { ++count; }
        int count = 0;
    } speeches;
    GameEvent::AddEventTypeCallback<GameEventSpeechBubbleActivated>(&speeches, &Counter::Add);
    Character& guide = Spawn<Character>(R"({ "from": "@templates/hub/life/guide", "position": [20, 0, 0] })");
    guide.AreaEntered(AreaType::Dojo);
    guide.SetSpeechBubbleActive(true);
    // Repeating the request must not announce the bubble a second time, hence a count of 1 below.
    guide.SetSpeechBubbleActive(true);
    StepSeconds(0.2F);
    // Closes the bubble part way through its opening, so the closing has to win over a scale
    // animation that is still growing.
    guide.SetSpeechBubbleActive(false);
    StepSeconds(0.6F);
    EXPECT_EQ(speeches.count, 1);
    EXPECT_FALSE(Find("Bubble").IsActive());
    // The scale must be zero as well as the object inactive, or the next opening would start from
    // a leftover size.
    EXPECT_EQ(Find("Bubble").LocalScale(), kZero);

    const auto lid = [] {
        // The eyelid moves through a texture offset in the renderer's properties. Until the first
        // blink writes it there may be no value, which counts as 0, an open eye.
        return Find<Renderer>("Eyelids").Properties().FindValue("_TextureOffset").value_or(Vec4(0)).y;
    };
    EXPECT_TRUE(StepUntil([&] { return lid() > 0; }, 5));
    // The first wait finds the lid moving; this one requires the blink to end within a quarter
    // second.
    EXPECT_TRUE(StepUntil([&] { return lid() == 0; }, 0.25F));
}

TEST_F(GardenLifeTest, TheFrogTurnsThenLeapsExactlyOntoItsNodeWhateverItsSpeeds) {
    // Speed 2 gives a turn of 90 degrees a second. Speed 0 sets both speeds to zero, where a
    // duration found by dividing by speed would break down, and the frog must still arrive.
    for (const int speed : {2, 0}) {
        Object& frog = Spawn(fmt::format(R"({{ "children": [
            {{ "name": "Frog", "Animator": {{}}, "Frog": {{ "m_animator": ".", "m_jumpAnimationClip": "@animations/frog#jump",
               "m_rotateAnimationClip": "@animations/frog#turn", "m_jumpSpeed": {}, "m_rotationSpeed": {}, "m_parabolaHeightModifier": 1,
               "m_easeJump": "OutBack", "m_startingNode": "Home" }} }},
            {{ "name": "Home", "FrogNode": {{ "m_connectingNodes": ["DeadEnd"] }} }},
            {{ "name": "DeadEnd", "position": [2, 0, 0], "FrogNode": {{}} }}] }})",
                                         speed, speed * 45))
                           .Child(0);
        if (speed > 0) {
            // The node lies to the right of a frog that faces forward, a turn of 90 degrees or one
            // second. At 1.2 seconds it must not have left the ground.
            StepSeconds(1.2F);
            EXPECT_EQ(frog.Position(), kZero) << "a second to turn, then a pause and a crouch";
            // With a height modifier of 1 the leap peaks near 1, so passing 0.9 shows an arc and
            // not a slide.
            EXPECT_TRUE(StepUntil([&] { return frog.Position().y > 0.9F; }, 1));
        }
        StepSeconds(2);
        // The OutBack ease overshoots its target on the way, so an exact match shows that the leap
        // ends on the node itself. DeadEnd has no connections, so the frog stays there.
        EXPECT_EQ(frog.Position(), Vec3(2, 0, 0));
        EXPECT_TRUE(IsNear(frog.Forward(), kRight));
        // The animator's speed has to be back at 1 after the leap, even when the speeds were zero.
        EXPECT_EQ(frog.GetComponent<Animator>()->Speed(), 1);
    }
}

TEST_F(GardenLifeTest, ThingsFaceThePlayerOrFollowAnotherWithinTheirConstraints) {
    Spawn(R"({ "children": [
        { "name": "Watcher", "position": [4, 9, 0], "LookAtPlayer": { "m_axisConstraint": [0, -1, -1] } },
        { "name": "Leader", "rotation": [-45, 90, 0] },
        { "name": "Level", "FollowRotation": { "m_followTarget": "Leader", "m_targetDirection": "Backward", "m_thisDirection": "Backward", "m_overrides": [-1, 0, -1] } },
        { "name": "Slow", "FollowRotation": { "m_followTarget": "Leader", "m_thisDirection": "Up", "m_useDamping": true, "m_dampingTime": 0.3 } }] })");
    Step(2);
    // The watcher hangs 9 units up but looks level: the 0 in its constraint fixes the pitch, while
    // -1 leaves an axis free.
    EXPECT_TRUE(IsNear(Find("Watcher").Forward(), -kRight));
    // The leader is tilted by 45 degrees; the 0 among the overrides keeps that tilt out of the
    // follower.
    EXPECT_TRUE(IsNear(Find("Level").Forward(), -kRight));
    // Damping must hold Slow back at first. Three seconds are ten damping times, so by then its up
    // axis has reached the leader's forward.
    EXPECT_TRUE(IsNear(Find("Slow").Up(), kUp));
    StepSeconds(3);
    EXPECT_TRUE(IsNear(Find("Slow").Up(), Find("Leader").Forward()));
}

TEST_F(SceneTest, RandomClipsAlternateWithTheIdleAndTooFewPlayNothing) {
    auto& player = Spawn<ClipPlayer>(R"({ "ClipPlayer": {}, "children": [{ "name": "Body" }],
        "RandomLegacyAnimationPlayer": { "m_animationClips": ["@animations/frog#turn", "@animations/frog#jump"], "m_delayBetweenAnimations": [1.5, 1.5] } })");
    // Samples fall at 0.6, 1.2 and 1.8 seconds. The first clip, "turn", is the idle and fills the
    // gaps, leaving "jump" as the one random choice. A jump at both 0.6 and 1.8 fits the delay of
    // 1.5 only if it counts from the start of a clip, not from its end.
    for (const bool isJumping : {true, false, true}) {
        StepSeconds(0.6F);
        EXPECT_EQ(player.FindState("jump")->isPlaying, isJumping);
        EXPECT_EQ(player.FindState("turn")->isPlaying, !isJumping);
    }
    const ExpectedErrors errors{"Needs at least two animation clips"};
    auto& empty = Spawn<ClipPlayer>(
        R"({ "ClipPlayer": {}, "RandomLegacyAnimationPlayer": {}, "PlayRandomAnimationTimer": { "m_waitTimeMax": 0, "m_waitTimeMin": 0 } })");
    Step(3);
    // Without clips the player stays silent and the timer component removes itself. Its waits of 0
    // keep it from sitting out a delay first.
    EXPECT_FALSE(empty.IsPlaying() || empty.GetComponent<PlayRandomAnimationTimer>());
}

TEST_F(SceneTest, RandomLooksDifferPerRendererAndOffsetsDoNotPileUp) {
    Object& rocks = Spawn(R"({ "position": [1, 0, 0],
        "RandomMesh": { "m_meshFilters": ["A", "B"],
            "m_randomMeshConfig": { "type": "NonRepeatingRandomMesh", "m_persist": false, "m_list": ["@meshes/apple", "@meshes/pear", "@meshes/plum"] } },
        "RandomMaterial": { "m_renderers": ["A"], "m_randomMaterialConfig": { "type": "NonRepeatingRandomMaterial" } },
        "RandomTransform": { "m_whenToReset": "Enabled", "m_doPosition": true, "m_additivePosition": true, "m_positionRange": [[0, 2, 0], [0, 2, 0]] },
        "children": [{ "name": "A", "MeshRenderer": { "m_material": "@materials/fruit" } }, { "name": "B", "MeshRenderer": {} }] })");
    // Activating again triggers a second reset. The range has equal ends, so the offset is 2 each
    // time.
    rocks.SetActive(false);
    rocks.SetActive(true);
    // The offset is added to the position the object was spawned with; adding it to the current
    // one would give a y of 4.
    EXPECT_EQ(rocks.Position(), Vec3(1, 2, 0));
    // The non-repeating choice hands the two renderers different meshes within one pass.
    EXPECT_NE(Find<MeshRenderer>("A").GetMesh(), Find<MeshRenderer>("B").GetMesh());
    // A material config without a list must leave the authored material, and the shared one at
    // that, not a copy.
    EXPECT_EQ(&Find<MeshRenderer>("A").SharedMaterial(), Content::Load<Material>("materials/fruit").Get());
}

TEST_F(SceneTest, AGustSwellsAndDiesAndRangesOfNoWidthGiveNumbers) {
    Spawn(R"({ "rotation": [0, 90, 0], "WindZone": {} })");
    // The first value sets both the pulse timing and the top of the velocity range, so 0 makes
    // both ranges empty.
    for (const auto& [rise, speed] : {std::pair{2, 12.0F}, {0, 4.0F}}) {
        Object& leaf = Spawn(fmt::format(R"({{ "Rigidbody": {{ "m_useGravity": false }},
            "RigidbodyWindApplier": {{ "m_rigidbody": ".", "m_mainForceAmount": 1, "m_pulseFrequency": [{0}, {0}], "m_pulseMagnitude": [4, 4] }},
            "Animator": {{ "m_controller": {{ "type": "AnimatorController", "floats": {{ "Speed": 0 }}, "states": [{{ "name": "Idle" }}] }} }},
            "SetAnimationSpeed": {{ "m_animator": ".", "m_rigidbodyVelocityRange": [0, {0}], "m_animSpeedRange": [2, 3] }} }})",
                                         rise));
        StepSeconds(4);
        // After 4 seconds the steady force of 1 gives a speed of 4. The gust rises to 4 and falls
        // again, averaging 2, which adds 8 for a total of 12. With a pulse frequency of 0 there is
        // no gust.
        EXPECT_NEAR(leaf.GetComponent<Rigidbody>()->Velocity().x, speed, 0.2F);
        // The speed of 12 lies beyond the range's top of 2, so the result is held at 3. A range
        // from 0 to 0 has to give the low end, 2, and not a division by zero.
        EXPECT_NEAR(leaf.GetComponent<Animator>()->GetFloat("Speed"), rise > 0 ? 3 : 2, 0.01F);
    }
}

TEST_F(SceneTest, ASplineMoverIgnoresPausesAndSharesOutOfRange) {
    // The last child has no splines at all; it is there to run through the same steps unharmed.
    auto& mover = Spawn<SplineController>(R"({ "children": [
        { "name": "East", "Spline": { "m_points": [[0, 0, 0], [10, 0, 0]] } }, { "name": "Up", "Spline": { "m_points": [[0, 0, 0], [0, 10, 0]] } },
        { "SplineController": { "m_splineComputers": ["East", "Up"], "m_rotationMode": "LookBackward" } }, { "SplineController": {} }] })");
    const auto moveTo = [&](float share) {
        mover.SetSplinePercentage(share);
        Step();
        return mover.Owner().Position();
    };
    EXPECT_TRUE(IsNear(moveTo(0.5F), {5, 0, 0}));
    EXPECT_TRUE(IsNear(mover.Owner().Forward(), -kRight));
    // A share above 1 is ignored, not clamped, as clamping would move the object to x = 10.
    EXPECT_TRUE(IsNear(moveTo(1.2F), {5, 0, 0}));
    mover.UseNextAvailableSpline();
    // The first call moves on to "Up"; the second finds no further spline and must stay there
    // instead of going back to "East".
    mover.UseNextAvailableSpline();
    EXPECT_TRUE(IsNear(moveTo(1), {0, 10, 0}));
    GameEventGamePaused pause;
    pause.m_isPaused = true;
    pause.Trigger();
    // While the game is paused a new share has no effect, so the object stays at the end of the
    // spline.
    EXPECT_TRUE(IsNear(moveTo(0), {0, 10, 0}));
}

TEST_F(SceneTest, ASequenceSendsAnObjectFromStopToStop) {
    // The path starts at the cart's own position, so waypoint 1 is (1, 0, 0) and waypoint 3 is (3,
    // 0, 0). Although the tween is set to play on enabling, the controller holds it until a clip
    // sends it on.
    Object& cart = Spawn(R"({ "PathWaypointController": {},
        "TweenPath": { "m_waypoints": [[1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]], "m_pathType": "Linear", "m_speed": 1, "m_ease": "Linear", "m_playOnEnable": true },
        "SequenceDirector": { "m_playOnEnable": true, "m_sequence": { "type": "Sequence", "tracks": [{ "type": "PathWaypointTrack", "clips": [
            { "type": "PathWaypointClip", "start": 1, "duration": 2, "m_targetWaypoint": 1 }, { "type": "PathWaypointClip", "start": 3, "m_targetWaypoint": 3 }] }] } } })");
    // The waits add up to 0.9, 2.9 and 6.9 seconds. The first clip starts at 1 and arrives at 2,
    // so the cart rests at x = 1 until the second starts at 3. That one arrives at 5 and must not
    // run on to the last waypoint.
    for (const auto& [seconds, x] : {std::pair{0.9F, 0.0F}, {2.0F, 1.0F}, {4.0F, 3.0F}}) {
        StepSeconds(seconds);
        EXPECT_TRUE(IsNear(cart.Position(), {x, 0, 0})) << cart.Position().x;
    }
}

TEST_F(SceneTest, SwitchesGoByQualityHeadsetAndSku) {
    RenderSettings::Get().SetQualityIndex(1);
    // The quality index of 1 is the left side of each comparison, so [1, "LowerThan"] asks whether
    // 1 < 1. The pairs of strict and inclusive tests check the boundary.
    for (const auto& [test, holds] : {std::pair{R"([1, "LowerThan"])", false},
                                      {R"([1, "LowerOrEqualThan"])", true},
                                      {R"([0, "Is"])", false},
                                      {R"([0, "IsNot"])", true},
                                      {R"([1, "HigherOrEqualThan"])", true},
                                      {R"([1, "HigherThan"])", false}}) {
        // A condition that holds disables the object, so the active state must be the opposite of
        // it. This is settled during the spawn, without a step.
        EXPECT_NE(Spawn(fmt::format(R"({{ "QualityDisable": {{ "m_condition": {}, "m_type": "Disable" }} }})", test))
                      .IsActive(),
                  holds)
            << test;
    }
    for (const HeadsetType type : {HeadsetType::Quest, HeadsetType::Quest2}) {
        // The headset must be in place before the spawn, since the component decides from it
        // whether its object may stay.
        Headset::Get().Use<ScriptedHeadset>(type);
        const Ref<Object> costly = Spawn(R"({ "LowQualityDisable": {} })");
        Step();
        // On the Quest the object is destroyed, not just switched off; on the Quest2 it remains.
        EXPECT_EQ(!costly, type == HeadsetType::Quest);
    }
    auto& logo =
        Spawn<SpriteRenderer>(R"({ "SpriteRenderer": {}, "children": [{ "name": "First" }, { "name": "Second" }],
        "LogoSwapper": { "m_overrides": [["@icons/bow", "PC"], ["@icons/star", "PC"], ["@icons/lock", "pc"]] },
        "DisableBasedOnSKU": { "m_whatToDisable": [["", ["Second"]], ["PC", ["First"]], ["PC", ["Second"]]] } })");
    Step();
    // Of the two "PC" entries the later one wins. The "pc" entry behind them does not match, so
    // the comparison respects case.
    EXPECT_EQ(logo.GetSprite()->Name(), "star");
    // Here the first "PC" entry settles it: "First" goes off, and the later entry naming "Second"
    // is not applied.
    EXPECT_TRUE(!Find("First").IsActive() && Find("Second").IsActive());
}

}  // namespace
}  // namespace orvex
