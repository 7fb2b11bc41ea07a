/*
 * Drives the wave managers through their states and checks order, pace, tiers, power bananas and
 * the events they report. Most tests build a manager from JSON, step the clock and compare
 * launches or logged callbacks with a sequence worked out by hand. The last one plays whole wave
 * templates for two minutes without cutting anything, and measures whether each fruit that lands
 * could have been reached.
 */
#include <map>

#include <fmt/format.h>

#include "core/events/world_events.h"
#include "engine/animation/sequencer/sequence_director.h"
#include "game/waves/kinds/wave_looper.h"
#include "game/waves/tiers/tier_visual.h"
#include "game/waves/tiers/wave_manager_wave_master.h"
#include "game/waves/wave_manager_arcade.h"
#include "game/waves/wave_manager_minigame.h"
#include "platform/provider_base.h"
#include "support/game/wave_test.h"

namespace orvex {
namespace {

using testing::ElementsAre;
using WaveManagers = WaveTest;

TEST_F(WaveManagers, WhatFollowsTheLastWave) {
    for (const auto& [behaviour, expected] : {std::pair{"RepeatLast", "ABBB"}, {"Loop", "ABAB"}, {"End", "AB"}}) {
        auto& manager = Spawn<WaveManagerStandard>(fmt::format(R"({{
            "WaveManagerStaticSpawners": {{ "m_waveList": ["A", "B"], "m_noMoreWavesBehaviour": "{}" }}, "children": [
            {{ "name": "A", "WaveStaticSpawners": {{ "m_endBehaviour": "AfterDelay", "m_endDelay": 0.5 }} }},
            {{ "name": "B", "WaveStaticSpawners": {{ "m_endBehaviour": "AfterDelay", "m_endDelay": 0.5 }} }}] }})",
                                                               behaviour));
        std::string order;
        for (const Ref<Wave>& wave : manager.GetComponentsInChildren<Wave>()) {
            wave->OnWaveFinished.Subscribe(&listener, [&order](Wave& ended) { order += ended.Owner().Name(); });
        }
        // The callbacks are attached before the manager starts, so that the first finish is not
        // missed.
        manager.Initialise();
        manager.StartSpawning();
        // Waves of half a second finish at 0.5, 1, 1.5 and 2, so 2.3 seconds hold four letters, or
        // two if the manager stops after the last wave.
        StepSeconds(2.3);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(manager.CurrentState() == WaveManager::State::Finished, order.size() == 2);
        // The callbacks hold a reference to order, which ends with this pass of the loop, so the
        // waves must go first.
        DestroyImmediate(manager.Owner());
    }
}

TEST_F(WaveManagers, ThePaceRisesToItsLimitAndRestsInAPause) {
    auto& manager = Start<WaveManager>(R"({ "WaveManagerStandard": { "m_dtScaleIncrement": 0.5 } })");
    StepSeconds(1);
    SetPaused(true);
    StepSeconds(1);
    EXPECT_EQ(manager.WaveDTScale(), 0);
    SetPaused(false);
    // One second at 0.5 gives 1.5. Had the paused second counted as well, this would read 2. The
    // two seconds that follow would lead to 2.5, but the scale stops at 2.
    EXPECT_NEAR(manager.FruitDTScale(), 1.5, 0.02);
    StepSeconds(2);
    EXPECT_EQ(manager.WaveDTScale(), 2);
}

TEST_F(WaveManagers, ArcadeSpeedAndFreezeHurryTheWavesButNotTheFruit) {
    auto& arcade =
        Start<WaveManagerArcade>(R"({ "WaveManagerArcade": { "m_freezeMixerSnapshot": "@audio/mixer#freeze" } })");
    arcade.AddSpeed(3);
    StepSeconds(0.12);
    EXPECT_FLOAT_EQ(arcade.WaveDTScale(), 1.3);
    arcade.SetSpeedOverride(true, 1);
    EXPECT_EQ(arcade.WaveDTScale(), 1);
    arcade.SetSpeedOverride(false, 1);

    arcade.SetFreezeEnabled(true);
    EXPECT_EQ(Time::Scale(), 0.5);
    // A wave scale of 2 cancels the time scale of 0.5, so waves keep their real pace while the
    // fruit, still at 1, move at half speed.
    EXPECT_EQ(arcade.WaveDTScale(), 2);
    EXPECT_EQ(arcade.FruitDTScale(), 1);
    // The time scale is global, so the manager has to put it back even when it is destroyed in the
    // middle of a freeze.
    DestroyImmediate(arcade.Owner());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(WaveManagers, AMissedBananaComesAgainAndACutOneOnlyWhenHandedBack) {
    SpawnFloor();
    auto& arcade = Start<WaveManagerArcade>(R"({
        "WaveManagerArcade": { "m_spawners": ["Launcher"], "m_powerBananas": ["@fruit/banana_freeze"],
                               "m_minWaitForBanana": 1, "m_maxWaitForBanana": 1 },
        "children": [{ "name": "Launcher", "from": "@templates/spawners/launcher", "position": [0, 0, 2] }] })");
    int cut = 0;
    arcade.OnPowerBananaSliced.Subscribe(&listener, [&cut] { ++cut; });
    // Nothing cuts the first banana. It has to fall to the floor before the wait of 1 second
    // begins, which is why the second comes more than 2 seconds after it.
    ASSERT_TRUE(AwaitLaunches(2));
    EXPECT_GT(launches[1].time - launches[0].time, 2);

    Cut(*launches[1].fruit);
    Cut(Hang("apple", {0, 1, 3}));
    EXPECT_EQ(cut, 1);
    // The hung apple takes the third place among the launches, so a new banana would be the
    // fourth. The only banana was cut, so none may come until it is handed back.
    EXPECT_FALSE(AwaitLaunches(4, 3));
    arcade.AddAvaliableBanana(ConfigOf("banana_freeze"));
    EXPECT_TRUE(AwaitLaunches(4, 2));
}

TEST_F(WaveManagers, TheFrenzyRepeatsUntilItIsCalledOff) {
    auto& arcade =
        Start<WaveManagerArcade>(R"({ "from": "@templates/waves/arcade", "WaveManagerArcade": { "m_waveList": [] } })");
    arcade.ForceStartFrenzyWave();
    ASSERT_TRUE(AwaitLaunches(10, 3));
    // Calling it off does not clear what was thrown or break off at ten: the total has to come to
    // rest at 16.
    arcade.StopForcedWave();
    StepSeconds(3);
    EXPECT_EQ(launches.size(), 16);
}

TEST_F(WaveManagers, TiersClimbAndFallWithTheirLoopersAndVisuals) {
    auto& master = Start<WaveManagerWaveMaster>(R"({
        "WaveManagerWaveMaster": { "m_numTiersKeep": 1, "m_tiers": [["T0", 2], ["T1", -1, 1], ["T2", 1]] },
        "WaveMasterTierVisual": { "m_tierEffects": ["T0", "T1"] },
        "children": [{ "name": "T0", "WaveLooper": {}, "TierVisual": {} }, { "name": "T2", "WaveLooper": {} }, { "name": "Flag" },
                     { "name": "T1", "WaveLooper": {}, "TierVisual": { "m_activationObjects": ["Flag"] } }] })");
    std::vector<int> tiers;
    master.OnTierChanged.Subscribe(&listener, [&tiers](int, int current) { tiers.push_back(current); });
    const auto looping = [this] {
        // One frame lets the loopers take up a change of tier before they are asked.
        Step();
        std::string names;
        for (const char* name : {"T0", "T1", "T2"}) names += Find<WaveLooper>(name).IsRunning() ? name : "";
        return names;
    };
    EXPECT_EQ(looping(), "T0");
    EXPECT_FALSE(Find("Flag").IsActive());

    master.OnHitWithCombo();
    master.OnHitWithCombo();
    EXPECT_TRUE(Find("Flag").IsActive());
    master.OnHitWithFruit();
    // Two combos lead out of T0 and one fruit hit out of T1. With one tier kept, T1 goes on
    // looping below T2, yet its flag goes out because T1 is no longer the current tier.
    EXPECT_EQ(looping(), "T1T2");
    EXPECT_FALSE(Find("Flag").IsActive());

    master.OnNoHit();
    master.OnHitWithCombo();  // At the top this only clears the counts.
    master.OnNoHit();
    master.OnHit();
    EXPECT_THAT(tiers, ElementsAre(1, 2));
    // Two misses are needed to fall. The combo wiped out the first one, so the count began again
    // with the miss after it; the plain hit in between does not clear that, and this miss
    // completes the pair.
    master.OnNoHit();
    EXPECT_THAT(tiers, ElementsAre(1, 2, 1));
    master.StopSpawning();
    EXPECT_EQ(looping(), "");
}

TEST_F(WaveManagers, ATimelineCountsEachClipAsAWaveAndFinishesWithItsSequence) {
    auto& manager = Start(R"({ "WaveManagerTimeline": { "m_director": "." }, "SequenceDirector": { "m_sequence": {
        "type": "Sequence", "tracks": [{ "type": "FruitCannonTrack", "clips": [
            { "type": "FruitCannonClip", "m_shots": [["@fruit/apple"], ["@fruit/pear"]] },
            { "type": "FruitCannonClip", "start": 1, "m_shots": [["@fruit/apple"]] }] }] } } })");
    const SequenceClip& first = *Find<SequenceDirector>().GetSequence()->Tracks()[0]->Clips()[0];
    EXPECT_EQ(manager.TotalFruitToSpawn(), 3);
    EXPECT_EQ(manager.GetNumberOfFruitSpawnedInWave(static_cast<int>(first.Id())), 2);

    // The sequence lasts about 2 seconds, so a pause of 3 would finish it if paused time counted.
    // Instead it is still running after 1.9 and done after 2.1.
    SetPaused(true);
    StepSeconds(3);
    SetPaused(false);
    StepSeconds(1.9);
    EXPECT_EQ(manager.CurrentState(), WaveManager::State::Running);
    StepSeconds(0.2);
    EXPECT_EQ(manager.CurrentState(), WaveManager::State::Finished);
}

TEST_F(WaveManagers, AMinigameReportsItsCompletionAndItsAbort) {
    std::vector<std::string> ends;
    GameEvent::AddEventTypeCallback<GameEventWorldInteractionComplete>(
        &listener, [&ends](const GameEventWorldInteractionComplete& end) {
            ends.push_back(fmt::format("{} {} {}", end.m_interactionID, EnumName(end.m_completionState), end.m_score));
        });
    auto& game = Spawn<WaveManagerMinigame>(R"({ "name": "Orchard",
        "WaveManagerMinigame": { "m_waveList": ["Wave"], "m_noMoreWavesBehaviour": "End", "m_standaloneMinigame": true,
                                 "m_onAborted": [{ "target": "Sign", "call": "SetActive", "with": [false] }] },
        "children": [{ "name": "Sign" }, { "name": "Wave", "WaveBasic": { "m_spawnerList": ["Pedestal"] } },
                     { "name": "Pedestal", "from": "@templates/spawners/pedestal", "position": [0, 0, 3] }] })");
    // Kept as a reference, so that each check below sees the set as it is at that moment.
    const auto& cpu = Platform::ProviderBase::Instance->HighPerformanceModeCPU;
    game.Play();
    // A second call during a game must change nothing: only one fruit is launched and only one
    // completion reported.
    game.Play();
    EXPECT_TRUE(cpu.Contains(&game));
    StepSeconds(1);
    ASSERT_EQ(launches.size(), 1);
    Cut(*launches[0].fruit);
    Step(2);
    EXPECT_FALSE(cpu.Contains(&game));
    EXPECT_TRUE(Find("Sign").IsActive());

    game.ColliderStart();
    ASSERT_TRUE(AwaitLaunches(2));
    game.ColliderLeaveArea();
    // Leaving the area and aborting together report one abort. Its score is 0, so the point from
    // the first game was not carried over.
    game.ColliderAbort();
    EXPECT_FALSE(Find("Sign").IsActive());
    EXPECT_EQ(Manager().FruitAlive(), 0);
    EXPECT_THAT(ends, ElementsAre("Orchard Completed 1", "Orchard Aborted 0"));
}

class ShippedWaves : public WaveTest, public testing::WithParamInterface<const char*> {};

TEST_P(ShippedWaves, ThrowEveryFruitThroughReachAndViewAtARisingPace) {
    constexpr float kSeconds = 120;
    constexpr Vec3 kEyes{0, 1.65, 0};
    SpawnFloor();
    Start(fmt::format(R"({{ "from": "@templates/waves/{}" }})", GetParam()));

    std::map<int, float> secondsInReach;
    std::vector<float> landed;
    Fruit::OnFruitGrounded->Subscribe(&listener,
                                      [&](Fruit& fruit) { landed.push_back(secondsInReach[fruit.SpawnId]); });
    for (const float end = Time::Now() + kSeconds; Time::Now() < end; Step()) {
        for (const Ref<Fruit>& fruit : Manager().LiveFruit()) {
            const Vec3 seen = fruit->Owner().Position() - kEyes;
            const float distance = glm::length(Vec2(seen.x, seen.z));
            // Half the width of a 70 degree view at the fruit's depth: 0.8 m ahead it is about
            // 0.56 m. Behind the eyes it turns negative, so the height check rejects the fruit.
            const float halfView = seen.z * std::tan(glm::radians(35.0F));
            const bool isInView = std::abs(seen.x) < halfView + 0.05F && std::abs(seen.y) < halfView;
            if (isInView && distance > 0.6F && distance < 0.95F) secondsInReach[fruit->SpawnId] += kFrameTime;
        }
    }

    // This has to stop the test when nothing landed, since the minimum of an empty range is
    // undefined.
    ASSERT_GT(landed.size(), 100);
    EXPECT_GT(std::ranges::min(landed), 0.5);
    const auto early = std::ranges::count_if(launches, [](const Launch& launch) { return launch.time < kSeconds / 2; });
    EXPECT_GT(std::ssize(launches) - early, early);
    const auto bombs = std::ranges::count_if(launches, [](const Launch& launch) { return launch.config->m_isBomb; });
    EXPECT_EQ(bombs == 0, std::string_view(GetParam()) == "zen");
}

INSTANTIATE_TEST_SUITE_P(Modes, ShippedWaves, testing::Values("classic", "zen", "arcade"));

}  // namespace
}  // namespace orvex
