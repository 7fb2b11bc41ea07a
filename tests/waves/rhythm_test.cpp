/*
 * Plays a short rhythm track and checks that fruit launched ahead of time arrives at its cell on
 * the beat. StartTrack builds a manager with one grid, and the tests follow the recorded launches
 * until the track ends or the manager is stopped.
 */
#include <fmt/format.h>

#include "game/rhythm/rhythm_track_player.h"
#include "game/rhythm/spawner_beat_grid.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "support/game/wave_test.h"

namespace orvex {
namespace {

class Rhythm : public WaveTest {
protected:
    /// Two beats a second. The bar is at z = 1, and the one grid on beat 10.
    WaveManagerRhythm& StartTrack(bool secondCatchUp) {
        return Start<WaveManagerRhythm>(fmt::format(R"({{ "position": [0, 0, 0.5],
            "RhythmTrackPlayer": {{ "m_trackInfoConfig": {{ "type": "TrackInfoConfig", "m_beatsPerMinute": 120 }},
                                    "m_musicCue": "@sounds/music/lantern_walk", "m_trackEndTime": 7 }},
            "WaveManagerRhythm": {{ "m_scrollTransform": "Scroll", "m_sliceBar": "Bar", "m_trackLerpSpeed": 1000,
                "m_doSecondCatchUp": {}, "m_gridExtents": [2, 1], "m_spawnableList": ["@fruit/apple", "@fruit/bomb"] }},
            "children": [{{ "name": "Bar", "position": [0, 2, 0.5], "SliceBar": {{}} }},
                {{ "name": "Scroll", "position": [0, 3, 0.5], "children": [{{ "SpawnerBeatGrid": {{
                    "m_beat": 10, "m_columns": 3, "m_rows": 2, "m_spawnGrid": [[0, "Up"], [-1], [7], [-1], [1], [0]] }} }}] }}] }})",
                                                    secondCatchUp));
    }
};

TEST_F(Rhythm, FruitReachesItsCellOnTheBeatAlsoAfterAPause) {
    // The launches are cleared and the manager is destroyed in each round, so that indices and
    // times begin afresh.
    for (const bool secondCatchUp : {false, true}) {
        launches.clear();
        WaveManagerRhythm& manager = StartTrack(secondCatchUp);
        const float start = Time::Now();
        // The grid has six cells, but -1 is empty and 7 lies outside the list of two kinds, which
        // leaves an apple, a bomb and an apple. The bomb is in this total but not in the wave's
        // count of 2 below.
        EXPECT_EQ(manager.TotalFruitToSpawn(), 3);
        ASSERT_TRUE(AwaitLaunches(3));
        // Beat 2 is eight beats, or four seconds, before the grid's own beat.
        EXPECT_NEAR(manager.CurrentBeat(), 2, 0.06);
        EXPECT_EQ(manager.GetNumberOfFruitSpawnedInWave(launches[0].waveId), 2);
        EXPECT_EQ(launches[0].fruit->RequiredSliceDirection(), FruitSliceDirection::Up);

        StepSeconds(1);
        SetPaused(true);
        Step(72);
        SetPaused(false);
        const Object& first = launches[0].fruit->Owner();
        ASSERT_TRUE(StepUntil([&] { return first.Position().z <= 1.001F; }));
        // Beat 10 falls at five seconds, and the 72 paused frames add one more.
        EXPECT_NEAR(Time::Now() - start, 6, kFrameTime * 1.01);
        // The grid is 2 wide and 1 high around (0, 3), and its cells are listed from the top left:
        // the first is at (-1, 3.5) and the sixth, which is the third launch, at (1, 2.5).
        EXPECT_LT(glm::distance(first.Position(), Vec3(-1, 3.5, 1)), 0.04);
        EXPECT_LT(glm::distance(launches[2].fruit->Owner().Position(), Vec3(1, 2.5, 1)), 0.04);

        ASSERT_TRUE(StepUntil([] { return Manager().FruitAlive() == 0; }));
        EXPECT_NEAR(manager.CurrentBeat(), 12, 0.06);
        ASSERT_TRUE(StepUntil([&] { return manager.CurrentState() == WaveManager::State::Finished; }));
        // The track ends at seven seconds, again with one second of pause on top.
        EXPECT_NEAR(Time::Now() - start, 8, 0.03);
        DestroyImmediate(manager.Owner());
    }
}

TEST_F(Rhythm, FruitOutlivesAManagerThatIsStoppedInMidTrack) {
    WaveManagerRhythm& manager = StartTrack(false);
    ASSERT_TRUE(AwaitLaunches(3));
    manager.StopSpawning();
    Destroy(manager.Owner());
    Step(3);
    // The fruit objects still exist after their manager has gone, but they are no longer live.
    for (const Launch& launch : launches) EXPECT_TRUE(launch.fruit && !launch.fruit->IsLive);
}

}  // namespace
}  // namespace orvex
