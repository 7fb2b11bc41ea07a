/*
 * Builds small scenes from JSON, moves time on by hand and checks what the scripts in them did.
 * The JSON wires objects to each other by name, so a test can act on one object and look at
 * another. Scripts that need a player use the rig fixture, the others a bare scene.
 */
#include "core/events/flow_events.h"
#include "engine/render/components/camera.h"
#include "game/levels/level.h"
#include "support/game/rig_test.h"
#include "world/utility/auto_destroy.h"
#include "world/utility/auto_rotate.h"
#include "world/utility/collider_boundary.h"
#include "world/utility/fruit_bounce_sound_ignore.h"
#include "world/utility/view_adjusters.h"

namespace orvex {
namespace {

class SceneUtilitiesTest : public SceneTest {
protected:
    // A quarter is exact as a binary float, so sums of these steps carry no rounding and checks
    // can sit right on a boundary.
    void Quarters(int count) { Step(count, 0.25f); }
};

using RigUtilitiesTest = RigTest;

TEST_F(SceneUtilitiesTest, TimedEndsRestartWhenEnabledAndAnnounceThemselves) {
    Content::Define("puff", R"({ "name": "Puff", "PooledObject": {} })");
    LoadObjects(R"([{ "name": "Flag" },
        { "name": "Timed", "AutoDestroy": { "m_beforeDestroy": [{ "target": "Flag", "call": "SetActive", "with": [false] }] } },
        { "name": "Fragile", "AutoDestroy": { "m_waitTime": 99, "m_destroyOnDisable": true } },
        { "name": "Hider", "position": [3, 0, 0], "AutoDestroyWithParticle": { "m_objectTemplate": "@puff", "m_destroy": false } }])");
    const Ref<Object> timed = Find("Timed");
    const Ref<Object> fragile = Find("Fragile");
    Quarters(2);
    timed->SetActive(false);
    fragile->SetActive(false);
    Quarters(4);
    EXPECT_FALSE(fragile || Find("Hider").IsActive());
    EXPECT_EQ(Find("Puff").Position(), Vec3(3, 0, 0));

    // The wait starts anew here. Had the earlier 0.5 s counted, Timed would have reached 1.25 s
    // after three quarters and be gone; instead it lasts through 0.75 s and goes at 1 s.
    timed->SetActive(true);
    Quarters(3);
    EXPECT_TRUE(timed && Find("Flag").IsActive());
    Quarters(1);
    EXPECT_FALSE(timed || Find("Flag").IsActive());
}

TEST_F(SceneUtilitiesTest, AutoRotateTurnsInItsSpaceSlowsDownAndResets) {
    auto& own = Spawn<AutoRotate>(R"({ "rotation": [0, 0, 90], "AutoRotate": { "m_rotation": [0, 90, 0] } })");
    auto& world = Spawn<AutoRotate>(
        R"({ "rotation": [0, 0, 90], "AutoRotate": { "m_rotation": [0, 90, 0], "m_space": "World" } })");
    Quarters(4);
    // One second makes a quarter turn. The objects are rolled by 90 degrees, so a turn about their
    // own Y axis swings forward to world up, and one about the world's Y axis swings it right.
    EXPECT_LT(Distance(own.Owner().Forward(), kUp), 1e-4f);
    EXPECT_LT(Distance(world.Owner().Forward(), kRight), 1e-4f);

    own.LerpRotationSpeed(kZero, 2);
    world.StartRoutine(world.LerpRotationSpeedRoutine(kZero, 2));
    Quarters(5);
    // The change from 90 to 0 takes 2 s. The routine started directly has done 1.25 / 2 of it,
    // leaving 33.75; the one begun by the method is a step behind at 1 / 2, leaving 45, and so
    // needs nine quarters in all.
    EXPECT_EQ(own.m_rotation.y, 45);
    EXPECT_EQ(world.m_rotation.y, 33.75f);
    Quarters(4);
    EXPECT_EQ(own.m_rotation + world.m_rotation, kZero);
    own.SetEnabled(false);
    EXPECT_LT(Distance(own.Owner().Forward(), kForward), 1e-5f);
}

TEST_F(SceneUtilitiesTest, ABoundaryHeedsOnlyItsColliderAndFindsANewOneAlreadyInside) {
    LoadObjects(R"([{ "BoxCollider": { "m_isTrigger": true }, "ColliderBoundary": { "m_colliderTracked": "Tracked" } },
        { "name": "Tracked", "position": [5, 0, 0], "SphereCollider": {}, "Rigidbody": { "m_isKinematic": true } },
        { "name": "Other", "SphereCollider": {}, "Rigidbody": { "m_isKinematic": true } }])");
    auto& boundary = Find<ColliderBoundary>();
    std::string story;
    boundary.m_onEnteredBoundary.Subscribe(&listener,
                                           [&](Collider& collider) { story += "+" + collider.Owner().Name(); });
    boundary.m_onLeftBoundary.Subscribe(&listener, [&](Collider& collider) { story += "-" + collider.Owner().Name(); });
    // Other sits at the boundary's centre all along but stays out of the story until it is
    // tracked. It crosses no edge after that, so its entry has to come from the overlap that
    // already exists.
    for (const float x : {5, 0, 5}) {
        Find("Tracked").SetPosition({x, 0, 0});
        Step(2);
        EXPECT_EQ(boundary.IsInsideBoundary(), x == 0);
    }
    boundary.SetColliderTracked(Find<Collider>("Other"));
    Step(2);
    EXPECT_EQ(story, "+Tracked-Tracked+Other");
}

TEST_F(RigUtilitiesTest, ADistantMarkerGrowsBySquaredDistanceOnceThereIsARig) {
    Rig().DestroyImmediate();
    const Object& marker = Spawn(
        R"({ "position": [75, 0, 0], "DistanceTransformAdjuster": { "m_scaleEase": "Linear", "m_heightEase": "InQuad" } })");
    Step();
    EXPECT_EQ(marker.LocalScale(), kOne);
    SpawnRig();
    Step();
    // The linear ease adds the fraction 0.4167 to the scale. InQuad squares the same fraction for
    // the height: 5 * 0.1736 = 0.868.
    EXPECT_NEAR(marker.LocalScale().x, 1.4167f, 1e-3f);
    EXPECT_NEAR(marker.Position().y, 5 * Square(0.4167f), 1e-3f);
}

TEST_F(RigUtilitiesTest, AStationLiftsTheRigWithinItsLimitAndBorrowsTheClippingPlanes) {
    Object& station = Spawn(R"({ "position": [0, 2.3, 0], "GameHeightAdjuster": {},
        "CameraClippingPlaneModifier": { "m_modifiedNearClippingPlane": 0.5, "m_modifiedFarClippingPlane": 20 } })");
    const Object& rig = SpawnRig().Owner();
    Rig().Camera()->SetFarPlane(300);
    PlaceHead({0, 1.5f, 0});
    Find<GameHeightAdjuster>().AdjustPlayerHeight();
    // The station is 2.3 - 1.5 = 0.8 above the head, but the lift stops at 0.5. At 1.7 the gap of
    // 0.2 is within the limit and is used whole.
    EXPECT_EQ(rig.Position().y, 0.5f);
    station.SetPosition({0, 1.7f, 0});
    Find<GameHeightAdjuster>().AdjustPlayerHeight();
    EXPECT_NEAR(rig.Position().y, 0.2f, 1e-5f);

    // Switching on twice must not store the borrowed 20 as the plane to give back, or switching
    // off would not return to 300.
    for (const bool active : {true, true, false}) {
        Find<CameraClippingPlaneModifier>().SetModificationActive(active);
        EXPECT_EQ(Find<Camera>().FarPlane(), active ? 20 : 300);
    }
}

TEST_F(SceneUtilitiesTest, ASurfaceIsSilentUntilAnyOfItsMarkersIsDisabled) {
    Object& surface = Object::Create("Moss");
    auto& marker = surface.AddComponent<FruitBounceSoundIgnore>();
    surface.AddComponent<FruitBounceSoundIgnore>();
    EXPECT_FALSE(FruitBounceSoundIgnore::CanPlayBounceSound(surface));
    // The second marker stays enabled, yet one disabled marker is enough to let the surface sound.
    marker.SetEnabled(false);
    EXPECT_TRUE(FruitBounceSoundIgnore::CanPlayBounceSound(surface));
}

TEST_F(SceneUtilitiesTest, AStatusListenerHearsOnlyGamesOfItsRules) {
    Content::Define("rules", R"({ "type": "GameRules" })");
    Spawn(R"({ "children": [{ "name": "Lamp", "active": false }], "GameStatusListener": { "m_gameRulesType": "@rules",
        "m_gameStartEvent": [{ "target": "Lamp", "call": "SetActive", "with": [true] }],
        "m_gameEndEvent": [{ "target": "Lamp", "call": "SetActive", "with": [false] }] } })");
    Level level;
    GameEventGameCountdownStarted countdown;
    countdown.Level = level;
    GameEventGameOver over;
    const auto isLitAfter = [](const GameEvent& event) {
        event.Trigger();
        return Find("Lamp").IsActive();
    };

    EXPECT_FALSE(isLitAfter(countdown));
    // The countdown is matched through its level, so setting the rules there changes what the same
    // event does. The game over event carries its own rules, and without them the lamp stays lit.
    level.m_gameRules = Content::Load<GameRules>("rules");
    EXPECT_TRUE(isLitAfter(countdown));
    EXPECT_TRUE(isLitAfter(over));
    over.GameRules = level.m_gameRules;
    EXPECT_FALSE(isLitAfter(over));
}

TEST_F(SceneUtilitiesTest, AClipsEventRestartsAnEffectThroughARelay) {
    Spawn(R"({ "children": [{ "name": "Effect", "active": false }], "EnableParticle": { "m_particle": "Effect" },
        "AnimationEventRelay": { "m_activateObjectTriggered": [{ "target": ".", "call": "TriggerParticle" }] },
        "ClipPlayer": { "m_playOnEnable": true, "m_clip": { "type": "AnimationClip", "events": [[0.5, "ActivateObject"]] } } })");
    // The clip's event at 0.5 s calls the relay, which calls TriggerParticle on the same object.
    // One quarter is too early, two reach the event.
    Quarters(1);
    EXPECT_FALSE(Find("Effect").IsActive());
    Quarters(1);
    EXPECT_TRUE(Find("Effect").IsActive());
}

TEST_F(SceneUtilitiesTest, AClipsOnlyEventCallsWhatItsObjectWired) {
    Spawn(R"({ "children": [{ "name": "Banner" }],
        "AnimationTriggerEvent": { "m_animationEvent": [{ "target": "Banner", "call": "SetActive", "with": [false] }] },
        "ClipPlayer": { "m_playOnEnable": true, "m_clip": { "type": "AnimationClip", "events": [[0.5, "TriggerAnimationEvent"]] } } })");
    Quarters(1);
    EXPECT_TRUE(Find("Banner").IsActive());
    Quarters(1);
    EXPECT_FALSE(Find("Banner").IsActive());
}

TEST_F(RigUtilitiesTest, AHeadTurnsToANearPlayerAndAwayFromTheWeightReached) {
    // Head and character share a height of 1.5, so a full turn to a player on +X is a level 90
    // degrees.
    PlaceHead({0, 1.5f, 0});
    const char* character = R"({ "position": [0, 1.5, 0], "children": [{ "name": "Skull" }, { "name": "Tracker" }],
        "Animator": { "m_lookAtBone": "Skull", "m_controller": { "type": "AnimatorController", "states": [["Idle"]] } },
        "IKLookAt": { "m_ikAnimator": ".", "m_ikForward": ".", "m_headPivotTracker": "Tracker", "m_headPivotTrackerConstrained": "Tracker",
                      "m_lookAtPlayerInRange": true, "m_yRotationLimitMin": -0.5, "m_yRotationLimitMax": 1.1 } })";
    Spawn(character);
    // Each moment lasts 0.5 s, half of a one-second blend, and the angle is the weight times 90
    // degrees. The weights are 0, 0.5, 0.25, 0.625 and 1: a change of range blends on from the
    // weight reached, so 0.25 gains half of the missing 0.75. The first player is near but behind,
    // which leaves the head still.
    const struct {
        Vec3 player;
        float degrees;
    } moments[] = {
        {{0, 0, -2}, 0}, {{4.9f, 0, 0}, 45}, {{5.1f, 0, 0}, 22.5f}, {{4.9f, 0, 0}, 56.25f}, {{4.9f, 0, 0}, 90}};
    for (const auto& [player, degrees] : moments) {
        Rig().Owner().SetPosition(player);
        Step(2, 0.25f);
        EXPECT_NEAR(Angle(Find("Skull").Forward(), kForward), degrees, 0.05f);
    }
}

}  // namespace
}  // namespace orvex
