#pragma once

#include <vector>

#include "engine/animation/ease.h"
#include "game/waves/wave_manager.h"

namespace orvex {

class RhythmTrackPlayer;
class SliceBar;
class SpawnableFruit;
class SpawnerBeatGrid;

/// Scrolls beat grids towards the player in step with the `RhythmTrackPlayer` on its object: each reaches the scroll's
/// start on its beat. It finishes with the track.
class WaveManagerRhythm : public WaveManager {
    DECLARE_TYPE(WaveManagerRhythm, WaveManager);

public:
    void Initialise() override;
    void StartSpawning() override;
    void StopSpawning() override;

    float CurrentBeat() const { return m_trackTimer; }
    float CachedBeatsPerSecond() const { return m_cachedBeatsPerSecond; }
    /// Empty outside the list.
    Ref<SpawnableFruit> GetSpawnableFruitAt(int index) const;

    void Check(Faults& faults) const override;

    std::vector<Ref<SpawnerBeatGrid>> Spawners;

    float m_spawnFruitBeforeNumberOfBeats = 8;
    float m_spawnBeatOffset = 15;  ///< Beats behind its cell at which a fruit appears.
    float m_catchUpBeatCount = 1;  ///< Beats that it takes to catch up.
    Ease m_easeCatchUp = Ease::Unset;
    bool m_doSecondCatchUp = false;        ///< It stops short, and closes the gap evenly by its beat.
    float m_secondCatchUpStartOffset = 1;  ///< That gap, in beats.
    float m_distanceBetweenBeats = 1;
    Vec2 m_gridExtents{3, 3};  ///< From a grid's first cell to its last.
    Ref<SliceBar> m_sliceBar;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

    /// Gives the place of the scroll at that beat.
    Vec3 UpdateBeat();

    float m_killFruitAfterNumberOfBeats = 2;
    Ref<Object> m_scrollTransform;  ///< It carries the grids.
    float m_trackLerpSpeed = 10;    ///< Below the frame rate, the scroll lags the beat.
    std::vector<Ref<SpawnableFruit>> m_spawnableList;
    float m_forwardPositionOffset = 0.5F;

    Ref<RhythmTrackPlayer> m_trackPlayer;
    float m_cachedBeatsPerSecond = 0;
    float m_trackTimer = 0;  ///< In beats.
    Vec3 m_startPos;
    Vec3 m_scrollDirection;  ///< For each beat.
};

}  // namespace orvex
