/*
 * Follows a streak of cuts through the rhythm mode: its tiers and multiplier, the flames on flying
 * fruit, the particle effects and the analytics records. PlayRhythm builds a small track with one
 * fruit and one bomb and starts it. The tests then raise the streak with CutMany, whose fruit are
 * separate from those of the track, and break it through the track's own fruit. The older streak
 * manager and the colour overlay are tried without that track.
 */
#include "core/pools/object_pool.h"
#include "engine/particles/particle_system.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/sprite_renderer.h"
#include "game/manager/arena_test.h"
#include "game/rhythm/spawner_beat_grid.h"
#include "game/rhythm/streaks/streak_fruit_effect.h"
#include "game/rhythm/streaks/streak_manager.h"
#include "game/rhythm/streaks/streak_manager_legacy.h"
#include "game/rhythm/streaks/streak_overlay.h"
#include "support/game/analytics_recorder.h"

namespace orvex {
namespace {

class Streaks : public ArenaTest {
protected:
    // The recorder is a member, so it is fully built before this body runs and can be connected to
    // the restarted runtime.
    Streaks() { StartAgainWith(analytics); }

    /// The shipped scoring and display, with tiers at 2, 4 and again 4 cuts. A fruit comes on beat 8, a bomb on 12.
    void PlayRhythm() {
        Spawn(R"({ "from": "@templates/rhythm/parts/pools" })");
        // The second tier that asks for 4 is there to show that a streak meeting two requirements
        // at once still climbs one tier at a time.
        Content::Define("test/track", R"({ "from": "@templates/rhythm/parts/walking_pace",
            "WaveManagerRhythm": { "m_spawnableList": ["@fruit/apple", "@fruit/apple", "@fruit/apple", "@fruit/bomb_rhythm"] },
            "Streaks:StreakManager": { "m_streakTiers": ["@modes/rhythm#steady",
                { "from": "@modes/rhythm#firefly", "m_tierStreakRequirement": 2 },
                { "from": "@modes/rhythm#lantern", "m_tierStreakRequirement": 4 },
                { "from": "@modes/rhythm#comet", "m_tierStreakRequirement": 4 }] },
            "Scroll:": { "children": [
                { "from": "@templates/rhythm/notes/left", "SpawnerBeatGrid": { "m_beat": 8 } },
                { "from": "@templates/rhythm/notes/bomb", "SpawnerBeatGrid": { "m_beat": 12 } }] } })");
        Open({.level = R"("m_wavelistTemplate": "@test/track")",
              .rules = R"("m_scoringSystem": "@modes/rhythm#scoring")"});
        Play();
    }

    static StreakManager& Streak() { return *StreakManager::Instance; }
    // Index 0 is the fruit's grid and 1 the bomb's, in the order of the track's children.
    static SpawnerBeatGrid& Grid(int index) { return *FindComponents<SpawnerBeatGrid>().at(index); }
    // Steps until the grid has spawned something and returns the first of it. The check is an
    // EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
    Fruit& AwaitFruitOf(int grid) {
        EXPECT_TRUE(StepUntil([&] { return !Grid(grid).SpawnedFruit().empty(); }));
        return *Grid(grid).SpawnedFruit().at(0);
    }
    // A flame counts when it is an active child of the fruit and its mesh is switched on; a flame
    // that is attached but hidden does not.
    static bool IsBurning(const Fruit& fruit) {
        const Ref<StreakFruitEffect> flame = fruit.GetComponentInChildren<StreakFruitEffect>();
        return flame && flame->GetComponentInChildren<MeshRenderer>()->IsEnabled();
    }
    static std::size_t LitTiers() { return Streak().GetComponentsInChildren<ParticleSystem>().size(); }

    /// The reasons reported since the last call.
    std::vector<std::string> TakeBreaks() {
        // A record is taken for a break when it has a currentStreakCount. Taking empties the
        // recorder and drops the other records, so one that is needed later must be emitted after
        // this call.
        std::vector<std::string> breaks;
        for (const AnalyticsRecorder::Record& record : analytics.Take())
            if (record["currentStreakCount"].IsObject()) breaks.push_back(record.Text("reason"));
        return breaks;
    }

    AnalyticsRecorder analytics;
};

TEST_F(Streaks, ClimbOneTierACutAndLightFlamesAndEffectsUntilAFruitIsMissed) {
    PlayRhythm();
    const Fruit& fruit = AwaitFruitOf(0);
    std::vector<int> multipliers;
    for (int cut = 0; cut < 6; ++cut) {
        // Checked before the cut, so the flame has to be there from the third pass on, when two
        // cuts have been made.
        EXPECT_EQ(IsBurning(fruit), cut >= 2);
        CutMany(1);
        multipliers.push_back(Streak().CurrentStreakMultiplier());
    }
    // The second cut reaches the tier at 2 and the fourth the first tier at 4. The other tier at 4
    // has to wait for the fifth cut, and the sixth finds nothing higher.
    EXPECT_EQ(multipliers, std::vector({1, 2, 2, 3, 4, 4}));
    EXPECT_EQ(LitTiers(), 3);
    EXPECT_EQ(fruit.MeshRenderer()->SharedMaterial().GetColor("_RimColor"),
              Streak().CurrentStreakTier()->m_tierPrimaryColor);

    // The fruit of the track leaves uncut, which sets the multiplier back to 1 and puts out the
    // effects.
    ASSERT_TRUE(StepUntil([] { return Grid(0).HasDespawned(); }));
    EXPECT_EQ(Streak().CurrentStreakMultiplier(), 1);
    EXPECT_EQ(LitTiers(), 0);
    CutMany(2);
    ASSERT_TRUE(StepUntil([] { return Grid(1).HasDespawned(); }));  // A bomb may pass.
    EXPECT_EQ(Streak().CurrentStreakCount(), 2);
    EXPECT_EQ(TakeBreaks(), std::vector<std::string>{"MissedFruit"});

    Finish();
    // TakeBreaks has just emptied the recorder, so what is found here was reported since, at the
    // end of the game.
    const auto records = analytics.Take();
    const auto end = std::ranges::find_if(records, [](const auto& record) { return record["streakCount"].IsObject(); });
    ASSERT_NE(end, records.end());
    // The streak ends at the two cuts made since the miss, but the highest tier is that of the
    // whole game: 3, counting the first tier as 0.
    EXPECT_EQ((*end)["streakCount"]["int_value"].Dump(), "2");
    EXPECT_EQ((*end)["highestStreakTier"]["int_value"].Dump(), "3");
}

TEST_F(Streaks, ADeflectionAndABombEachBreakItOnce) {
    PlayRhythm();
    // With no cut made yet this must leave no record, and the list at the end indeed has no entry
    // for it.
    Streak().BreakStreak(StreakManager::StreakBreakingReason::BombToTheFace);  // Nothing to break.
    CutMany(2);
    Fruit& fruit = AwaitFruitOf(0);
    EXPECT_TRUE(IsBurning(fruit));
    fruit.Deflect();
    // Inactive children are searched too: the flame has to be gone from the fruit, not just
    // hidden. The fruit also gets its plain material back.
    EXPECT_FALSE(fruit.GetComponentInChildren<StreakFruitEffect>(Inactive::Include));
    EXPECT_EQ(&fruit.MeshRenderer()->SharedMaterial(), Streak().m_fruitBaseMaterial.Get());

    // A new streak is needed here, because breaking an empty one reports nothing.
    CutMany(1);
    Cut(AwaitFruitOf(1));
    EXPECT_EQ(TakeBreaks(), (std::vector<std::string>{"DeflectedFruit", "BombSliced"}));
}

TEST_F(Streaks, FlamesAndEffectsServeTheNextGame) {
    PlayRhythm();
    const Ref<ObjectPool> flames = ObjectPool::GetPool(*Streak().m_streakFruitEffect);
    // Counts the flames that lie in the pool before a fruit comes. Equal numbers after the restart
    // mean that a flame lent to a fruit came back and that no extra one was made.
    const std::size_t made = flames->GetComponentsInChildren<StreakFruitEffect>(Inactive::Include).size();
    AwaitFruitOf(0);
    game->RestartGame();
    ASSERT_TRUE(StepUntil([&] { return game->IsRunning(); }));
    EXPECT_EQ(flames->GetComponentsInChildren<StreakFruitEffect>(Inactive::Include).size(), made);

    // Switching the manager off and on in mid-game must leave it listening to cuts, and exactly
    // one tier lit after two of them.
    Streak().SetEnabled(false);
    Streak().SetEnabled(true);
    const Fruit& fruit = AwaitFruitOf(0);
    CutMany(2);
    EXPECT_EQ(LitTiers(), 1);
    EXPECT_TRUE(IsBurning(fruit));
    EXPECT_EQ(Streak().FruitEffectMaterial()->GetShader(), Content::Load<Material>("materials/flame")->GetShader());
}

TEST_F(Streaks, PointsFollowDistanceDirectionAndMultiplier) {
    PlayRhythm();
    CutMany(2);
    // Evaluates a cut directly, without cutting anything. `offBar` is the distance from z = 1, and
    // two cuts beforehand have set the multiplier to 2.
    const auto points = [&](float offBar, float direction, std::string_view kind = "apple") {
        return game->CurrentRules()->m_scoringSystem->EvaluateFruitSlicedPoints(
            {.m_fruitConfig = ConfigOf(kind),
             .m_slicedPosition = {0.4f, 1.5f, 1 + offBar},
             .m_directionalSliceScore = direction});
    };
    EXPECT_EQ(points(0.1f, -1), 2 * 10);
    // The first number in the brackets is for distance and the second for direction: 0.3 off earns
    // 7 and a direction of 0.95 earns 5, so 2 * 12 = 24. At a distance of 5 there are still 4
    // points.
    EXPECT_EQ(points(-0.3f, 0.95f), 2 * (7 + 5));
    EXPECT_EQ(points(5, 0.65f), 2 * (4 + 2));
    // The bomb's penalty is not doubled by the multiplier.
    EXPECT_EQ(points(0, -1, "bomb"), -25);
    // A direction of 0.6 earns nothing and breaks the streak, while 0.65 still paid. It comes last
    // because the break takes away the multiplier the other lines rely on.
    EXPECT_EQ(points(0, 0.6f), 0);
    EXPECT_EQ(TakeBreaks(), std::vector<std::string>{"WrongDirection"});
}

TEST_F(Streaks, LegacyLevelsStackTheirParticlesUntilAFruitLands) {
    constexpr auto kManager = R"({ "StreakManagerLegacy": { "m_streakInfo": [
            { "m_streakRequirement": [9, 9], "m_particleEffects": "Low" },
            { "m_streakRequirement": [2, 3], "m_scoreMultiplier": 5, "m_particleEffects": "High" }] },
        "children": [{ "name": "Low", "ParticleSystem": { "looping": true, "playOnEnable": false } },
                     { "name": "High", "ParticleSystem": { "looping": true, "playOnEnable": false } }] })";
    // Two managers are spawned from the same text; the first stays and the second has to be gone
    // once the game runs.
    const StreakManagerLegacy& legacy = Spawn<StreakManagerLegacy>(kManager);
    const Ref<Object> second = Spawn(kManager);
    const auto emitting = [&] {
        return std::ranges::count_if(legacy.GetComponentsInChildren<ParticleSystem>(), &ParticleSystem::IsPlaying);
    };
    Open({});
    Play();
    EXPECT_FALSE(second);
    // One cut lies below both ends of the requirement from 2 to 3, and five cuts lie above both,
    // so either value gives the same result.
    CutMany(1);
    EXPECT_FALSE(legacy.IsInStreak);
    CutMany(4);
    // The second entry is reached although the first asks for 9 cuts, and the particles of both
    // play.
    EXPECT_EQ(legacy.CurrentStreakIndex, 1);
    EXPECT_EQ(emitting(), 2);

    Throw("apple", {0, 3, 3}, kZero);
    StepSeconds(2);
    EXPECT_EQ(emitting(), 0);
    // The landed fruit clears the streak but not the best one, and the score multiplier is
    // expected to remain at 5.
    EXPECT_EQ(std::tuple(legacy.CurrentStreak, legacy.BestStreak, legacy.CurrentScoreMultiplier), std::tuple(0, 5, 5));
}

TEST_F(Streaks, OverlayEndsOnTheLastColourSet) {
    auto& overlay =
        Spawn<StreakOverlay>(R"({ "SpriteRenderer": {}, "StreakOverlay": { "m_overlaySpriteRenderer": "." } })");
    overlay.SetOverlayColor({1, 0, 0});
    StepSeconds(0.1f);
    // The second colour is set 0.1 seconds after the first, and whatever is left of the change to
    // red must not win over it.
    overlay.SetOverlayColor({0, 0, 1});
    StepSeconds(0.4f);
    EXPECT_EQ(overlay.GetComponent<SpriteRenderer>()->GetColor(), Color(0, 0, 1));
}

}  // namespace
}  // namespace orvex
