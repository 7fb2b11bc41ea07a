/*
 * Plays bows, arrows, a crossbow and throwing stars through simulated hands, then checks the
 * events they raise and the state they leave in hands, rig and pools. The fixture gives the left
 * hand a bow and lets the right hand draw and loose its string, while Shoot fires a pooled arrow
 * with no bow at all. Shots and deaths are recorded for the whole of a test, so their counts add
 * up from one phase to the next. Time moves on only through the step and hand-motion helpers, and
 * many expectations depend on how far it has gone.
 */
#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/pools/object_pool.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/surfaces/environment_material.h"
#include "gameplay/weapons/bow/arrow.h"
#include "gameplay/weapons/bow/bow.h"
#include "gameplay/weapons/crossbow/crossbow.h"
#include "gameplay/weapons/crossbow/crossbow_clip.h"
#include "gameplay/weapons/star/shuriken.h"
#include "support/game/weapon_test.h"

namespace orvex {
namespace {

// With the bow hand here, the resting string is at z 0.7 - 0.16 = 0.54, and a full draw brings the
// right hand back to z 0.06.
constexpr Vec3 kGrip{0, 1.5F, 0.7F};
constexpr float kStringDepth = 0.16F;
// The settings scale this length: the tests expect 0.9 of it for NotSet and 0.8 for Short.
constexpr float kDrawLength = 0.48F;

SettingsPlayerDataObject& Settings() { return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>(); }

class ArcheryTest : public WeaponTest {
protected:
    Bow& TakeBow() {
        Bow& bow = Take<Bow>(kLeftHand, "bow_willow");
        PlaceHand(kLeftHand, kGrip);
        return bow;
    }

    /// Keeps hold of the string.
    void Draw(float metres, float seconds = 0.3F) {
        // The hand has to be at the string before the trigger goes down, or the press takes hold
        // of nothing. The pull then starts from that same point, so the distance passed in is the
        // draw itself.
        PlaceHand(kRightHand, kGrip + kBack * kStringDepth);
        Press(kRightHand, ControllerButton::Trigger);
        MoveHand(kRightHand, kGrip + kBack * (kStringDepth + metres), seconds);
        Step(8);
    }

    void Loose() { Release(kRightHand, ControllerButton::Trigger); }

    static Arrow& Shoot(Vec3 from, Vec3 direction = kForward) {
        const Ref<Arrow> original =
            Content::Load<Object>("templates/weapons/parts/arrow_willow")->GetComponent<Arrow>();
        // The result is dereferenced at once, so the pool must still have an arrow to give.
        // Initialise and the pull value come before Fire, because no bow is there to set them.
        Arrow& arrow = *ObjectPool::GetObject(original, from, LookRotation(direction));
        arrow.Initialise(kLeftHand);
        arrow.SetCurrentPullValue(1);
        arrow.Fire();
        return arrow;
    }

    static void Pause(bool paused) {
        GameEventGamePaused event;
        event.m_isPaused = paused;
        event.Trigger();
    }

    /// Takes all that the template's pool has, and keeps it from growing.
    void ExhaustPoolOf(std::string_view part) {
        const auto original = Content::Load<Object>(fmt::format("templates/weapons/parts/{}", part));
        // The old pool has to be gone before its replacement is spawned for the same template. The
        // new one is given a template and no other setting.
        DestroyImmediate(*ObjectPool::GetPool(*original->GetComponent<PooledObject>()));
        Spawn(fmt::format(
            R"({{ "ObjectPoolManger": {{}}, "ObjectPool": {{ "m_template": "@templates/weapons/parts/{}" }} }})",
            part));
    }

    // Record returns a reference to a list that keeps growing, so one member serves all phases of
    // a test. Being member initialisers, both start to listen before the test body runs.
    const std::vector<GameEventArrowShot>& shots = Record<GameEventArrowShot>();
    const std::vector<GameEventArrowDead>& deaths = Record<GameEventArrowDead>();
};

TEST_F(ArcheryTest, ADrawnArrowCutsFruitInFlightAsOneCombo) {
    const auto& combos = Record<GameEventCombo>();
    const Bow& bow = TakeBow();
    EXPECT_TRUE(Rig().IsHoldingBow());
    Draw(kDrawLength);
    EXPECT_GT(bow.PullValue(), 0.97F);
    EXPECT_FALSE(HandOn(kRightHand).IsFree());
    EXPECT_TRUE(Rig().UIInteractionBlock.IsLocked());

    // Both fruits are still moving when the arrow comes, one at 4 m and one at 7 m, so a single
    // flight has to cut the two.
    Throw("apple", {0, 1.45F, 4}, kUp);
    Throw("orange", {-0.15F, 1.55F, 7}, kRight);
    Loose();
    EXPECT_GT(Vibration(kLeftHand) + Vibration(kRightHand), 0);
    StepSeconds(1);
    EXPECT_EQ(cuts.size(), 2U);
    // Two cuts by one arrow make a single combo event that lists both fruits, not one event for
    // each.
    ASSERT_EQ(combos.size(), 1U);
    ASSERT_EQ(combos[0].FruitSliced.size(), 2U);
    EXPECT_EQ(combos[0].FruitSliced[0].m_slicerId, "ARROW0");
    EXPECT_EQ(shots.at(0).m_shooterType, "bow_willow");
    EXPECT_EQ(bow.PullValue(), 0);
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
    EXPECT_FALSE(Rig().UIInteractionBlock.IsLocked());
}

TEST_F(ArcheryTest, OnlyAHandAtTheStringDrawsAndOnlyARealDrawShoots) {
    const Bow& bow = TakeBow();
    // The hand is at the depth of the string but 0.2 m to its side, which is too far to take hold.
    PlaceHand(kRightHand, kGrip + Vec3(0.2F, 0, -kStringDepth));
    Press(kRightHand, ControllerButton::Trigger);
    EXPECT_FALSE(bow.IsPulling() || Rig().GrabBlock.IsLocked());
    Loose();

    // Five centimetres are enough to hold the string and lock grabbing, but too few to shoot: the
    // arrow stays nocked on the bow after the string is let go.
    Draw(0.05F);
    EXPECT_TRUE(Rig().GrabBlock.IsLocked());
    Loose();
    const Ref<Arrow> nocked = bow.GetComponentInChildren<Arrow>();
    ASSERT_TRUE(nocked);
    // Dropping the bow sends the nocked arrow back to its pool. It was never shot, so it counts as
    // neither a shot nor a death.
    Release(kLeftHand);
    EXPECT_TRUE(nocked->PooledObject()->IsInPool);
    EXPECT_TRUE(shots.empty() && deaths.empty());
    EXPECT_FALSE(Rig().GrabBlock.IsLocked());

    StepSeconds(1);  // The dropped one falls out of reach.
    TakeBow();
    Draw(0.2F);
    // Letting go of the bow in a real draw shoots the arrow and frees the string hand as well.
    Release(kLeftHand);
    EXPECT_EQ(shots.size(), 1U);
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
}

TEST_F(ArcheryTest, TheSettingsSetTheDrawLengthAndTheSnap) {
    Settings().SetBowPullingRange(PullingRange::NotSet);
    Step();
    const Bow& bow = TakeBow();
    EXPECT_NEAR(Distance(bow.StringStart().Position(), bow.StringEnd().Position()), kDrawLength * 0.9F, 1e-4F);
    // The draw length is 0.432 m here, so this pulls about 15 cm too far. Without auto release the
    // string holds, and the right hand shakes at full strength instead.
    Draw(kDrawLength + 0.1F);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(Vibration(kRightHand), 1);
    Loose();

    Settings().SetBowPullingRange(PullingRange::Short);
    Settings().SetBowAutoRelease(true);
    StepSeconds(0.5F);
    // Short makes the length 0.384 m. A pull to 0.414 m passes it by 3 cm, and the string snaps by
    // itself.
    Draw(kDrawLength * 0.8F + 0.03F);
    EXPECT_EQ(shots.size(), 1U);
    // The trigger is still down, so pulling on from 0.414 m to 0.48 m shoots again without a new
    // press.
    MoveHand(kRightHand, kGrip + kBack * (kStringDepth + kDrawLength), 0.2F);
    EXPECT_EQ(shots.size(), 2U);
}

TEST_F(ArcheryTest, ThePausePanelReportsWhatItChangedOnce) {
    AnalyticsRecorder& analytics = RestartWithAnalytics();
    Object& panel =
        Spawn(R"({ "from": "@templates/ui/canvas", "children": [{ "from": "@templates/ui/archery_settings" }] })");
    // AimLine goes off and on again and so ends with no net change. The other two controls account
    // for the two records expected.
    Find<Toggle>("AimLine").SetIsOn(false);
    Find<Toggle>("AimLine").SetIsOn(true);
    Find<Toggle>("AutoRelease").SetIsOn(true);
    Find<Slider>("DrawLength").SetValue(0);
    // Empties the recorder, so that what is taken next can only come from closing the panel.
    analytics.Take();
    panel.SetActive(false);
    const auto records = analytics.Take();
    ASSERT_EQ(records.size(), 2U);
    // The draw length was changed last but is reported first, so the records do not follow the
    // order of the changes.
    EXPECT_EQ(records[0].Text("pullLength"), "Short");
    EXPECT_TRUE(Settings().BowAutoRelease());
}

TEST_F(ArcheryTest, AnArrowSticksHeadOnAndGlancesOffAtAFlatAngle) {
    const auto& hits = Record<GameEventHitObject>();
    Spawn(R"({ "from": "@templates/props/target", "position": [0, 0, 5] })");
    Spawn(R"({ "from": "@templates/props/gong", "position": [3, 0, 5] })");
    SpawnFloor();
    Step();
    const Arrow& stuck = Shoot({0, 1.3F, 1});
    StepSeconds(0.3F);
    // A stuck arrow becomes a child of what it hit, with its tip no more than 4 cm past the
    // target's origin.
    EXPECT_EQ(stuck.Owner().Parent(), &Find("Face"));
    EXPECT_NEAR(stuck.Owner().Find("Tip")->Position().z, 5.02F, 0.02F);

    const Arrow& refused = Shoot({3, 1.1F, 1});
    StepSeconds(0.3F);
    EXPECT_TRUE(refused.PooledObject()->IsInPool);
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_EQ(hits[1].m_objectID, "Gong");
    // The stuck arrow counts as dead already, although it is not back in its pool.
    EXPECT_EQ(deaths.size(), 2U);

    // The slope of 0.2 brings the arrow to the floor at about 11 degrees, too flat to stick.
    const Arrow& glancing = Shoot({-3, 1, 1}, {0, -0.2F, 1});
    StepSeconds(0.25F);
    EXPECT_TRUE(glancing.GetComponent<Rigidbody>()->DetectsCollisions());
    EXPECT_GT(glancing.Owner().Position().y, -0.1F);
    glancing.PooledObject()->Recycle();
    EXPECT_EQ(deaths.size(), 3U);

    // Hiding the face sends its arrow back to the pool. The death was counted when it stuck, so
    // the total stays at three.
    Find("Face").SetActive(false);
    EXPECT_TRUE(stuck.PooledObject()->IsInPool);
    EXPECT_EQ(deaths.size(), 3U);
}

TEST_F(ArcheryTest, AnArrowPassesCuttablePropsAndPressesAShootableControl) {
    Spawn(R"({ "layer": "Fruit", "position": [0, 1.5, 2], "SphereCollider": { "m_isTrigger": true },
               "SliceableObjectSphereCollider": { "m_sphereCollider": "." } })");
    const auto& toggle = Spawn<Toggle>(R"({ "from": "@templates/ui/toggle", "layer": "UI", "position": [0, 1.5, 4],
                                            "ShootableUI": {}, "BoxCollider": { "m_isTrigger": true } })");
    const bool wasOn = toggle.IsOn();
    const Arrow& arrow = Shoot({0, 1.5F, 0});
    StepSeconds(0.3F);
    EXPECT_NE(toggle.IsOn(), wasOn);
    EXPECT_TRUE(arrow.PooledObject()->IsInPool);
    // The prop is on the fruit layer, yet it must not count as a shot fruit.
    EXPECT_EQ(deaths.at(0).m_shotFruits, 0);
}

TEST_F(ArcheryTest, APauseHoldsAnArrowAndOneShotDuringItCutsNothing) {
    const Arrow& held = Shoot({0, 1.5F, 0});
    Hang("apple", {0, 1.5F, 6});
    Step(2);
    Pause(true);
    // The second pause must not undo the first: a single resume has to send the arrow on with the
    // speed it had.
    Pause(true);
    Step();
    const Vec3 place = held.Owner().Position();
    const Arrow& late = Shoot({0, 1.5F, 0});
    StepSeconds(0.5F);
    // The late arrow has gone through the apple at z 6, and still there is no cut.
    EXPECT_GT(late.Owner().Position().z, 10);
    // Held for over nine seconds, the arrow must neither drift nor run out of time.
    StepSeconds(9);
    EXPECT_LT(Distance(held.Owner().Position(), place), 1e-3F);
    EXPECT_TRUE(cuts.empty());
    Pause(false);
    StepSeconds(0.3F);
    EXPECT_EQ(cuts.size(), 1U);
}

TEST_F(ArcheryTest, TheCrossbowEmptiesAndReloadsWhenPointedDown) {
    const CrossBow& crossbow = Take<CrossBow>(kRightHand, "crossbow");
    for (int press = 0; press < 13; ++press) {
        Click(kRightHand);
        Step(8);
    }
    // The thirteenth click finds the crossbow empty. Numbering starts at zero, so the twelfth bolt
    // is ARROW11.
    ASSERT_EQ(shots.size(), 12U);
    EXPECT_EQ(shots.back().m_arrowId, "ARROW11");
    EXPECT_NEAR(shots.back().Velocity.z, 70, 0.1F);
    EXPECT_FALSE(crossbow.GetComponentInChildren<CrossbowClip>());
    EXPECT_FALSE(crossbow.Owner().Find("Stock/Notch")->IsActive());

    // Pointing down by 50 degrees does not reload and 56 does, so the threshold lies between them.
    PlaceHand(kRightHand, kGrip, FromEuler(50, 0, 0));
    StepSeconds(0.3F);
    EXPECT_EQ(crossbow.CurrentAmmo(), 0);
    PlaceHand(kRightHand, kGrip, FromEuler(56, 0, 0));
    StepSeconds(0.3F);
    EXPECT_EQ(crossbow.CurrentAmmo(), 12);
    EXPECT_TRUE(crossbow.GetComponentInChildren<CrossbowClip>());
    EXPECT_TRUE(crossbow.Owner().Find("Stock/Notch")->IsActive());
}

TEST_F(ArcheryTest, EmptyPoolsCostOnlyWhatTheyLack) {
    const CrossBow& crossbow = Take<CrossBow>(kRightHand, "crossbow");
    Click(kRightHand);
    for (const char* part : {"bolt", "crossbow_clip", "arrow_willow"}) ExhaustPoolOf(part);
    Step(8);
    Click(kRightHand);
    // With no bolt to be had, the click must not use up ammunition: 11 are left from the first
    // shot.
    EXPECT_EQ(crossbow.CurrentAmmo(), 11);
    PlaceHand(kRightHand, kGrip, FromEuler(90, 0, 0));
    StepSeconds(0.3F);
    // The reload fills the crossbow even when there is no clip to show.
    EXPECT_TRUE(crossbow.IsFull());
    Release(kRightHand);
    StepSeconds(1);

    TakeBow();
    Draw(kDrawLength);
    Loose();
    EXPECT_EQ(shots.size(), 1U);
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
}

TEST_F(ArcheryTest, AThrownStarCutsTheFruitItTouchesAndStopsInAWall) {
    Spawn(R"({ "layer": "Environment", "position": [0, 1, 4], "BoxCollider": { "m_size": [4, 6, 1] } })");
    // A collider on the fruit layer with nothing to slice must neither stop the star nor count as
    // a cut.
    Spawn(R"({ "layer": "Fruit", "position": [0, 1.5, 2.2], "SphereCollider": { "m_isTrigger": true } })");
    const Shuriken& star = Take<Shuriken>(kRightHand, "throwing_star");
    PlaceHand(kRightHand, {0, 1.5F, 0});
    Hang("apple", {0, 1.5F, 1.5F});
    MoveHand(kRightHand, {0, 1.5F, 0.7F}, 0.12F);
    Release(kRightHand);
    StepSeconds(1);
    EXPECT_EQ(cuts.size(), 1U);
    EXPECT_TRUE(star.GetComponent<Rigidbody>()->IsKinematic());
    // The wall is 1 m thick around z 4, so its near face is at 3.5 and the star comes to rest
    // there.
    EXPECT_NEAR(star.Owner().Position().z, 3.45F, 0.1F);
}

TEST_F(ArcheryTest, AssistsTakeAStarToTheFruitNearestItsLine) {
    *Shuriken::DoAimAssist = *Shuriken::DoTrajectoryAssist = true;
    const Shuriken& star = Take<Shuriken>(kRightHand, "throwing_star");
    PlaceHand(kRightHand, {0, 1.5F, 0});
    Hang("apple", {-0.4F, 1.5F, 2});
    const Ref<Fruit> far = Hang("orange", {0.45F, 1.5F, 5});
    MoveHand(kRightHand, {0, 1.5F, 0.7F}, 0.12F);
    Release(kRightHand);
    // Nearest means by angle. From the release at z 0.7 the apple is about 17 degrees off the line
    // and the orange about 6, although the apple is closer to it in metres.
    EXPECT_EQ(star.TargetFruit(), far);
    StepSeconds(1);
    EXPECT_EQ(cuts.size(), 1U);
    EXPECT_FALSE(star.TargetFruit());
}

TEST_F(ArcheryTest, ATextureNamesASurfaceForEachCell) {
    Content::Define("cells", R"({ "type": "EnvironmentMaterialTextureConfig", "m_gridSize": [2, 2],
        "m_materials": ["@config/surfaces#wood", "@config/surfaces#stone", "@config/surfaces#water"] })");
    const auto cells = Content::Load<EnvironmentMaterialTextureConfig>("cells");
    // Materials fill the grid from the top row down, so cell (1, 1) is the second entry and (1, 0)
    // would be the fourth, which the list lacks. A column of -1 is clamped to 0 and finds the
    // third.
    EXPECT_EQ(cells->At({1, 1}), Content::Load<EnvironmentMaterialConfig>("config/surfaces#stone"));
    EXPECT_EQ(cells->At({-1, 0}), Content::Load<EnvironmentMaterialConfig>("config/surfaces#water"));
    EXPECT_FALSE(cells->At({1, 0}));
}

TEST_F(ArcheryTest, AnArrowCountsNothingThatABombHasBurst) {
    const auto& combos = Record<GameEventCombo>();
    // Ten centimetres hold all three, so the arrow meets the bomb with fruit just before and just
    // behind it.
    Hang("apple", {0, 1.5F, 2.05F});
    Hang("bomb", {0, 1.5F, 2.1F});
    Hang("pear", {0, 1.5F, 2.15F});
    Shoot({0, 1.5F, 1});
    StepSeconds(1);
    EXPECT_TRUE(std::ranges::any_of(cuts, [](const auto& cut) { return cut.m_fruitConfig->m_isBomb; }));
    EXPECT_TRUE(combos.empty());
}

TEST_F(ArcheryTest, ADrawEndsCleanlyWhenTheBowOrTheRigIsDestroyed) {
    Bow& bow = TakeBow();
    Draw(0.3F);
    DestroyImmediate(bow.Owner());
    EXPECT_TRUE(HandOn(kRightHand).IsFree() && HandOn(kRightHand).Controller()->AutoUpdatePosition);
    Loose();
    Release(kLeftHand);
    EXPECT_FALSE(Rig().GrabBlock.IsLocked() || Rig().UIInteractionBlock.IsLocked());

    TakeBow();
    Draw(0.3F);
    // A new rig arrives while the string is held, and must not start with locks left over from the
    // old draw.
    SpawnRig();
    Step(2);
    EXPECT_FALSE(Rig().GrabBlock.IsLocked() || Rig().UIInteractionBlock.IsLocked());
    EXPECT_TRUE(shots.empty());
}

TEST_F(ArcheryTest, AnArrowSticksInAHalfAndGoesBackWithIt) {
    Cut(Hang("watermelon", {0, 1.5F, 3}));
    StepSeconds(0.4F);
    const Ref<FruitHalf> half = Manager().LiveFruitHalves().front();
    half->Rigidbody()->SetKinematic(true);
    half->Owner().SetPose({5, 1.5F, 3}, {});
    // Aims at the middle of the collider, since the half's own position need not lie inside its
    // shape.
    Arrow& arrow = Shoot(half->GetComponentInChildren<Collider>()->WorldBounds().center + kBack * 1.5F);
    StepSeconds(0.2F);
    ASSERT_EQ(arrow.Owner().Parent(), &half->Owner());
    half->GetComponent<PooledObject>()->Recycle();
    Step();
    EXPECT_TRUE(arrow.PooledObject()->IsInPool);
    EXPECT_EQ(deaths.size(), 1U);
}

TEST_F(ArcheryTest, ADeferredResetGivesBothHandsBackInTimeOrWhenTheBowIsDropped) {
    Bow& bow = TakeBow();
    const auto areTracked = [] {
        return Rig().LeftHandInput()->AutoUpdateRotation && Rig().RightHandInput()->AutoUpdatePosition;
    };
    // The waiting round has to come first, because the other one drops the bow and leaves nothing
    // to draw.
    for (const bool drops : {false, true}) {
        Draw(0.3F);
        bow.Release(false, false);
        Loose();
        // The draw has taken over the left hand's rotation and the right hand's position. This
        // release leaves both that way until time passes or the bow is dropped.
        EXPECT_FALSE(areTracked());
        drops ? Release(kLeftHand) : StepSeconds(0.5F);
        EXPECT_TRUE(areTracked());
    }
}

}  // namespace
}  // namespace orvex
