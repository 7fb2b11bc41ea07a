/*
 * Tests the ways in which fruit enters the arena: timed runs, pedestals, paths, geysers, grids,
 * queues and the single start fruit. A test spawns an object from JSON, starts it and steps the
 * time, then reads the launches that the base fixture has recorded in order. That list grows
 * through the whole test, so a second run goes on at the next index. Waits and distances follow
 * from the delays and speeds in the JSON, and pauses must not count towards them.
 */
#include "game/spawning/spawner.h"

#include <set>

#include "game/spawning/simple_spawner.h"
#include "game/spawning/spawner_queued.h"
#include "game/spawning/visuals/object_shaker.h"
#include "game/waves/wave_manager_zen.h"
#include "support/game/wave_test.h"

namespace orvex {
namespace {

using testing::ElementsAre;

class Spawners : public WaveTest {
protected:
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Launch& launch : launches) kinds.push_back(launch.config->Name());
        return kinds;
    }
    // This is where the fruit is now, not where it was launched. An index that has not been
    // launched yet throws.
    Vec3 PositionOf(int launch) const { return launches.at(launch).fruit->Owner().Position(); }
};

TEST_F(Spawners, ARunShootsItsSequenceInWaveTimeAndHides) {
    auto& spawner = Spawn<Spawner>(R"({ "position": [0, 1, 5], "rotation": [0, 90, 0], "Spawner": {
        "m_fruitCount": [4, 4], "m_spawnableFruitSequence": ["@fruit/apple", "@fruit/bomb", { "type": "SpawnableRandom" }],
        "m_delayBetweenFruit": 0.5, "m_velocity": [[0, 0, 2], [0, 0, 2]], "m_acceleration": [0, 0] } })");
    EXPECT_FALSE(spawner.Owner().IsActive());
    // The answer is 2 although three launches follow, since the bomb is not counted as fruit.
    EXPECT_EQ(spawner.StartSpawning(7), 2);
    ASSERT_TRUE(AwaitLaunches(2));
    // The turn of 90 degrees points the forward speed along x. The second launch comes 0.5 seconds
    // after the first, which has then gone 2 * 0.5 = 1.
    EXPECT_NEAR(PositionOf(0).x, 1, 0.06);
    SetPaused(true);
    StepSeconds(1);
    SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return !spawner.Owner().IsActive(); }));

    ASSERT_THAT(Kinds(), ElementsAre("apple", "bomb", "apple"));
    // The delay of 0.5 seconds is joined by the one second of pause between the two launches,
    // during which the run stood still.
    EXPECT_NEAR(launches[2].time - launches[1].time, 1.5, 0.05);
    EXPECT_EQ(launches[2].waveId, 7);
}

TEST_F(Spawners, StaticFruitStandsOnThePedestalAndGoesWithIt) {
    auto& spawner = Spawn<Spawner>(R"({ "from": "@templates/spawners/pedestal", "position": [0, 0, 3] })");
    // The second round shows that the pedestal can be used again after it has hidden itself. In
    // each, the fruit stands still at 2.5 seconds, shakes at 3.5 and is gone with its pedestal by
    // 6.
    for (int run = 0; run < 2; ++run) {
        spawner.Spawn(1);
        StepSeconds(2.5);
        EXPECT_NEAR(PositionOf(run).y + launches[run].fruit->GetMeshExtentsAlongYAxis(false), 1, 0.01);
        EXPECT_FALSE(Find<ObjectShaker>().IsShaking());
        StepSeconds(1);
        EXPECT_TRUE(Find<ObjectShaker>().IsShaking());
        StepSeconds(2.5);
        EXPECT_FALSE(spawner.Owner().IsActive());
        EXPECT_FALSE(launches[run].fruit->IsLive);
    }
}

TEST_F(Spawners, ARunThatBeginsDuringTheRetreatIsNotCutOff) {
    auto& spawner = Spawn<Spawner>(R"({ "from": "@templates/spawners/cannon", "position": [0, 0, 5] })");
    spawner.Spawn(1);
    ASSERT_TRUE(AwaitLaunches(1));
    spawner.CancelSpawning();
    Step(5);
    // The cannon is still on its way down after five frames. The new run has to stop that retreat,
    // or its end would hide the cannon in the middle of shooting. The four launches awaited
    // include those from before the cancelling.
    spawner.Spawn(2);
    EXPECT_TRUE(AwaitLaunches(4));
    EXPECT_NEAR(Find("Barrel").Position().y, 0.52, 0.001);
}

TEST_F(Spawners, FruitFollowsItsThreePathsAndIsRemoved) {
    auto& spawner = Spawn<Spawner>(R"({ "children": [
        { "Spawner": { "m_fruitCount": [1, 1], "m_spawnableFruit": "@fruit/apple", "m_endDelay": 9,
                       "m_entryPath": "In", "m_fruitPath": "Round", "m_exitPath": "Out", "m_linkToFruitPathFirstPoint": true } },
        { "name": "In", "TweenPath": { "m_waypoints": [[0, 1, 5], [9, 9, 9]], "m_ease": "Linear" } },
        { "name": "Round", "TweenPath": { "m_waypoints": [[0, 3, 5], [2, 3, 5]], "m_ease": "Linear" } },
        { "name": "Out", "TweenPath": { "m_waypoints": [[2, 3, 5], [2, 3, 7]], "m_ease": "Linear" } }] })");
    spawner.Spawn(1);
    ASSERT_TRUE(AwaitLaunches(1));
    // Each path takes one second, so the checks fall on its middle. The entry path's own end at
    // (9, 9, 9) is replaced by the first point of the fruit path, (0, 3, 5), which puts its middle
    // at (0, 2, 5).
    for (const Vec3& halfway : {Vec3(0, 2, 5), Vec3(1, 3, 5), Vec3(2, 3, 6)}) {
        StepSeconds(0.5);
        EXPECT_LT(glm::distance(PositionOf(0), halfway), 0.12);
        StepSeconds(0.5);
    }
    StepSeconds(0.1);
    EXPECT_EQ(Manager().FruitAlive(), 0);

    spawner.Spawn(2);
    StepSeconds(1.5);
    // The second fruit is halfway along its round, at x = 1, when the run is cancelled. It leaves
    // the path with the speed it had, 2 a second, and falls: 0.4 seconds later it is near x = 1.8
    // and well below the path's height of 3.
    spawner.CancelSpawning();
    StepSeconds(0.4);
    EXPECT_GT(PositionOf(1).x, 1.5);
    EXPECT_LT(PositionOf(1).y, 2.5);
}

TEST_F(Spawners, TheGeyserRisesWithItsFruitAndThenLetsItBeSkewered) {
    auto& spawner = Spawn<Spawner>(
        R"({ "from": "@templates/spawners/geyser", "position": [0, 0, 5], "Spawner": { "m_spawnMoveAmount": [0, 3, 0] } })");
    spawner.Spawn(1);
    StepSeconds(0.4);
    const SliceableObjectBase& sliceable = *launches.at(0).fruit->SliceableObject();
    EXPECT_FALSE(sliceable.m_canBeSkewered);
    StepSeconds(0.3);
    EXPECT_TRUE(sliceable.m_canBeSkewered);
    // The shaft is stretched to the height that the fruit was moved, 3.
    EXPECT_LT(glm::distance(Find("Shaft").LocalScale(), Vec3(1.4, 3, 1.4)), 0.001);

    Cut(*launches[0].fruit);
    // Cutting the fruit finishes the run at once, while the column takes a little longer to go and
    // the splash stays.
    EXPECT_TRUE(spawner.IsFinished());
    StepSeconds(0.7);
    EXPECT_FALSE(Find("Column").IsActiveSelf());
    EXPECT_TRUE(spawner.Owner().Find("Splash")->IsActive());
}

TEST_F(Spawners, AShakeLastsItsDurationWithOrWithoutBreaks) {
    auto& shaker = Spawn<ObjectShaker>(R"({ "ObjectShaker": { "m_shakeChildren": true, "m_objectsToShake": ["Rock"],
        "m_shakeSound": "@sounds/rumble", "m_shakeSource": "Sound" },
        "children": [{ "name": "Rock" }, { "from": "@templates/audio/single_source" }] })");
    // Breaks are part of the duration and do not lengthen it, so the same times hold for both
    // rounds: still shaking after 0.23 + 1.65 = 1.88 seconds, and over after 2.13. The paused
    // second is left out, and the rock keeps its shifted place during it.
    for (const float breakTime : {0.0F, 0.25F}) {
        shaker.Shake(2, breakTime, false, 3);
        StepSeconds(0.23);
        SetPaused(true);
        const Vec3 held = Find("Rock").Position();
        EXPECT_NE(held, Vec3(0));
        StepSeconds(1);
        EXPECT_EQ(Find("Rock").Position(), held);
        SetPaused(false);
        StepSeconds(1.65);
        EXPECT_TRUE(shaker.IsShaking());
        StepSeconds(0.25);
        EXPECT_FALSE(shaker.IsShaking());
        EXPECT_LT(glm::length(Find("Rock").Position()), 1e-5);
    }
}

TEST_F(Spawners, AGridFillsItsCellsFromTheBottomUp) {
    Spawn<Spawner>(
        R"({ "position": [0, 0, 5], "SpawnerGrid": { "m_spawnableFruit": "@fruit/apple", "m_rows": 2, "m_columns": 3,
        "m_spawnLocations": [0, 1, 0, 1, 0, 1], "m_positionOffset": [[-3, 0, 0], [3, 4, 0]] } })")
        .Spawn(1);
    StepSeconds(1);
    std::vector<Vec3> places;
    for (const Launch& launch : launches) places.push_back(launch.position);
    // The area is 6 wide and 4 high, so its cells measure 2 by 2 with centres at x = -2, 0, 2 and
    // y = 1, 3. The second row of the list, 1 0 1, is the lower one and is shot first.
    EXPECT_THAT(places, ElementsAre(Vec3(-2, 1, 5), Vec3(2, 1, 5), Vec3(0, 3, 5)));
}

TEST_F(Spawners, AQueueKeepsItsOrderAndPaceAndStartsAgainAfterAStop) {
    auto& queue = Spawn<SpawnerQueued>(R"({ "from": "@templates/spawners/launcher", "position": [0, 0, 5],
        "SpawnerQueued": { "m_delayBetweenFruit": 1 } })");
    Step();
    int batches = 0;
    queue.OnSpawnerFinished.Subscribe(&listener, [&batches] { ++batches; });
    queue.Spawn({.m_fruit = ConfigOf("apple")});
    queue.Spawn({.m_fruit = ConfigOf("pear")});
    // The flag puts the banana ahead of the waiting pear, but not ahead of the apple.
    queue.Spawn({.m_fruit = ConfigOf("banana")}, true);
    ASSERT_TRUE(AwaitLaunches(3));
    EXPECT_NEAR(launches[2].time - launches[0].time, 2, 0.06);
    // The event comes once for the emptied queue and not for each fruit.
    EXPECT_EQ(batches, 1);

    queue.Spawn({.m_fruit = ConfigOf("plum")});
    // Stopping throws away the waiting plum, and the queue still takes the kiwi afterwards.
    queue.Stop();
    queue.Spawn({.m_fruit = ConfigOf("kiwi")});
    StepSeconds(2);
    EXPECT_THAT(Kinds(), ElementsAre("apple", "banana", "pear", "kiwi"));
}

TEST_F(Spawners, TheStartFruitComesOnceAndReportsItsCut) {
    auto& spawner = Spawn<SimpleSpawner>(R"({ "from": "@templates/spawners/start_fruit", "position": [0, 1.3, 2] })");
    int starts = 0;
    spawner.m_onFruitSliced.Subscribe(&listener, [&starts] { ++starts; });
    spawner.Spawn();
    // A second call while the first fruit is still there adds nothing.
    spawner.Spawn();
    StepSeconds(0.5);
    EXPECT_EQ(Manager().FruitAlive(), 1);
    EXPECT_LT(glm::distance(spawner.CurrentFruit()->Owner().Position(), Vec3(0, 1.3, 2)), 0.001);
    Cut(*spawner.CurrentFruit());
    EXPECT_EQ(starts, 1);

    spawner.Spawn();
    // Removing the fruit is not a cut, so the count of starts stays at 1.
    spawner.DestroySpawned();
    Step(2);
    EXPECT_EQ(Manager().FruitAlive(), 0);
    EXPECT_FALSE(spawner.CurrentFruit());
    EXPECT_EQ(starts, 1);
}

TEST_F(Spawners, TheStartFruitComesBackWithAnArenaThatWasHidden) {
    auto& spawner = Spawn<SimpleSpawner>(R"({ "from": "@templates/spawners/start_fruit" })");
    spawner.Spawn();
    spawner.Owner().SetActive(false);
    // The fruit is removed while its spawner is hidden. That must not leave the spawner believing
    // it still has one, or the next call would bring nothing.
    spawner.DestroySpawned();
    StepSeconds(0.1);
    spawner.Owner().SetActive(true);
    spawner.Spawn();
    StepSeconds(0.1);
    EXPECT_EQ(Manager().FruitAlive(), 1);
    EXPECT_TRUE(spawner.CurrentFruit());
}

TEST_F(Spawners, TheTimePeachComesByARisingChanceAndOnlyUnderItsManager) {
    auto& spawner =
        Spawn<Spawner>(R"({ "Spawner": { "m_fruitCount": [8, 8], "m_spawnableFruit": "@waves/mixes#with_peach" } })");
    const auto peaches = [&] { return std::ranges::count(spawner.FruitToSpawn(), ConfigOf("time_peach")); };
    EXPECT_EQ(peaches(), 0);
    Start<WaveManager>(R"({ "WaveManagerZen": { "m_timePeachChanceStart": 0, "m_timePeachChanceIncrease": 2 } })");
    // The list was first rolled without a manager, so it is rolled again now that one gives the
    // chance. That starts at 0, which rules out the first fruit, and a rise of 2 makes the next
    // certain; falling back after each peach, it gives four in eight.
    spawner.RollFruitToSpawn();
    EXPECT_EQ(peaches(), 4);
}

TEST_F(Spawners, ASpawnerThatHasShotKeepsItsOneKind) {
    auto& spawner =
        Spawn<Spawner>(R"({ "Spawner": { "m_fruitCount": [9, 9], "m_spawnableFruit": "@waves/mixes#one_kind" } })");
    const Ref<FruitConfig> last = spawner.FruitToSpawn().back();
    spawner.StartSpawning(1);
    ASSERT_TRUE(AwaitLaunches(1));
    // After a launch, a new roll must keep the kind already shot, so all nine entries equal the
    // one noted before.
    spawner.RollFruitToSpawn();
    EXPECT_EQ(std::ranges::count(spawner.FruitToSpawn(), last), 9);

    // A queue asks without a spawner: its first answer is the kind of every later launch too.
    auto& queue = Spawn<SpawnerQueued>(R"({ "from": "@templates/spawners/launcher", "position": [0, 0, 5],
        "SpawnerQueued": { "m_delayBetweenFruit": 0.2 } })");
    Step();
    const Ref<SpawnableFruit> oneKind = Content::Load<SpawnableFruit>("waves/mixes#one_kind");
    for (int i = 0; i < 8; ++i) queue.Spawn({.m_fruit = oneKind, .m_waveId = 2});
    // Wave 2 tells the queue's launches from those of the spawner above, which belong to wave 1
    // and are in the same list.
    ASSERT_TRUE(StepUntil([&] { return std::ranges::count(launches, 2, &Launch::waveId) == 8; }));
    std::set<Ref<FruitConfig>> queuedKinds;
    for (const Launch& launch : launches)
        if (launch.waveId == 2) queuedKinds.insert(launch.config);
    EXPECT_EQ(queuedKinds.size(), 1);
}

}  // namespace
}  // namespace orvex
