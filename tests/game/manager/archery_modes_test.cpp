/*
 * Runs the wave master, chaos and perfect form modes and checks what follows from a player's hits
 * and misses: music layers, falling leaves, arrow reports, a stat and a mission. Wave master tests
 * share a fixture that plays whole arrows through Shoot and keeps both the game-over event and the
 * analytics records. The other modes open their own manager in each test.
 */
#include "audio/music/combo_blitz_music_layer.h"
#include "core/events/gameplay_events.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "game/manager/arena_test.h"
#include "game/manager/modes/game_manager_wave_master.h"
#include "game/waves/tiers/wave_manager_wave_master.h"
#include "progression/missions/mission.h"
#include "progression/stats/stat.h"
#include "progression/stats/stat_config.h"
#include "progression/stats/stats_manager.h"
#include "support/game/analytics_recorder.h"

namespace orvex {
namespace {

/// Three tiers and two layers of music. Two fruit climb a tier, and one miss falls.
class WaveMasterMode : public ArenaTest {
protected:
    WaveMasterMode() {
        StartAgainWith(analytics);
        Content::Define("test/tiers", R"({
            "WaveManagerWaveMaster": { "m_tiers": [["A", -1, 2, 1], ["B", -1, 2, 1], ["C", -1, 2, 1]] },
            "children": [{ "name": "A", "WaveLooper": {} }, { "name": "B", "WaveLooper": {} }, { "name": "C", "WaveLooper": {} }] })");
        Open({.manager = "GameManagerWaveMaster",
              .managerFields = R"("m_musicTiers": ["Tier1", "Tier2"], "m_configTimePeach": "@fruit/time_peach")",
              .level = R"("m_wavelistTemplate": "@test/tiers")",
              .rules = R"("m_timer": 20)",
              .children = R"({ "from": "@templates/audio/music_tiers" },)"});
        GameEvent::AddEventTypeCallback<GameEventGameOverWaveMaster>(&m_report, &Report::Keep);
    }

    // Plays one arrow from shot to end, with its cuts in between, so that they fall within that
    // arrow's flight. Zero hits make a miss, which costs a tier.
    void Shoot(int hits, HandSide hand = HandSide::Right) {
        GameEventArrowShot shot;
        shot.m_shooterHand = hand;
        shot.Trigger();
        CutMany(hits);
        GameEventArrowDead dead;
        dead.m_shotFruits = hits;
        dead.Trigger();
    }

    int Tier() const { return game.As<GameManagerWaveMaster>()->WaveManager()->CurrentTier(); }
    // Goes by volume, so a layer that plays at zero counts as silent.
    static bool IsHeard(std::string_view layer) { return Find<AudioSource>(layer).Volume() > 0; }

    struct Report : Entity {
        void Keep(const GameEventGameOverWaveMaster& event) { last = event; }
        GameEventGameOverWaveMaster last;
    } m_report;
    AnalyticsRecorder analytics;
};

TEST_F(WaveMasterMode, MusicWaitsForTheLastLayerToFallSilentAndOutlastsItsList) {
    Play();
    Shoot(2);
    StepSeconds(0.5f);
    // The miss comes half a second after the climb. The tier is back at 0 at once, but the music
    // still moves on to the second layer.
    Shoot(0);
    ASSERT_EQ(Tier(), 0);
    StepSeconds(3);
    EXPECT_TRUE(IsHeard("Tier2") && !IsHeard("Tier1")) << "the fall is still queued";
    Shoot(1);
    StepSeconds(3);
    EXPECT_TRUE(IsHeard("Tier1") && !IsHeard("Tier2"));

    // One fruit is already counted from the shot before, so the first hit here completes the pair
    // for tier 1 and the next two reach tier 2. There are only two layers, so the last one has to
    // go on playing.
    for (const int hits : {1, 2}) {
        Shoot(hits);
        StepSeconds(3);
    }
    ASSERT_EQ(Tier(), 2);
    EXPECT_TRUE(IsHeard("Tier2"));
    game->QuitGame();
    StepSeconds(2);
    EXPECT_FALSE(IsHeard("Tier2") || IsHeard("Tier1"));
}

TEST_F(WaveMasterMode, ReportsEachGamesOwnArrows) {
    // Plays on until one more game has ended, then gives the records three seconds to arrive. It
    // returns the arrow hit rate, or -1 when no record has one, so that a missing report is not
    // taken for a rate of 0.
    const auto finish = [&] {
        const std::size_t games = ends.size();
        EXPECT_TRUE(StepUntil([&] { return ends.size() > games; }, 30));
        StepSeconds(3);
        const auto records = analytics.Take();
        const auto end = std::ranges::find_if(records, [](const auto& r) { return !r["arrowHitPercentage"].IsNull(); });
        return end == records.end() ? -1 : (*end)["arrowHitPercentage"]["float_value"].AsDouble();
    };
    Play();
    Shoot(1);
    Shoot(1);
    Shoot(0, HandSide::Left);
    Shoot(1);
    CutMany(1, "bomb");
    CutMany(1, "time_peach");
    // Three of four arrows hit. The miss splits the hits into runs of two and one, so the longest
    // run is 2.
    EXPECT_NEAR(finish(), 0.75, 1e-6);
    EXPECT_EQ(m_report.last.m_maxConsecutiveFruitSliced, 2);
    EXPECT_EQ(m_report.last.m_maxScoreWithOneHand, 10);
    // The peach and the bomb together add one second to the timer's 20.
    EXPECT_NEAR(ends[0].m_time, 21, 0.1f);

    Play();
    // Without arrows the rate must be 0, neither a division by zero nor the 0.75 of the game
    // before.
    EXPECT_EQ(finish(), 0) << "no arrow at all";
}

TEST_F(WaveMasterMode, CanBeQuitBeforeItHasWaves) {
    ASSERT_TRUE(game->PlayGame());
    // Quitting this early must release every lock, and the Play at the end shows that another game
    // can still start.
    game->QuitGame();
    StepSeconds(3);
    EXPECT_FALSE(IsAnythingLocked());
    Play();
}

using ArcheryModes = ArenaTest;

TEST_F(ArcheryModes, ChaosFollowsTheBonusTierUpToItsLastEntryAndStartsCalmAgain) {
    // In each particle tier the first number becomes the rate and the second is a burst given off
    // on reaching it. Every two sliced fruit raise the bonus by one tier.
    Open({.manager = "GameManagerChaosMode",
          .managerFields = R"("m_leaves": "Leaves", "m_bubbles": "Bubbles",
              "m_leavesParticleTier": [[1, 0], [5, 30], [9, 0]], "m_bubblesParticleTier": [[0, 0]])",
          .scoring = R"("m_inGameBonuses": [{ "type": "InGameBonusFruitSliced", "m_slicedFruitAmountNeeded": 2,
              "m_effectTemplate": "@templates/screens/text/tiered_bonus" }])",
          .children = R"({ "name": "Leaves", "from": "@templates/effects/falling_leaves" },
                         { "name": "Bubbles", "from": "@templates/effects/falling_leaves" },)"});
    const ParticleSystem& leaves = Find<ParticleSystem>("Leaves");
    EXPECT_FALSE(leaves.Owner().IsActive());

    // The second round restarts a game that ended at rate 9, so finding rate 1 again shows that
    // the restart resets the leaves.
    for (int round = 0; round < 2; ++round) {
        round == 0 ? Play() : game->RestartGame();
        ASSERT_TRUE(StepUntil([&] { return game->IsRunning(); }));
        EXPECT_EQ(leaves.Settings().rate, 1);
        const int before = leaves.ParticleCount();
        CutMany(2);
        EXPECT_EQ(leaves.ParticleCount(), before + 30);
        // Eight fruit make four bonuses, more than the list has entries, so the last entry's rate
        // of 9 stays.
        CutMany(6);
        EXPECT_EQ(leaves.Settings().rate, 9);
    }
}

TEST_F(ArcheryModes, PerfectFormCountsDodgedBombsOfAQuitGameAndAsksForAFlawlessScore) {
    // The progression systems come first and get two frames to start, since the game reports to
    // the stat and the mission they hold.
    Spawn(R"({ "from": "@templates/systems/progression" })");
    Step(2);
    Open({.manager = "GameManagerPerfectForm",
          .managerFields = R"("m_missionScoreWithoutMistakes": "@progression/missions#flawless",
                              "m_bombsDodgedStatConfig": "@progression/stats#bombs_dodged")"});
    Mission& mission = *Content::Load<Mission>("progression/missions#flawless");
    // Taken from the mission itself, so the test still holds when the content asks for another
    // score.
    const int needed = RoundToInt(mission.GetCompletionMaxValue());
    Play();
    // All three fall uncut. The bombs count as dodged, while the lost apple is a mistake that
    // spoils the score for the mission.
    for (const std::string_view kind : {"bomb", "bomb", "apple"}) Throw(kind, {2, 3, 3}, kZero);
    StepSeconds(2);
    game->AddScore(needed);
    game->QuitGame();
    StepSeconds(3);
    EXPECT_FALSE(mission.IsComplete());
    // The stat is 2 although the game was quit, and the apple is not counted as a bomb.
    EXPECT_EQ(StatsManager::Instance()->GetStat(Content::Load<StatConfig>("progression/stats#bombs_dodged"))->Value(),
              2);

    Play();
    // A new game starts without the earlier mistake. One point short is not enough, and the last
    // point completes the mission while the game is still running.
    game->AddScore(needed - 1);
    EXPECT_FALSE(mission.IsComplete());
    game->AddScore(1);
    EXPECT_TRUE(mission.IsComplete());
}

}  // namespace
}  // namespace orvex
