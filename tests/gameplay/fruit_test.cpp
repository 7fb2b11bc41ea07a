/*
 * Throws, hangs and cuts fruit and bombs in a stepped simulation, then compares positions, speeds,
 * counts and recorded events with values worked out by hand. Fruit reach the field through the
 * current manager, a cut adds an entry to the fixture's `cuts`, and time passes when a test steps
 * it. Fruit, halves, splashes and attachments come from object pools, so several tests check that
 * a returned object starts its next life without traces of the last. Handlers are tied to the
 * fixture's `listener`. The bomb tests extend the same fixture with a record of explosions.
 */
#include "support/game/fruit_test.h"

#include <fmt/format.h>

#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/types/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/sprite_renderer.h"
#include "game/rhythm/spawner_beat_grid.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "gameplay/fruit/bomb.h"
#include "gameplay/fruit/fruit_attachment.h"
#include "gameplay/fruit/fruit_config_holder.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/slicing/explosive_force.h"

namespace orvex {
namespace {

// Shared spawn point; expected positions below are written as offsets from it.
constexpr Vec3 kAhead{0, 2, 3};

void SetGamePaused(bool paused) {
    GameEventGamePaused event;
    event.m_isPaused = paused;
    event.Trigger();
}

Ref<FruitAttachment> Propeller() { return Content::Load<FruitAttachment>("templates/fruit/propeller"); }

TEST_F(FruitTest, FliesOnItsOwnClockAndStandsStillInAPause) {
    // Climbing 1.75 in one second from an upward speed of 3.5 means a steady downward pull of
    // about 3.5, far weaker than real gravity.
    Fruit& fruit = Throw("apple", kAhead, {1, 3.5F, 0});
    StepSeconds(1);
    EXPECT_LT(Distance(fruit.Rigidbody()->Position(), kAhead + Vec3(1, 1.75F, 0)), 0.05F);

    SetGamePaused(true);
    const Vec3 held = fruit.Rigidbody()->Position();
    StepSeconds(1);
    // Exact equality is intended: a paused fruit may not creep at all, whereas the moving checks
    // allow 0.05.
    EXPECT_EQ(fruit.Rigidbody()->Position(), held);

    SetGamePaused(false);
    *FruitPhysics::BlitzDtMultiplier = 2;
    // With the multiplier at 2, half a second carries the fruit as far as a full second did
    // before, so x goes from 1 to 2 at a speed of 1.
    StepSeconds(0.5F);
    EXPECT_NEAR(fruit.Rigidbody()->Position().x, 2, 0.05F);
}

TEST_F(FruitTest, KeepsItsSpeedWhenItLandsAndThenGoesAway) {
    SpawnFloor();
    Fruit& fruit = Throw("apple", {0, 1, 3}, {3, 0, 0});
    int landings = 0;
    fruit.OnThisFruitGrounded.Subscribe(&listener, [&] { ++landings; });
    ASSERT_TRUE(StepUntil([&] { return fruit.IsGrounded; }));
    EXPECT_FLOAT_EQ(fruit.Rigidbody()->Velocity().x, 3);
    EXPECT_EQ(fruit.Owner().Layer(), Layers::FruitDead());
    // The landed fruit is on the dead layer and takes no cut, so nothing is recorded until it is
    // reused further down.
    Cut(fruit);
    EXPECT_TRUE(cuts.empty());

    Step(10);
    const Vec3 velocity = fruit.Rigidbody()->Velocity();
    SetGamePaused(true);
    Step(5);
    // The pause is raised twice and lifted once. If the repeat stored the velocity afresh, it
    // could store that of a body already held still, and the fruit would not regain its motion.
    SetGamePaused(true);
    SetGamePaused(false);
    EXPECT_EQ(fruit.Rigidbody()->Velocity(), velocity);

    StepSeconds(2.1F);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(fruit.IsLive);
    // The same address shows that the pool hands the landed apple out again as a pear. The cut
    // that follows proves that its grounded state was reset, since the same object refused one
    // above.
    EXPECT_EQ(&Hang("pear", kAhead), &fruit);
    Cut(fruit);
    EXPECT_EQ(cuts.size(), 1U);
}

TEST_F(FruitTest, RisesThroughTheGroundAndIsRemovedWhenOldOrLost) {
    SpawnFloor();
    // Starts under the floor and moves up at 3 with no pull on it, so it crosses the ground from
    // below. That crossing must not count as a landing, which would stop it from being cut.
    Fruit& rising = Throw("apple", {0, -0.3F, 3}, {0, 3, 0}, kZero);
    // Falls from -99 at 5 or faster, so it is below -104 when the second is over and has been
    // given up as lost.
    Fruit& lost = Throw("apple", {0, -99, 3}, {0, -5, 0});
    StepSeconds(1);
    EXPECT_FALSE(rising.IsGrounded);
    EXPECT_FALSE(lost.IsLive);
    // Brings the age to 20.1 seconds. The rising fruit never landed, so it is removed without the
    // help of the ground.
    StepSeconds(19.1F);
    EXPECT_EQ(Manager().FruitAlive(), 0);
}

TEST_F(FruitTest, EveryKindPartsAlongAnyCutAndReturnsToItsPools) {
    SpawnFloor();
    // A fixed seed gives the same cut planes on each run, so a failure can be repeated.
    RandomSource random(3);
    for (const Ref<FruitConfig>& config : FruitConfigHolder::Instance->FruitConfigs()) {
        if (config->m_isBomb) continue;
        SCOPED_TRACE(config->Name());
        const Vec3 normal = random.OnSphere();
        Fruit& fruit = Hang(config->Name(), kAhead);
        // The blade moves at 10 along a line within the cut plane, because the velocity is
        // perpendicular to the normal.
        Cut(fruit, Perpendicular(normal) * 10.0F, normal);
        // A second cut on a fruit that has already parted must add neither a record nor halves;
        // the totals after the loop would show it.
        Cut(fruit);

        // New halves join the end of the list, so the last two belong to this fruit. Taking
        // `last(2)` requires that the list holds at least two, so it relies on the cut above
        // having worked.
        const auto halves = std::span(Manager().LiveFruitHalves()).last(2);
        const Vec3 leftSide = halves[0]->Owner().Forward();
        // The absolute value accepts either sign, since the first half may face along the normal
        // or against it.
        EXPECT_NEAR(std::abs(Dot(leftSide, normal)), 1, 1e-4F);
        // The halves must fly apart: one moves faster than 1 towards its own side, the other
        // faster than 1 the opposite way.
        EXPECT_GT(Dot(halves[0]->Rigidbody()->Velocity(), leftSide), 1);
        EXPECT_LT(Dot(halves[1]->Rigidbody()->Velocity(), leftSide), -1);
    }
    EXPECT_EQ(Manager().LiveFruitHalves().size(), 2 * cuts.size());
    // Seventeen kinds are not bombs, and one cut counts for each, which makes 34 halves.
    EXPECT_EQ(cuts.size(), 17U);
    StepSeconds(4);
    EXPECT_TRUE(Manager().LiveFruitHalves().empty());
}

TEST_F(FruitTest, EveryHalfFallsAsleepOnTheGroundBeforeItGoesBackToItsPool) {
    SpawnFloor();
    // The same seed with one draw per kind gives the same cut planes as the test above.
    RandomSource random(3);
    for (const Ref<FruitConfig>& config : FruitConfigHolder::Instance->FruitConfigs()) {
        if (config->m_isBomb) continue;
        const Vec3 normal = random.OnSphere();
        Fruit& fruit = Hang(config->Name(), kAhead);
        Cut(fruit, Perpendicular(normal) * 10.0F, normal);
        Cut(fruit);
    }
    // Three seconds lies inside the halves' lifetime; the test above finds them all gone after
    // four.
    StepSeconds(3);
    const std::vector<Ref<FruitHalf>>& halves = Manager().LiveFruitHalves();
    // Has to stop the test on failure: with the halves already back in their pools, the loop below
    // would check nothing and pass.
    ASSERT_EQ(halves.size(), 34U);
    for (const Ref<FruitHalf>& half : halves) {
        EXPECT_TRUE(half->Rigidbody()->IsSleeping()) << half->Owner().Name();
        EXPECT_LT(half->Owner().Position().y, 0.2F) << half->Owner().Name();
    }
}

TEST_F(FruitTest, HalvesShowTheirFleshAndWaitOutAPause) {
    Cut(Hang("watermelon", kAhead));
    const FruitHalf& left = *Manager().LiveFruitHalves()[0];
    StepSeconds(0.3F);
    // A forward z above 0.7 means that the half has turned to within about 45 degrees of the z
    // axis, as cos 45° is 0.707.
    EXPECT_GT(left.Owner().Forward().z, 0.7F);

    SetGamePaused(true);
    // Gives the pause two frames to take hold before the position is noted.
    Step(2);
    const Vec3 held = left.Owner().Position();
    // Longer than the four seconds in which halves otherwise return to their pools, so the count
    // below shows that their lifetime stands still too, not just their motion.
    StepSeconds(5);
    EXPECT_EQ(left.Owner().Position(), held);
    EXPECT_EQ(Manager().LiveFruitHalves().size(), 2U);
}

TEST_F(FruitTest, HalfCollidesWhenItsTimerLandsOnZeroAndTakesItsEffectsWithIt) {
    // The delay is exactly two steps of 0.015625. Both are powers of two, so the subtraction
    // leaves exactly zero without rounding, and a timer that waited to fall below zero would be
    // one step late.
    FruitHalf& half =
        Spawn<FruitHalf>(R"({ "Rigidbody": {}, "PooledObject": {}, "FruitHalf": { "m_physicsDelay": 0.03125 } })");
    half.Rigidbody()->SetDetectCollisions(false);
    Step(1, 0.015625F);
    EXPECT_FALSE(half.Rigidbody()->DetectsCollisions());
    Step(1, 0.015625F);
    EXPECT_TRUE(half.Rigidbody()->DetectsCollisions());

    // The effect is parented to the half, so recycling the half could strand it or take it out of
    // its own pool.
    const Ref<Object> effect = ObjectPool::GetObject(Content::Load<Object>("templates/fruit/slash"), &half.Owner());
    half.GetComponent<PooledObject>()->Recycle();
    Step();
    // The reference is tested first, so an effect destroyed along with the half fails here instead
    // of being dereferenced.
    EXPECT_TRUE(effect && effect->GetComponent<PooledObject>()->IsInPool);
}

TEST_F(FruitTest, ScoresTheDirectionOfACut) {
    // Spawns a fresh apple that asks for the given direction, cuts it, and reads the score from
    // the newest record. The cross product gives a normal at right angles to the blade's path.
    const auto score = [&](Fruit::SliceDirection direction, Vec3 velocity) {
        Cut(*Manager().SpawnFruit(ConfigOf("apple"), direction, kAhead), velocity, Cross(velocity, kForward));
        return cuts.back().m_directionalSliceScore;
    };
    // Here -1 stands for a fruit that asks for no direction. A cut the wrong way therefore has to
    // bottom out at 0, although the cosine of opposite directions is also -1.
    EXPECT_EQ(score(Fruit::SliceDirection::None, kDown), -1);
    EXPECT_NEAR(score(Fruit::SliceDirection::Down, kDown), 1, 1e-5F);
    EXPECT_EQ(score(Fruit::SliceDirection::Up, kDown), 0);
    // Straight down is 45 degrees away from down-left, and cos 45° is 0.7071.
    EXPECT_NEAR(score(Fruit::SliceDirection::DownLeft, kDown), 0.7071F, 1e-3F);
    // A stroke mostly into the depth. Its plain cosine with left would be 1/√101, about 0.1, and
    // dropping the depth altogether would give 1; the score lies between the two.
    EXPECT_NEAR(score(Fruit::SliceDirection::Left, {-1, 0, 10}), 0.7071F, 1e-3F);

    // The direction is drawn at random, so repeated spawns make it likely that several directions
    // are seen.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Fruit& fruit = *Manager().SpawnFruit(ConfigOf("apple"), Fruit::SliceDirection::Random, kAhead);
        // The arrow on the fruit must point the way that the scoring will demand, otherwise a
        // player who follows it loses score.
        EXPECT_LT(
            Distance(fruit.Owner().Find("Arrow")->Up(), Fruit::GetLocalSliceDirection(fruit.RequiredSliceDirection())),
            1e-4F);
    }
}

TEST_F(FruitTest, MultiSliceableFruitTakesCutsAtIntervals) {
    ConfigOf("pomegranate")->m_isMultiSliceable = true;
    Fruit& fruit = Hang("pomegranate", kAhead);
    // Cuts come on frames 0 to 10 and three count, which fits an interval of four or five frames:
    // 0, 4, 8 or 0, 5, 10.
    for (int frame = 0; frame < 11; ++frame) {
        Cut(fruit);
        Step();
    }
    EXPECT_EQ(cuts.size(), 3U);
    EXPECT_TRUE(fruit.IsLive);
    EXPECT_TRUE(Manager().LiveFruitHalves().empty());
}

TEST_F(FruitTest, CutThatRestartsTheGameSparesTheNewFruit) {
    int ends = 0;
    Fruit::OnFruitSelfDestructed->Subscribe(&listener, [&] { ++ends; });
    // Runs while the cut is still being carried out. It clears the field and throws a pear, so
    // whatever the cut does afterwards to finish off its apple must not reach the newcomer.
    Fruit::OnFruitSliced->Subscribe(&listener, [] {
        Manager().DestroyAllFruit(true);
        Throw("pear", kAhead, kUp, kZero);
    });
    Cut(Hang("apple", kAhead));
    // Leaves time for a delayed removal of the apple to strike the pear by mistake.
    StepSeconds(0.5F);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(Manager().FruitAlive(), 1);
    // Thrown upwards at 1 without a pull, the pear should be half a unit higher, which shows that
    // its flight was not disturbed either.
    EXPECT_NEAR(Manager().LiveFruit()[0]->Owner().Position().y, kAhead.y + 0.5F, 0.05F);
}

TEST_F(FruitTest, MassCutsReachEveryFruit) {
    Fruit& spared = Hang("apple", kAhead);
    for (const float x : {1.0F, 2.0F}) Hang("kiwi", kAhead + kRight * x);
    // Spares the apple, so the first two records are the kiwis; the explosion then reaches the one
    // fruit left and adds the third.
    Manager().SliceAllFruit(true, &spared);
    Manager().ExplodeAllFruit(kZero, true, false, 10, 10);
    ASSERT_EQ(cuts.size(), 3U);
    EXPECT_EQ(cuts[1].m_slicingEntityId, "BOMB");
    EXPECT_EQ(cuts[2].m_slicingEntityId, "EXPLOSION");
    EXPECT_NEAR(Length(cuts[2].m_fruitVelocity), 10, 1e-4F);
}

TEST_F(FruitTest, OptimisedMeshNeedsExactlyItsBuildAndHeadset) {
    Platform::ProviderBase::Instance->GenericHeadsetModel = HeadsetModels::Quest;
    // Builds an inactive holder around an apple whose optimised mesh is the plum's, so the
    // returned name tells which mesh was picked. The doubled braces are literal braces to the
    // formatter.
    const auto meshFor = [&](std::string_view entry) {
        return Spawn<FruitConfigHolder>(fmt::format(R"({{ "active": false, "FruitConfigHolder": {{ "m_fruitConfigs": [{{
            "from": "@fruit/apple", "m_optimisedWholeMesh": "@meshes/plum", "m_overrides": [{}] }}] }} }})",
                                                    entry))
            .FruitConfigs()[0]
            ->WholeMesh()
            ->Name();
    };
    EXPECT_EQ(meshFor(R"(["PC", "Quest"])"), "plum");
    // The headset fits but the build does not, and one match is not enough.
    EXPECT_EQ(meshFor(R"(["Other", "Quest"])"), "apple");
    // Quest is in this list, yet a list that also names another headset is not an exact match.
    EXPECT_EQ(meshFor(R"(["PC", ["Quest", "Quest2"]])"), "apple");
}

TEST_F(FruitTest, ManagersKeepToTheirOwn) {
    // Kept as a reference because fruit hung after the second manager appears belong to that one.
    FruitManager& first = Manager();
    Hang("apple", kAhead);
    FruitManager& second = Spawn<FruitManager>(
        R"({ "FruitManager": { "m_purpose": "MultiPlayer", "m_fruitTemplate": "@templates/fruit/fruit" } })");
    Step();
    Fruit& other = Hang("apple", kAhead);
    // Numbering starts again for each manager; a shared counter would give 2 here.
    EXPECT_EQ(other.SpawnId, 1);
    other.SelfDestruct(true);
    EXPECT_EQ(first.FruitAlive(), 1);
    EXPECT_EQ(second.FruitAlive(), 0);

    first.ApplyPurpose(ObjectPool::Purpose::SinglePlayer);
    // Removing the second manager must leave `Instance` on the first and not clear it.
    DestroyImmediate(second.Owner());
    EXPECT_TRUE(FruitManager::Instance == &first);
}

TEST_F(FruitTest, EmptyPoolsOnlySkipTheirStep) {
    // Puts up a pool that names a template but asks for no copies, so that a request for that
    // template finds nothing to lend.
    const auto emptyPoolOf = [&](std::string_view field, std::string_view path) {
        Spawn(fmt::format(R"({{ "ObjectPoolManger": {{}}, "ObjectPool": {{ "{}": "@{}" }} }})", field, path));
    };
    // The fruit and its propeller have to be taken first, while their pools still have something
    // to give.
    Fruit& fruit = Hang("apple", kAhead);
    const Ref<FruitAttachment> propeller = fruit.SetupAttachment(Propeller());
    for (const char* name : {"fruit", "propeller", "broken_propeller", "splash", "slash"})
        emptyPoolOf("m_template", fmt::format("templates/fruit/{}", name));
    emptyPoolOf("m_variationTemplate", "fruit/halves#apple_right");
    // The bomb itself can still be had, but without a propeller to lend the set-up returns null.
    EXPECT_FALSE(Hang("bomb", kAhead).SetupAttachment(Propeller()));

    const ExpectedErrors errors{"Could not create fruit half", "Could not create fruit", "Fruit config is null"};
    Cut(fruit);
    EXPECT_EQ(cuts.size(), 1U);
    // The cut runs to its end: it is recorded and the propeller is put away, although no half or
    // splash could be made.
    EXPECT_FALSE(propeller->Owner().IsActive());
    EXPECT_TRUE(Manager().LiveFruitHalves().empty());
    EXPECT_FALSE(Manager().SpawnFruit(ConfigOf("apple")));
    EXPECT_FALSE(Manager().SpawnFruit(nullptr));
    // The apple and the bomb count; the two failed spawns do not.
    EXPECT_EQ(Manager().NumFruitSpawned, 2);
}

TEST_F(FruitTest, PropellerSitsOnTopAndBreaksIntoPieces) {
    Fruit& fruit = Hang("apple", kAhead);
    const Ref<FruitAttachment> propeller = fruit.SetupAttachment(Propeller());
    EXPECT_NEAR(propeller->Owner().LocalPosition().y, 0.0875F - 0.03F, 1e-3F);
    propeller->SelfDestructIndication(1);
    EXPECT_TRUE(propeller->Owner().Find("Warning")->IsActive());
    Step(5);

    bool hadAttachment = false;
    GameEvent::OnEventTriggered->Subscribe(&listener, [&](const GameEvent& event) {
        // The listener hears events of every type, so the cast picks out the slice and gives null
        // for the rest.
        if (const auto* cut = Cast<GameEventFruitSliced>(&event)) hadAttachment = cut->m_hadAttachment;
    });
    Cut(fruit);
    Step();
    EXPECT_TRUE(hadAttachment);
    // The propeller is inactive by now, which would make `IsActive` false in any case. Its own
    // flag shows that the warning will not still be lit when the propeller is reused.
    EXPECT_FALSE(propeller->Owner().Find("Warning")->IsActiveSelf());
    const Object& rotor = *FindObjectNamed("Rotor");
    // The parent's name tells the flying rotor of the broken copy from that of the whole
    // propeller.
    EXPECT_EQ(rotor.Parent()->Name(), "BrokenPropeller");
    EXPECT_LT(Distance(rotor.Position(), kAhead), 0.3F);
    EXPECT_GT(rotor.GetComponent<Rigidbody>()->Velocity().y, 1);
}

TEST_F(FruitTest, IsRepelledOnlyBySkeweredAndChosenFruit) {
    Fruit& anchor = Hang("apple", kAhead);
    FruitPhysics& near = *Hang("apple", kAhead + kRight * 0.25F).FruitPhysics();
    FruitPhysics& far = *Hang("apple", kAhead + kLeft * 0.9F).FruitPhysics();
    near.m_repelFromOtherFruit = far.m_repelFromOtherFruit = true;
    Step();
    // Willingness to be repelled is not enough: the anchor is neither skewered nor chosen yet, so
    // nothing pushes.
    EXPECT_EQ(near.Velocity, kZero);
    anchor.SliceableObject()->IsSkewered = true;
    far.m_repelFromSpecificFruit = anchor;
    Step();
    // The near fruit, 0.25 away, has the full speed of 10 after one step. The one 0.9 away gains
    // 10 times the frame time, as under an acceleration.
    EXPECT_EQ(near.Velocity, kRight * 10.0F);
    EXPECT_NEAR(far.Velocity.x, -10 * kFrameTime, 1e-5F);
}

TEST_F(FruitTest, HoldsAndFlashesEndEvenWhenCutShort) {
    Fruit& fruit = Throw("apple", kAhead, kRight, kZero);
    fruit.FruitPhysics()->PausePhysics(0.2F);
    // Overlapping holds do not add up. At a speed of 1, 1.4 seconds less 0.4 gives x = 1; a sum of
    // 0.6 would give 0.8, and ending with the first hold would give 1.2.
    fruit.FruitPhysics()->PausePhysics(0.4F);
    StepSeconds(1.4F);
    EXPECT_NEAR(fruit.Owner().Position().x, 1, 0.05F);

    const Material& shared = fruit.MeshRenderer()->SharedMaterial();
    fruit.FruitPhysics()->PausePhysics(1);
    fruit.SetFruitColor(kWhite, 1);
    EXPECT_EQ(shared.GetFloat("_ColorBlendFactor"), 1);
    fruit.SelfDestruct(true);
    // The tint is written to a shared material, so a fruit that dies in mid-flash has to undo it
    // or others using that material would stay white.
    EXPECT_EQ(shared.GetFloat("_ColorBlendFactor"), 0);
    EXPECT_TRUE(fruit.FruitPhysics()->m_simulateInUpdate);
}

TEST_F(FruitTest, SplatsLandOnTheirPlaneAndAllButLongOnesDrip) {
    using Type = FruitSplat::FruitSplatType;
    const Ref<Object> round = Manager().MakeSplat(Type::RandomNotLong, true, {1, 2, 9}, 0, kWhite, 2);
    const Ref<Object> streak = Manager().MakeSplat(Type::Long, false, {1, 2, 9}, 0, kWhite, 2);
    StepSeconds(1.7F);
    // Depth 9 is replaced by the plane at 4.4 while x and y are kept. After 1.7 seconds the round
    // splat has not begun to drip.
    EXPECT_EQ(round->Position(), Vec3(1, 2, 4.4F));
    StepSeconds(2);
    // By 3.7 seconds it has sunk about 0.15 and stretched from 2 to about 2.24, while the long
    // streak has not moved.
    EXPECT_NEAR(round->Position().y, 1.85F, 0.035F);
    EXPECT_NEAR(round->LocalScale().y, 2.24F, 0.01F);
    EXPECT_EQ(streak->Position(), Vec3(1, 2, 4.4F));

    Spawn(R"({ "FruitSplatEmitter": { "m_fruitConfig": "@fruit/plum" } })");
    Step(72);
    // 72 steps and 24 splats make one splat for every three steps.
    EXPECT_EQ(FindComponents<FruitSplat>().size(), 24U);
}

TEST_F(FruitTest, OnlyJuiceStainsAWallAndOnlyWhileTheWallIsThere) {
    Object& wall = Spawn(R"({ "position": [10, 1, 4.4], "SplatWall": { "m_size": [4, 1], "m_splatRadius": 0 } })");
    Cut(Hang("bomb", {10, 1, 1}));
    Cut(Hang("apple", {10.5F, 3, 1}));
    wall.SetActive(false);
    Cut(Hang("apple", {10, 1, 1}));
    const auto splats = FindComponents<FruitSplat>();
    ASSERT_EQ(splats.size(), 1U);
    // Taking the size as full extents, the wall reaches from 0.5 to 1.5 in height. The apple was
    // cut at 3, so its stain is brought down to the top edge.
    EXPECT_EQ(splats[0]->Owner().Position(), Vec3(11.5F, 1.5F, 4.4F));
}

// Adds a log of why bombs went off. The base fixture is constructed first, so its `listener`
// exists when the constructor subscribes.
class BombTest : public FruitTest {
public:
    BombTest() {
        Bomb::OnBombExploded->Subscribe(&listener,
                                        [this](Bomb&, Bomb::ExplosionReason reason) { explosions.push_back(reason); });
    }

    std::vector<Bomb::ExplosionReason> explosions;
};

TEST_F(BombTest, GoesOffInThePlayersFaceUnlessPaused) {
    PlaceHead({0, 1.6F, 0});
    Hang("apple", kAhead);
    // At a speed of 4 the bomb covers two units in half a second, twice its distance to the head,
    // so being paused is what keeps it from going off.
    Throw("bomb", {0, 1.6F, 1}, {0, 0, -4}, kZero).GetComponent<Bomb>()->SetPaused(true);
    StepSeconds(0.5F);
    EXPECT_TRUE(explosions.empty());

    Throw("bomb", {0, 1.6F, 1}, {0, 0, -4}, kZero);
    StepSeconds(0.5F);
    EXPECT_THAT(explosions, testing::ElementsAre(Bomb::ExplosionReason::HitPlayerFace));
    // The blast also removes the waiting apple and the paused bomb, and the empty `cuts` shows
    // that they were not sliced.
    EXPECT_EQ(Manager().FruitAlive(), 0);
    EXPECT_TRUE(cuts.empty());
}

TEST_F(BombTest, IsDefusedByWaterAndBurstsAloneOnAHardLanding) {
    SpawnFloor();
    Spawn(R"({ "layer": "Water", "position": [5, 2, 3], "BoxCollider": { "m_isTrigger": true } })");
    Fruit& wet = Hang("bomb", {5, 2, 3});
    Fruit& gentle = Throw("bomb", {-3, 1, 3}, kZero);
    // The steep, fast throw contrasts with the bomb dropped from rest: that one survives its
    // landing, this one is destroyed without reporting an explosion.
    Fruit& hard = Throw("bomb", {0, 2, 3}, {12, -4, 0});
    StepSeconds(1.2F);
    Cut(wet);
    Cut(gentle);
    EXPECT_TRUE(cuts.empty());
    EXPECT_TRUE(gentle.IsGrounded && gentle.IsLive);
    EXPECT_FALSE(hard.IsLive);
    EXPECT_TRUE(explosions.empty());
}

TEST_F(BombTest, ReportsOneDeflectionInEachLife) {
    std::vector<std::string> deflectors;
    GameEvent::OnEventTriggered->Subscribe(&listener, [&](const GameEvent& event) {
        if (const auto* deflected = Cast<GameEventBombDeflected>(&event))
            deflectors.push_back(deflected->m_deflectorType);
    });
    // The second round may get the same bomb back from its pool, so its note of having been
    // deflected has to be cleared between lives.
    for (const char* weapon : {"reed", "jade"}) {
        Fruit& bomb = Hang("bomb", kAhead);
        bomb.SliceableObject()->Deflect(weapon);
        bomb.SliceableObject()->Deflect("again");
        bomb.SelfDestruct(true);
    }
    EXPECT_THAT(deflectors, testing::ElementsAre("reed", "jade"));
}

TEST_F(BombTest, RhythmBombReachesOnlyTheBeatsAroundItsOwn) {
    WaveManagerRhythm& rhythm = Spawn(R"({ "active": false })").AddComponent<WaveManagerRhythm>();
    std::vector<Ref<Fruit>> fruit;
    // The bomb sits on beat 10. Beats 8 and 12, exactly two away, are reached, while 7.5 and 12.5
    // are spared, so the limit is inclusive.
    for (const float beat : {7.5F, 8.0F, 10.0F, 12.0F, 12.5F}) {
        SpawnerBeatGrid& grid = Object::Create("Beat").AddComponent<SpawnerBeatGrid>();
        grid.m_beat = beat;
        grid.RhythmManager = rhythm;
        rhythm.Spawners.emplace_back(grid);
        // Parenting ties the fruit to its grid, and through the grid to a beat.
        fruit.emplace_back(Hang(beat == 10 ? "bomb_rhythm" : "apple", {0, 2, beat}))->Owner().SetParent(&grid.Owner());
    }
    Cut(*fruit[2]);
    EXPECT_THAT(Manager().LiveFruit(), testing::ElementsAre(fruit.front(), fruit.back()));
    EXPECT_EQ(explosions.size(), 1U);

    Cut(Hang("bomb_rhythm", kAhead));  // On no beat at all.
    // A bomb without a beat goes away on its own: the two survivors stay and no further explosion
    // is reported.
    EXPECT_EQ(Manager().FruitAlive(), 2);
    EXPECT_EQ(explosions.size(), 1U);
}

TEST_F(BombTest, ExplosiveForcePushesBodiesInReachAfterItsDelay) {
    const auto ballAt = [&](float x) -> Rigidbody& {
        return Spawn<Rigidbody>(fmt::format(
            R"({{ "position": [{}, 20, 0], "SphereCollider": {{}}, "Rigidbody": {{ "m_useGravity": false }} }})", x));
    };
    Rigidbody& near = ballAt(2);
    Rigidbody& far = ballAt(-7);
    Spawn(
        R"({ "position": [0, 20, 0], "ExplosiveForce": { "m_explosionTransform": ".", "m_explodeOnStart": true, "m_explosionDelay": 0.5 } })");
    // The first check falls at 0.4 seconds, before the delay of 0.5 has run out, and the second at
    // 0.6.
    StepSeconds(0.4F);
    EXPECT_EQ(near.Velocity(), kZero);
    StepSeconds(0.2F);
    EXPECT_GT(near.Velocity().x, 0);
    // The ball seven units away is out of reach, while the one at two is pushed outwards along x.
    EXPECT_EQ(far.Velocity(), kZero);
}

}  // namespace
}  // namespace orvex
