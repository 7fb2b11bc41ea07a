/*
 * Checks that the player's body follows the head, drops off ledges and is put back by boundaries.
 * WalkTo moves the head and steps two frames; a test then reads the capsule, the rig's place or
 * the fade. Drops and resets happen behind a blink, so tests let time pass before they look at
 * where the rig ended.
 */
#include "player/rig/player_body.h"

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "player/rig/player_boundary.h"
#include "player/rig/rigidbody_transform_tracker.h"
#include "player/rig/screen_fade.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

class PlayerBodyTest : public RigTest {
protected:
    static Bounds Capsule() { return Rig().Body()->GetComponent<CapsuleCollider>()->WorldBounds(); }
    static bool IsBlinking() { return Rig().ScreenFade()->CurrentAlpha() > 0; }

    void WalkTo(Vec3 head) {
        PlaceHead(head);
        Step(2);
    }

    /// The rig stands on a platform two metres wide, with the ground that far below it.
    void SpawnLedge(float height) {
        StartRuntime();
        StartRig();
        SpawnFloor(kZero, 2);
        SpawnFloor(kDown * height, 12);
        Spawn(R"({ "NavMeshSurface": { "m_layers": ["Environment"] } })");
        Step(2);
    }

    PlayerBoundary& SpawnBoundary(std::string_view type) {
        PlayerBoundary& boundary = Spawn<PlayerBoundary>(fmt::format(R"({{
            "BoxCollider": {{ "m_size": [4, 6, 4], "m_isTrigger": true }},
            "PlayerBoundary": {{ "m_boundaryType": "{}", "m_resetPosition": "Start", "m_enabled": false }},
            "children": [{{ "name": "Start", "position": [0, 0, 9] }}] }})",
                                                                     type));
        Step(2);
        return boundary;
    }
};

TEST_F(PlayerBodyTest, ItHangsFromTheNeckToTheFloorAndNoticesTheGameBounds) {
    SpawnFloor();
    Spawn(R"({ "layer": "GameBounds", "position": [3, 1, 0], "BoxCollider": {} })");
    WalkTo({1, 1.5F, 0});
    // A centre 0.694 above the floor means a height of 1.388, so the capsule's top is 0.112 m
    // below the head at 1.5.
    EXPECT_NEAR(Distance(Capsule().center, {1, 0.694F, 0}), 0, 0.01F);
    EXPECT_NEAR(Distance(Find<RigidbodyTransformTracker>().Owner().Position(), {1, 1.5F, 0}), 0, 1e-4F);
    EXPECT_FALSE(Rig().Body()->IsInsideGameBound());

    // The box begins at x = 3 - 0.5 = 2.5. The head at 2.4 is still outside, but the body's width
    // reaches in.
    WalkTo({2.4F, 1.5F, 0});
    EXPECT_TRUE(Rig().Body()->IsInsideGameBound());

    WalkTo({0, 0.1F, 0});
    // A head almost on the floor does not shrink the capsule below 0.5.
    EXPECT_EQ(Rig().Body()->GetComponent<CapsuleCollider>()->Height(), 0.5F);
}

TEST_F(PlayerBodyTest, SteppingOverALedgeDropsTheRigUnlessLocomotionIsBlocked) {
    const std::tuple<float, bool, float> cases[] = {{0.3F, false, 0}, {1, false, -1}, {2.7F, false, 0}, {1, true, 0}};
    for (const auto& [height, isBlocked, endsAt] : cases) {
        SpawnLedge(height);
        Rig().LocomotionBlock.LockOrRelease(&listener, isBlocked);
        // The platform's edge is at x = 1, so this is a metre beyond it. A ledge of 1 m is dropped
        // from, while 0.3 is too low and 2.7 too high for it.
        WalkTo({2, 1.6F, 0});
        StepSeconds(0.5F);
        EXPECT_NEAR(Rig().Owner().Position().y, endsAt, 0.02F) << height;
    }
}

TEST_F(PlayerBodyTest, ItFollowsAgainWhenTheBlinkOfADropIsCutShort) {
    SpawnLedge(1);
    WalkTo({2, 1.6F, 0});
    ASSERT_TRUE(IsBlinking());
    Rig().ScreenFade()->KillFade(true);
    WalkTo({0.5F, 1.6F, 0});
    Step(2);
    EXPECT_NEAR(Capsule().center.x, 0.5F, 0.01F);
}

TEST_F(PlayerBodyTest, ABodyThatOutlivesItsRigUntilTheFramesEndLeavesItAlone) {
    SpawnFloor();
    WalkTo({1, 1.5F, 0});
    // A Ref turns empty once its object is destroyed, so it shows first that the body outlived the
    // rig and then that it went with the frame.
    const Ref<PlayerBody> body = Rig().Body();
    // Destroyed at once, the rig takes its body with it only at the frame's end.
    engine::DestroyImmediate(Rig().Owner());
    ASSERT_TRUE(body);
    Step();
    EXPECT_FALSE(body);
}

TEST_F(PlayerBodyTest, ABoundaryPutsBackWhoeverIsOutsideOnceItIsOn) {
    PlayerBoundary& boundary = SpawnBoundary("OnExit");
    WalkTo({3, 1.6F, 0});
    EXPECT_FALSE(IsBlinking());

    // The head went out while the boundary was off, so no exit happens now; being outside has to
    // be enough. The reset lands between 0.45 and 0.6 s later.
    boundary.SetBoundaryEnabled(true);
    StepSeconds(0.45F);
    EXPECT_LT(Rig().Owner().Position().z, 1);
    StepSeconds(0.15F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 9, 0.01F);
}

TEST_F(PlayerBodyTest, AnotherHeadOfThePlayersLayerPassingThroughABoundaryPutsNobodyBack) {
    PlayerBoundary& boundary = SpawnBoundary("OnExit");
    WalkTo({0, 1.6F, 0});
    // As a session's networked head is: a trigger of the player's layer, not the rig's body.
    Object& head = Spawn(R"({ "layer": "Player", "position": [0, 1.6, 20],
        "SphereCollider": { "m_radius": 0.12, "m_isTrigger": true } })");
    for (const bool enabled : {false, true}) {
        boundary.SetBoundaryEnabled(enabled);
        head.SetPosition({0.5F, 1.6F, 0});
        Step(2);
        head.SetPosition({0, 1.6F, 20});
        Step(2);
        boundary.SetBoundaryEnabled(true);
        // A reset would have landed within 0.6 s, as the test of a player left outside shows.
        StepSeconds(0.6F);
        EXPECT_FALSE(IsBlinking()) << enabled;
        EXPECT_NEAR(Rig().m_feet->Position().z, 0, 0.01F) << enabled;
        boundary.SetBoundaryEnabled(false);
    }
}

TEST_F(PlayerBodyTest, AKeepOutBoundaryResetsOnEntering) {
    WalkTo({3, 1.6F, 0});
    SpawnBoundary("OnEnter").SetBoundaryEnabled(true);
    // This puts the hand inside the box while the head stays out at x = 3: a hand alone must not
    // cause a reset.
    PlaceHand(kLeftHand, kUp);
    EXPECT_FALSE(IsBlinking());

    WalkTo({1, 1.6F, 0});
    StepSeconds(1.2F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 9, 0.01F);
    EXPECT_FALSE(IsBlinking());
}

}  // namespace
}  // namespace orvex
