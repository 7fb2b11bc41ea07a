/*
 * Runs small trees of waves, written as JSON, on a stepped clock and checks what they launch and
 * when they end. Leaf gives a wave one hanging apple, told apart by its x, so the list from Places
 * shows which waves ran and in what order. Run and RunStatic put a wave named "Top" under a
 * manager and count its finishes. Clear comes between two such runs, so that indexes into launches
 * start afresh.
 */
#include <map>

#include <fmt/format.h>

#include "game/spawning/spawner.h"
#include "game/spawning/spawner_queued.h"
#include "game/waves/kinds/composite_waves.h"
#include "game/waves/kinds/wave_looper.h"
#include "game/waves/wave_manager_standard.h"
#include "support/game/wave_test.h"

namespace orvex {
namespace {

using testing::ElementsAre;

/// A wave that hangs one apple at that x, and whose spawner stays for that long.
std::string Leaf(std::string_view name, int x, float stay,
                 std::string_view fields = R"("m_endBehaviour": "AfterDelay")") {
    // Doubled braces come out as single ones; only the bare {} take values. With no velocity or
    // acceleration the apple never lands, so it stays up until something cuts or clears it.
    return fmt::format(R"({{ "name": "{}", "WaveBasic": {{ "m_spawnerList": ["Spawner"], {} }}, "children": [{{
        "name": "Spawner", "position": [{}, 2, 5], "Spawner": {{ "m_fruitCount": [1, 1], "m_spawnableFruit": "@fruit/apple",
        "m_endDelay": {}, "m_velocity": [0, 0], "m_acceleration": [0, 0] }} }}] }})",
                       name, fields, x, stay);
}

class Waves : public WaveTest {
protected:
    /// Runs the wave named "Top" once.
    WaveManagerStandard& Run(const std::vector<std::string>& waves) {
        // Every wave becomes a direct child of the manager and composites refer to theirs by name,
        // so a nested tree is passed as a flat list.
        auto& manager = Start<WaveManagerStandard>(fmt::format(
            R"({{ "WaveManagerStandard": {{ "m_waveList": ["Top"], "m_noMoreWavesBehaviour": "End" }}, "children": [{}] }})",
            fmt::join(waves, ",")));
        Watch();
        return manager;
    }

    /// The same for a static-spawner wave, with launchers at x = 0 to 4.
    void RunStatic(std::string_view fields) {
        // Each entry brings its own leading comma, as the list is pasted straight after "Top" in
        // the children array.
        std::string launchers;
        for (int x = 0; x < 5; ++x) {
            launchers += fmt::format(
                R"(, {{ "name": "L{0}", "from": "@templates/spawners/launcher", "position": [{0}, 0, 5] }})", x);
        }
        Start(fmt::format(R"({{ "WaveManagerStaticSpawners": {{ "m_waveList": ["Top"], "m_noMoreWavesBehaviour": "Loop",
            "m_spawners": ["L0", "L1", "L2", "L3", "L4"] }}, "children": [{{ "name": "Top", "WaveStaticSpawners": {{ {} }} }} {}] }})",
                          fields, launchers));
        Watch();
    }

    void Watch() {
        finishes = 0;
        Top().OnWaveFinished.Subscribe(&listener, [this] { ++finishes; });
    }
    void Clear() {
        // The manager goes first, so that no wave is still running when the fruit vanish.
        DestroyImmediate(WaveManager::Instance->Owner());
        Manager().DestroyAllFruit(true);
        launches.clear();
    }
    static Wave& Top() { return Find<Wave>("Top"); }

    std::vector<int> Places() const {
        std::vector<int> places;
        for (const Launch& launch : launches) places.push_back(RoundToInt(launch.position.x));
        return places;
    }

    int finishes = 0;
};

TEST_F(Waves, EachEndBehaviourEndsWhenItShould) {
    struct Case {
        const char* behaviour;
        float stay, endDelay, endsAt;  // The fruit is cut after one second.
    };
    // AfterDelay adds the spawner's stay to the delay: 2 + 1 = 3. ImmediatelyAfterAllFruitKilled
    // does not sit out the stay of 9. ProlongUntilAllFruitKilled ends at the later of delay and
    // cut, so 0.2 gives 1 and 2 gives 2; the last behaviour ends at the earlier, so 9 gives 1 and
    // 0.5 gives 0.5.
    for (const Case& c : {Case{"AfterDelay", 2, 1, 3},
                          {"ImmediatelyAfterAllFruitKilled", 9, 1, 2.5},
                          {"ProlongUntilAllFruitKilled", 0, 0.2, 1},
                          {"ProlongUntilAllFruitKilled", 0, 2, 2},
                          {"ProlongWhileAnyFruitOrBombActiveWithDelay", 0, 9, 1},
                          {"ProlongWhileAnyFruitOrBombActiveWithDelay", 0, 0.5, 0.5}}) {
        Run({Leaf("Top", 0, c.stay,
                  fmt::format(R"("m_endBehaviour": "{}", "m_endDelay": {})", c.behaviour, c.endDelay))});
        int frames = 0;
        // The cap of 500 frames, almost seven seconds, makes a wave that never ends fail the
        // comparison below instead of hanging the loop.
        for (; finishes == 0 && frames < 500; ++frames) {
            if (frames == 72) Cut(*launches.at(0).fruit);
            Step();
        }
        EXPECT_NEAR(frames * kFrameTime, c.endsAt, 0.1) << c.behaviour;
        Clear();
    }
}

TEST_F(Waves, AWaveEndedFromOutsideFinishesOnceAndLaunchesNoMore) {
    const std::string a = Leaf("A", 1, 5);
    const std::string b = Leaf("B", 2, 5, R"("m_endBehaviour": "AfterDelay", "m_startDelay": 1)");
    const std::vector<std::vector<std::string>> trees = {
        {Leaf("Top", 1, 5)},
        {Leaf("Top", 1, 0, R"("m_endBehaviour": "AfterDelay", "m_endDelay": 1)")},
        {R"({ "name": "Top", "WaveCompound": { "m_waves": ["A", "B"] } })", a, b},
        {R"({ "name": "Top", "WaveSequential": { "m_waves": ["A", "B"] } })", a, b},
        {R"({ "name": "Top", "WaveWeightedRandom": { "m_waves": [["Inner", 1]] } })",
         R"({ "name": "Inner", "WaveSequential": { "m_waves": ["A", "B"] } })", a, b}};
    for (const auto& tree : trees) {
        Run(tree);
        StepSeconds(0.5);
        // Ending A must not move a sequence on to B. With its start delay of 1, B would then
        // launch at about 1.5 seconds, inside the two seconds watched next. The second tree's own
        // delay also runs out in that time and must not add a finish.
        Top().EndWaveNow();
        StepSeconds(2);
        EXPECT_EQ(finishes, 1) << tree[0];
        EXPECT_THAT(Places(), ElementsAre(1)) << tree[0];
        Clear();
    }
}

TEST_F(Waves, EndingACompositeThatNeverStartedIsHarmless) {
    for (const char* composite :
         {R"("WaveCompound": { "m_waves": ["A"] })", R"("WaveSequential": { "m_waves": ["A"] })",
          R"("WaveRandom": { "m_waves": ["A"] })", R"("WaveWeightedRandom": { "m_waves": [["A", 1]] })",
          R"("WaveLooper": { "m_waveConfigs": [["A", 1]] })"}) {
        Wave& wave = Spawn<Wave>(fmt::format(R"({{ {}, "children": [{}] }})", composite, Leaf("A", 0, 0)));
        // No child is running yet, so the composite has nothing to pass the end on to, and must
        // not start A because of it.
        wave.EndWaveNow();
        EXPECT_TRUE(wave.IsFinished());
    }
    Step(5);
    EXPECT_TRUE(launches.empty());
}

TEST_F(Waves, ASequenceWaitsForACompoundsLastChild) {
    auto& manager = Run({R"({ "name": "Top", "WaveSequential": { "m_waves": ["Both", "C"] } })",
                         R"({ "name": "Both", "WaveCompound": { "m_waves": ["A", "B"] } })", Leaf("A", 1, 0.2),
                         Leaf("B", 2, 1), Leaf("C", 3, 0)});
    EXPECT_EQ(manager.TotalFruitToSpawn(), 3);
    ASSERT_TRUE(StepUntil([&] { return manager.CurrentState() == WaveManager::State::Finished; }));
    ASSERT_THAT(Places(), ElementsAre(1, 2, 3));
    // C follows A by B's stay of 1 second, not by A's 0.2: the compound ends with its longest
    // child.
    EXPECT_NEAR(launches[2].time - launches[0].time, 1, 0.05);
    EXPECT_NE(launches[0].waveId, launches[1].waveId);
    EXPECT_EQ(manager.GetNumberOfFruitSpawnedInWave(launches[1].waveId), 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(Waves, ARandomWaveInsideALooperDealsEachChildOnceARound) {
    Run({R"({ "name": "Top", "WaveLooper": { "m_waveConfigs": [["Random", 1, "OnWaveFinished"], ["Never", 0]] } })",
         R"({ "name": "Random", "WaveRandom": { "m_waves": ["A", "B", "C"] } })", Leaf("A", 1, 0), Leaf("B", 2, 0),
         Leaf("C", 3, 0), Leaf("Never", 4, 0)});
    ASSERT_TRUE(AwaitLaunches(12));
    const std::vector<int> places = Places();
    // Twelve launches are four rounds of three, with the order free only inside a round: 1 2 3 3 1
    // 2 passes, 1 2 1 3 2 3 does not.
    for (int i = 0; i < 12; i += 3)
        EXPECT_THAT(std::span(places).subspan(i, 3), testing::UnorderedElementsAre(1, 2, 3));
}

TEST_F(Waves, WeightsSetTheOdds) {
    auto& wave = Spawn<WaveWeightedRandom>(fmt::format(
        R"({{ "WaveWeightedRandom": {{ "m_waves": [["A", 1], ["B", 3], ["C", 0]] }}, "children": [{}, {}, {}] }})",
        Leaf("A", 0, 0), Leaf("B", 0, 0), Leaf("C", 0, 0)));
    std::map<std::string, int> picks;
    for (int i = 0; i < 2000; ++i) {
        // Initialise alone makes the pick, so no time has to pass. B holds 3 of 4 parts, hence
        // 1500 of 2000; 70 is more than three standard deviations of about 19.
        wave.Initialise();
        ++picks[wave.CurrentWave()->Owner().Name()];
    }
    EXPECT_NEAR(picks["B"], 1500, 70);
    EXPECT_EQ(picks["C"], 0);
}

TEST_F(Waves, ALoopersTimerStartsOnlyIdleChildrenAndStopsWithIt) {
    Run({R"({ "name": "Top", "WaveLooper": { "m_waveConfigs": [["A", 1, "OnTimeReached", [1, 1]], ["B", 1, "OnTimeReached", [1, 1]]] } })",
         Leaf("A", 1, 2.4), Leaf("B", 2, 2.4)});
    ASSERT_TRUE(AwaitLaunches(3));
    // A child is busy for 2.4 seconds. One starts at 0 and the other at 1; at 2 both are busy, so
    // nothing starts; at 3 the first is free again while the second is held until 3.4. Hence the
    // gap of 3 and the repeated place.
    EXPECT_NEAR(launches[1].time - launches[0].time, 1, 0.05);
    EXPECT_NEAR(launches[2].time - launches[0].time, 3, 0.08);
    EXPECT_EQ(Places()[2], Places()[0]);

    Top().StopSpawning();
    StepSeconds(4);
    EXPECT_EQ(launches.size(), 3);
    EXPECT_EQ(finishes, 0);
}

TEST_F(Waves, ClearingASpawnerHurriesOnlyTheNextOne) {
    const auto spawner = [](int delay) {
        return fmt::format(R"({{ "name": "S{0}", "position": [{0}, 2, 5], "Spawner": {{ "m_fruitCount": [1, 1],
            "m_spawnableFruit": "@fruit/apple", "m_startDelay": {0}, "m_endDelay": 9, "m_acceleration": [0, 0] }} }})",
                           delay);
    };
    Run({R"({ "name": "Top", "WaveBasic": { "m_spawnerList": ["S8", null, "S0", "S5"] } })", spawner(0), spawner(5),
         spawner(8)});
    ASSERT_TRUE(AwaitLaunches(1));
    // The cut brings S5 forward from 5 seconds to 0.3 after the first launch. If S8 were hurried
    // as well, a third place would show up within the next 2 seconds.
    Cut(*launches[0].fruit);
    StepSeconds(2);
    ASSERT_THAT(Places(), ElementsAre(0, 5));
    EXPECT_NEAR(launches[1].time - launches[0].time, 0.3, 0.05);
}

TEST_F(Waves, AVolleyUsesEachLauncherAtMostOnce) {
    RunStatic(
        R"("m_fruitCount": [8, 8], "m_spawnableFruit": "@fruit/apple", "m_endBehaviour": "AfterDelay", "m_endDelay": 9)");
    // Eight fruit are asked for, but five launchers give five launches. The end delay of 9 keeps
    // the looping manager from adding another volley.
    StepSeconds(1);
    EXPECT_THAT(Places(), testing::UnorderedElementsAre(0, 1, 2, 3, 4));
}

TEST_F(Waves, ASequenceOfLaunchersComesBeforeTheCustomOnes) {
    RunStatic(R"("m_fruitCount": [4, 4], "m_spawnableFruit": "@fruit/apple", "m_delayBetweenFruit": 0.1,
        "m_specificSpawnerSequence": ["L3", "L1"], "m_useCustomSpawners": true, "m_customSpawnerPlacement": "Right",
        "m_customSpawnersLeft": ["L0"], "m_customSpawnersRight": ["L4"], "m_endBehaviour": "AfterDelay", "m_endDelay": 9)");
    StepSeconds(1.5);
    // The sequence uses up two of the four fruit; "Right" sends the other two to L4, and L0 gets
    // none.
    EXPECT_THAT(Places(), ElementsAre(3, 1, 4, 4));
}

TEST_F(Waves, CombosAreRowsThatStayInsideTheLaunchers) {
    for (const int size : {3, 4, 9}) {
        RunStatic(
            fmt::format(R"("m_spawnableFruit": "@fruit/apple", "m_useCombos": true, "m_endBehaviour": "AfterDelay",
            "m_comboParameters": [{{ "m_comboSize": [{0}, {0}] }}])",
                        size));
        for (int run = 1; run <= 8; ++run) {
            ASSERT_TRUE(StepUntil([&] { return finishes == run; }));
            const std::vector<int> places = Places();
            // A size of 9 is cut down to the five launchers. In a row without gaps the span equals
            // the count: 1, 2, 3 gives 3 - 1 + 1 = 3, while 0, 1, 3 gives 4.
            ASSERT_EQ(places.size(), std::min(size, 5));
            EXPECT_EQ(std::ranges::max(places) - std::ranges::min(places) + 1, places.size());
            EXPECT_EQ(launches.front().time, launches.back().time);
            Manager().DestroyAllFruit(true);
            launches.clear();
        }
        Clear();
    }
}

TEST_F(Waves, AStaticWaveForgetsALauncherThatHasFinished) {
    RunStatic(R"("m_fruitCount": [2, 2], "m_spawnableFruit": "@fruit/apple", "m_delayBetweenFruit": 2,
        "m_specificSpawnerSequence": ["L0", "L1"], "m_endBehaviour": "AfterDelay")");
    StepSeconds(0.5);
    // The wave uses L0 at 0 and L1 at 2 seconds. This banana comes from outside in between, and
    // must neither take L1's turn nor finish the wave.
    Find<SpawnerQueued>("L0").Spawn({.m_fruit = ConfigOf("banana")});
    StepSeconds(2.5);
    EXPECT_EQ(finishes, 0);
    EXPECT_THAT(Places(), ElementsAre(0, 0, 1));
}

TEST_F(Waves, BombsAndDroppedLaunchesAreNotWaitedFor) {
    RunStatic(
        R"("m_fruitCount": [1, 1], "m_spawnableFruit": "@fruit/bomb", "m_endBehaviour": "ProlongUntilAllFruitKilled",
        "m_endDelay": 0.3)");
    // Nobody cuts the bomb, so a wave that waited for it would miss the limit of one second.
    ASSERT_TRUE(StepUntil([&] { return finishes > 0; }, 1));
    EXPECT_EQ(WaveManager::Instance->GetNumberOfFruitSpawnedInWave(launches[0].waveId), 1);
    Clear();

    // The random spawnable is given nothing to choose from, so the wave has to end without any
    // fruit to wait for.
    RunStatic(R"("m_fruitCount": [2, 2], "m_spawnableFruit": { "type": "SpawnableRandom" },
        "m_endBehaviour": "ProlongUntilAllFruitKilled", "m_endDelay": 0.3)");
    EXPECT_TRUE(StepUntil([&] { return finishes > 0; }, 1));
}

}  // namespace
}  // namespace orvex
