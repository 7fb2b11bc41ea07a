/*
 * Swings, thrusts and throws a blade at fruit, bombs and props, and checks what is cut, knocked
 * away, skewered or left alone. The fixture arms the right hand and collects combo sizes and the
 * names of sliced props from the global event, next to the cuts that its base records. Swings are
 * posed frame by frame around a target, so speed, reach and arc decide the outcome. Wind up before
 * hanging the fruit wherever the way back could touch it, and sway afterwards where a combo or
 * trail needs time to end. Several tests change the game from inside a callback, while the stroke
 * is still being worked out.
 */
#include <fmt/format.h>

#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/pools/pooled_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/weapon_trail.h"
#include "game/manager/game_manager.h"
#include "game/spawning/simple_spawner.h"
#include "gameplay/fruit/bomb.h"
#include "support/allocation_counter.h"
#include "support/game/fruit_test.h"

namespace orvex {
namespace {

using testing::ElementsAre;

constexpr Vec3 kTarget{0, 1.3F, 1};

class BladeTest : public FruitTest {
public:
    BladeTest() {
        GameEvent::OnEventTriggered->Subscribe(&listener, [this](const GameEvent& event) {
            if (const auto* combo = Cast<GameEventCombo>(&event)) combos.push_back(combo->m_fruitsSliced);
            if (const auto* prop = Cast<GameEventSlicedEnvironmentalObject>(&event)) props.push_back(prop->m_objectID);
        });
    }

    /// Runs the point of the blade into a new fruit.
    Fruit& Thrust(std::string_view kind) {
        // The wind-up comes before the fruit exists, so it cannot touch it. The hand then goes
        // from 1.2 m to 0.85 m behind the target in 0.15 s, a stab of about 2.3 m/s with no
        // sideways motion.
        WindUp(kRightHand, kTarget, {.reach = 1.2F, .arc = 0});
        Fruit& fruit = Hang(kind, kTarget);
        MoveHand(kRightHand, kTarget + kBack * 0.85F, 0.15F);
        Step(4);
        return fruit;
    }

    /// A point of the default swing, that many degrees after its target.
    static Vec3 OnArc(float degrees) { return kTarget + kBack * 0.6F + AngleAxis(degrees, kRight) * kForward * 0.6F; }

    Blade& blade = Arm();
    std::vector<int> combos;
    std::vector<std::string> props;
};

TEST_F(BladeTest, SwingCutsWithTrailAndPulse) {
    Hang("apple", kTarget).WaveId = 7;
    float pulse = 0;
    WindUp(kRightHand, kTarget);
    Sway(kRightHand, 0.5F);
    // The trail is inactive until a swing, so the search has to include inactive objects to find
    // it.
    const Ref<WeaponTrail> trail = blade.GetComponentInChildren<WeaponTrail>(Inactive::Include);
    EXPECT_FALSE(trail->IsActiveAndEnabled());
    for (float degrees = -40; degrees <= 30; degrees += 10) {
        PoseInSwing(kRightHand, kTarget, {}, degrees);
        Step();
        // Keeps the strongest value of all frames, since the pulse may have faded by the end of
        // the swing.
        pulse = std::max(pulse, Vibration(kRightHand));
    }

    ASSERT_EQ(cuts.size(), 1U);
    EXPECT_EQ(cuts[0].m_slicingEntityId, "BLADE0");
    EXPECT_EQ(cuts[0].m_slicingEntityType, "blade_reed");
    EXPECT_EQ(cuts[0].m_waveId, 7);
    EXPECT_TRUE(cuts[0].m_meleeWeaponSlice);
    // A downward swing moves in the plane of y and z, so the cut faces along x. Either side may
    // count as the front, hence the absolute value.
    EXPECT_NEAR(std::abs(cuts[0].m_slicePlane.normal.x), 1, 1e-3F);
    EXPECT_LT(cuts[0].m_sliceVelocity.y, -4);
    EXPECT_GT(pulse, 0.5F);
    EXPECT_TRUE(trail->IsActiveAndEnabled());
    Sway(kRightHand, 1);
    EXPECT_FALSE(trail->IsActiveAndEnabled());
}

TEST_F(BladeTest, FastSwingNeverPassesThroughFruit) {
    Blade& left = Arm(kLeftHand, "blade_jade");
    // The fixed seed gives the same swings in every run, so a failure can be repeated.
    RandomSource random(5);
    for (const float hertz : {72.0F, 90.0F, 120.0F}) {
        // Physics and frames keep the same pace. At 20 m/s and 72 Hz the blade moves about 0.28 m
        // in a frame, so checking only where it stands each frame could miss a fruit.
        Time::SetPhysicsStep(1 / hertz);
        for (int attempt = 0; attempt < 60; ++attempt) {
            const HandSide side = attempt % 2 ? kLeftHand : kRightHand;
            const Swing swing{.direction = AngleAxis(random.Range(0.0F, 360.0F), kForward) * kUp,
                              .speed = 20,
                              .reach = random.Range(0.2F, 0.85F),
                              .arc = random.Range(150.0F, 190.0F),
                              .frameTime = 1 / hertz};
            const std::size_t before = cuts.size();
            WindUp(side, kTarget, swing);
            Hang(attempt % 3 ? "strawberry" : "watermelon", kTarget);
            SwingThrough(side, kTarget, swing);
            Step(2, swing.frameTime);
            ASSERT_EQ(cuts.size(), before + 1) << hertz << " Hz, reach " << swing.reach;
            EXPECT_EQ(cuts.back().m_slicingEntityId, (side == kLeftHand ? left : blade).SlicerId());
            // Parks the hand behind the player, where it cannot touch the fruit of the next
            // attempt, which the other hand cuts.
            PlaceHand(side, {0, 1, -1});
        }
    }
}

TEST_F(BladeTest, SlowSwingKnocksFruitAway) {
    int deflections = 0;
    Fruit::OnFruitDeflected->Subscribe(&listener, [&] { ++deflections; });
    Fruit& fruit = Hang("apple", kTarget);
    SwingThrough(kRightHand, kTarget, {.direction = kLeft, .speed = 1, .arc = 50});

    EXPECT_TRUE(cuts.empty());
    EXPECT_EQ(deflections, 1);
    EXPECT_EQ(fruit.SliceableObject()->DeflectorType(), "blade_reed");
    // The swing goes left, so the fruit must take on speed towards negative x.
    EXPECT_LT(fruit.Rigidbody()->Velocity().x, -0.3F);
}

TEST_F(BladeTest, AFruitThatWaitsToBeCutWaitsThroughASlowSwing) {
    // Nothing would put either back: the tutorial's practice fruit, and the one that starts an arena's game.
    for (const std::string_view waiting : {"tutorial/parts/practice_fruit", "spawners/start_fruit"}) {
        auto& spawner = Spawn<SimpleSpawner>(fmt::format(R"({{ "from": "@templates/{}", "position": [{}, {}, {}] }})",
                                                         waiting, kTarget.x, kTarget.y, kTarget.z));
        int cutsOfIt = 0;
        spawner.m_onFruitSliced.Subscribe(&listener, [&] { ++cutsOfIt; });
        spawner.Spawn();
        Step();
        const Ref<Fruit> fruit = spawner.CurrentFruit();
        ASSERT_TRUE(fruit) << waiting;

        // The same slow swing that knocks an ordinary fruit away must neither move this one nor
        // mark it as deflected.
        SwingThrough(kRightHand, kTarget, {.direction = kLeft, .speed = 1, .arc = 50});
        StepSeconds(1);
        EXPECT_FALSE(fruit->SliceableObject()->HasBeenDeflected()) << waiting;
        EXPECT_LT(Distance(fruit->Owner().Position(), kTarget), 0.01F) << waiting;

        SwingThrough(kRightHand, kTarget);
        EXPECT_EQ(cutsOfIt, 1) << waiting;
        // Clears the target before the second kind of spawner is put in the same place.
        Destroy(spawner.Owner());
        StepSeconds(1);
    }
}

TEST_F(BladeTest, EachSectionHasItsOwnThreshold) {
    using Section = Blade::BladeSection;
    PlaceHand(kRightHand, {0, 1, 0});
    // Hung far above the hand, the apple only serves as an argument and nothing really hits it.
    const SliceableObjectBase& apple = *Hang("apple", {0, 9, 0}).SliceableObject();
    // The blade points up with its edge forward, and along is the contact's place from base to
    // tip. Speeds differ by section: the edge cuts at 2 but not at 1, the side at 5 but not at 3,
    // and the tip lengthwise at 4 but not at 3. The handle does not cut even at 20.
    struct Case {
        float along;
        Vec3 blade, fruit;
        Section section;
        bool cuts;
    };
    // The section follows from the blade's speed relative to the fruit: 0.3 forward against a
    // fruit moving forward at 7 leaves -6.7, a hit with the back. A fast fruit also helps the cut,
    // but the blade must move too, as 0.3 is enough and 0.2 is not.
    for (const Case& hit : std::initializer_list<Case>{
             {0.5F, {0, 0, 2}, kZero, Section::Edge, true},
             {0.5F, {0, 0, 1}, kZero, Section::Edge, false},
             {0.5F, {0, 0, -2}, kZero, Section::Back, true},
             {0.5F, {3, 0, 0}, kZero, Section::Side, false},
             {0.5F, {-5, 0, 0}, kZero, Section::Side, true},
             {0.5F, {0, 0, 0.3F}, {0, 0, -7}, Section::Edge, true},
             {0.5F, {0, 0, 0.2F}, {0, 0, -7}, Section::Edge, false},
             {0.5F, {0, 0, 0.3F}, {0, 0, 7}, Section::Back, true},
             {0.5F, {0, 0, 0.3F}, {20, 0, 0}, Section::Side, false},
             {0.05F, {0, 0, 20}, kZero, Section::Handle, false},
             {0.95F, {0, 0, 2}, kZero, Section::Tip, true},
             {0.95F, {0, 3, 0}, kZero, Section::Tip, false},
             {0.95F, {0, 4, 0}, kZero, Section::Tip, true},
         }) {
        SCOPED_TRACE(fmt::format("{} {} {}", hit.along, hit.blade, hit.fruit));
        EXPECT_EQ(blade.GetBladeSectionHit(kZero, kUp, kForward, kUp * hit.along, hit.blade, hit.fruit), hit.section);
        EXPECT_EQ(blade.CanSlice(apple, hit.section, hit.blade, hit.blade, hit.fruit), hit.cuts);
    }
}

TEST_F(BladeTest, OneSwingMakesOneCombo) {
    Time::SetPhysicsStep(4 * kFrameTime);  // Cut fruit lingers for several frames, and must count only once.
    for (const float degrees : {-20.0F, 0.0F, 20.0F}) Hang("plum", OnArc(degrees));
    SwingThrough(kRightHand, kTarget, {.speed = 5, .arc = 140});
    // The combo stays open at the end of the swing. It is reported once, with all three fruits,
    // when no more cuts follow.
    EXPECT_TRUE(combos.empty());
    Sway(kRightHand, 1);
    EXPECT_THAT(combos, ElementsAre(3));
}

TEST_F(BladeTest, BombClearsTheAirAndDropsTheCombo) {
    std::vector<Bomb::ExplosionReason> explosions;
    // Starts at -1, so a handler that never ran cannot pass for an empty sky.
    int leftInTheAir = -1;
    Bomb::OnBombExploded->Subscribe(&listener, [&](Bomb&, Bomb::ExplosionReason reason) {
        explosions.push_back(reason);
        // Counted before the handler clears anything itself, so zero shows that the explosion has
        // already removed the rest.
        leftInTheAir = Manager().FruitAlive();
        Manager().DestroyAllFruit(true);  // As the game that the bomb ends does.
    });
    Hang("plum", OnArc(-35));
    Hang("bomb", kTarget);
    // Lies past the bomb on the stroke, so only the explosion may remove it. The pear is out of
    // reach altogether.
    Hang("plum", OnArc(10) + kForward * 0.2F);
    Hang("pear", {2, 2, 4});
    SwingThrough(kRightHand, kTarget, {.speed = 6, .arc = 140});
    Sway(kRightHand, 1);

    EXPECT_THAT(explosions, ElementsAre(Bomb::ExplosionReason::Sliced));
    // The first plum and the bomb are cut, and that plum must not turn into a combo later.
    EXPECT_EQ(cuts.size(), 2U);
    EXPECT_EQ(leftInTheAir, 0);
    EXPECT_EQ(Manager().FruitAlive(), 0);
    EXPECT_TRUE(combos.empty());
}

TEST_F(BladeTest, ABladePutAwayByTheBombItCutCutsNothingMore) {
    // As when the bomb ends the game, and the game sends the weapons back to their pools.
    const Ref<Blade> held = blade;  // Without a pool to go back to, a recycled blade is destroyed.
    // Puts the blade away from inside the report of its own cut, while the crate is still ahead in
    // the same stroke.
    Bomb::OnBombExploded->Subscribe(&listener, [&] { held->GetComponent<PooledObject>()->Recycle(); });
    Hang("plum", OnArc(-35));
    Hang("bomb", kTarget);
    // Nearer the tip and a little aside: the same stroke reaches it just after the bomb.
    const Vec3 crate = kTarget + kForward * 0.16F + kRight * 0.04F + kUp * 0.03F;
    const auto& box = Spawn<SliceableObjectBase>(
        fmt::format(R"({{ "name": "Crate", "position": [{}, {}, {}], "BoxCollider": {{ "m_size": 0.1 }},
                          "SliceableObjectBoxCollider": {{ "m_boxCollider": "." }}, "EnvironmentSlice": {{}} }})",
                    crate.x, crate.y, crate.z));
    SwingThrough(kRightHand, kTarget, {.speed = 6, .arc = 140});
    Step(3);

    EXPECT_EQ(cuts.size(), 2U);
    EXPECT_EQ(cuts.back().m_fruitConfig->Name(), "bomb");
    EXPECT_TRUE(props.empty());
    EXPECT_FALSE(box.HasBeenDeflected());
    // A Ref can tell that its object is gone, which a plain reference cannot, so it is tested
    // before use.
    EXPECT_FALSE(held && held->Owner().IsActive());
}

TEST_F(BladeTest, NothingIsCutDuringOrAcrossAPause) {
    GameEventGamePaused pause;
    pause.m_isPaused = true;
    Hang("apple", kTarget);
    pause.Trigger();
    SwingThrough(kRightHand, kTarget);
    Step(5);
    pause.m_isPaused = false;
    pause.Trigger();
    // The blade ended the paused swing beyond the apple. On resuming it must not treat the way
    // from its old place to the new one as a stroke.
    Sway(kRightHand, 0.2F);
    EXPECT_TRUE(cuts.empty());
}

TEST_F(BladeTest, ThrustsFillTheSkewerAndASwipeEmptiesIt) {
    Fruit& first = Thrust("apple");
    ASSERT_TRUE(first.IsSkewered());
    // A skewered fruit moves with the blade and has no body of its own, and it no longer counts as
    // active in the game.
    EXPECT_FALSE(first.Rigidbody());
    EXPECT_FALSE(Manager().HasAnyActiveFruitOrBombs());

    Fruit& second = Thrust("apple");
    ASSERT_EQ(blade.Skewered().size(), 2U);
    // The blade points forward, so the newer fruit sits nearer the tip and the older one nearer
    // the hand.
    EXPECT_NEAR(second.Owner().Position().z - first.Owner().Position().z, 0.224F, 0.02F);
    EXPECT_TRUE(cuts.empty());

    for (int more = 0; more < 3; ++more) Thrust("apple");
    ASSERT_FALSE(cuts.empty());
    EXPECT_EQ(cuts[0].m_fruitId, 1);
    // A zero velocity tells this cut from a swing: a thrust onto a full skewer made it.
    EXPECT_EQ(cuts[0].m_sliceVelocity, kZero);
    // Five apples were thrust, and each must be either cut or still on the blade, not lost or
    // counted twice.
    EXPECT_EQ(cuts.size() + blade.Skewered().size(), 5U);

    SwingThrough(kRightHand, kTarget, {.speed = 15});
    EXPECT_TRUE(blade.Skewered().empty());
    EXPECT_EQ(cuts.size(), 5U);
}

TEST_F(BladeTest, SkewerSurvivesTheGameEndingInMidSwipe) {
    for (int fruit = 0; fruit < 3; ++fruit) Thrust("plum");
    ASSERT_EQ(blade.Skewered().size(), 3U);
    // The first cut destroys the remaining fruit while the blade is still emptying its skewer, so
    // the other two must go without a cut.
    Fruit::OnFruitSliced->Subscribe(&listener, [] { Manager().DestroyAllFruit(true); });
    SwingThrough(kRightHand, kTarget, {.speed = 15});
    EXPECT_EQ(cuts.size(), 1U);
    EXPECT_TRUE(blade.Skewered().empty());
}

TEST_F(BladeTest, RulesCanForbidSkewering) {
    *GameManager::GameRulesAllowSkewering = false;
    // The same thrust skewers an apple when the rule allows it.
    EXPECT_FALSE(Thrust("apple").IsSkewered());
}

TEST_F(BladeTest, ReleasedBladeCutsOnlyWhileItFlies) {
    PlaceHand(kRightHand, {0, 1, 0});
    Release(kRightHand);
    Grabbable& grabbable = *blade.GetComponent<Grabbable>();
    grabbable.OnRelease.Raise(grabbable);  // With no hand to let go.
    // Without gravity or speed the blade hangs still, so only the fruit brings any motion to the
    // first meeting.
    grabbable.Rigidbody()->SetUseGravity(false);
    grabbable.Rigidbody()->SetVelocity(kZero);
    Throw("apple", {0, 1.5F, 1}, {0, 0, -8}, kZero);
    Hang("apple", {0, 1.5F, 2});
    StepSeconds(0.3F);
    // An apple coming at 8 m/s is not cut by a resting blade, however fast they meet.
    EXPECT_TRUE(cuts.empty());

    grabbable.Rigidbody()->SetVelocity({0, 0, 6});
    // At 6 m/s the blade covers up to 3 m in this time, enough to reach the apple that waits at z
    // 2.
    StepSeconds(0.5F);
    EXPECT_EQ(cuts.size(), 1U);
}

TEST_F(BladeTest, PropsOfEveryShapeReactOnceToASwing) {
    Spawn(R"({ "from": "@templates/props/cutting_pole", "position": [0, 0, 1] })");
    Spawn(R"({ "name": "Crate", "position": [2, 1.3, 1], "BoxCollider": { "m_size": 0.2 },
               "SliceableObjectBoxCollider": { "m_boxCollider": ".", "m_canBeDeflected": false },
               "EnvironmentSlice": { "m_minHitRepeatTime": 0.3 } })");
    StepSeconds(0.5F);
    for (const Vec3& target : {kTarget, Vec3(2, 1.3F, 1), kTarget}) {
        SwingThrough(kRightHand, target, {.direction = kLeft});
        StepSeconds(0.3F);
    }
    // One reaction for each swing, though the blade touches a prop for several frames. The pole
    // must be ready again by the third swing.
    EXPECT_THAT(props, ElementsAre("CuttingPole", "Crate", "CuttingPole"));
    EXPECT_TRUE(combos.empty());
}

TEST_F(BladeTest, BlitzLookIsItsOwnAndEndsWhenItIsPutAway) {
    const Renderer& steel = *blade.GetComponent<MeshRenderer>();
    // Kept by reference, so that the end of the test can compare addresses and not just looks.
    const Material& plain = steel.SharedMaterial();
    blade.SetComboBlitzEffectActive(true, 2);
    EXPECT_TRUE(steel.SharedMaterial().HasKeyword("_BLITZ_ON"));
    EXPECT_EQ(steel.SharedMaterial().GetInt("_BlitzSpeed"), 14);
    // The effect must work on a copy, or other objects that share this material would light up
    // too.
    EXPECT_FALSE(plain.HasKeyword("_BLITZ_ON"));

    blade.Owner().SetActive(false);
    blade.Owner().SetActive(true);
    EXPECT_EQ(&steel.SharedMaterial(), &plain);
    EXPECT_FALSE(Find("Blitz").IsActive());
}

TEST_F(BladeTest, AnAttachmentKeepsItsPlaceOnTheBladeWhateverMovesIt) {
    Press(kLeftHand);
    // The charm starts 0.3 m to the side, so finding it in place shows that the attachment has
    // moved it there.
    const Ref<Blade> charmed = Spawn<Blade>(R"({ "from": "@templates/weapons/blade_reed",
        "BladeAttachment": { "m_attachmentTransform": "Charm", "m_attachmentLocalPosition": [0, 0.4, -0.03] },
        "children": [{ "name": "Charm", "position": [0.3, 0, 0] }] })");
    const Ref<Object> charm = charmed->Owner().Find("Charm");
    ASSERT_TRUE(charm);
    HandOn(kLeftHand).ForceGrab(*charmed->GetComponent<Grabbable>());
    const Vec3 place(0, 0.4F, -0.03F);
    // Both spaces are checked, since a right local position could still go with a world position
    // left behind by the moving blade.
    const auto isInPlace = [&] {
        return Distance(charm->LocalPosition(), place) < 1e-5F &&
               Distance(charm->Position(), charmed->Owner().TransformPoint(place)) < 1e-4F;
    };
    Step();
    EXPECT_TRUE(isInPlace());

    WindUp(kLeftHand, kTarget);
    for (float degrees = -40; degrees <= 40; degrees += 10) {
        // Pushes the charm away in each frame before the blade moves, so it has to be put back
        // every time and not just once.
        charm->SetPosition(charm->Position() + kUp * 0.2F);
        PoseInSwing(kLeftHand, kTarget, {}, degrees);
        Step();
        EXPECT_TRUE(isInPlace()) << degrees;
    }
}

TEST_F(BladeTest, ScanningAllocatesNothing) {
    PlaceHand(kRightHand, {0, 1, 0});
    // Integer division makes five rows of ten, with x from -1.5 to 1.2 and y from 1 to 2.2.
    for (int i = 0; i < 50; ++i) Hang("apple", {i % 10 * 0.3F - 1.5F, 1 + i / 10 * 0.3F, 1});
    // Buffers may grow during these two seconds. Counting starts afterwards and so sees only the
    // steady state.
    Sway(kRightHand, 2);
    const AllocationCounter allocations;
    Sway(kRightHand, 1);
    EXPECT_EQ(allocations.Count(), 0U);
}

}  // namespace
}  // namespace orvex
