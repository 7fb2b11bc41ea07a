/*
 * Turns the track's playing time into a beat and drives the scroll and the grids from it. OnCreate
 * lays the grids out along the scroll by beat, and OnFrame moves the scroll back as the beat
 * rises. OnLateFrame compares each grid's beat with the current one to spawn or despawn its fruit.
 * The end of the track calls StopSpawning, which clears the grids.
 */
#include "game/rhythm/wave_manager_rhythm.h"

#include "game/rhythm/rhythm_track_player.h"
#include "game/rhythm/slice_bar.h"
#include "game/rhythm/spawner_beat_grid.h"
#include "game/rhythm/streaks/streak_manager.h"
#include "game/rhythm/streaks/streak_manager_legacy.h"
#include "gameplay/fruit/spawnable_fruit.h"

namespace orvex {

DESCRIBE_TYPE(WaveManagerRhythm) {
    FIELD(m_spawnFruitBeforeNumberOfBeats);
    FIELD(m_spawnBeatOffset);
    FIELD(m_catchUpBeatCount);
    FIELD(m_easeCatchUp);
    FIELD(m_doSecondCatchUp);
    FIELD(m_secondCatchUpStartOffset);
    FIELD(m_killFruitAfterNumberOfBeats);
    FIELD(m_scrollTransform).Required();
    FIELD(m_trackLerpSpeed);
    FIELD(m_spawnableList);
    FIELD(m_distanceBetweenBeats);
    FIELD(m_forwardPositionOffset);
    FIELD(m_gridExtents);
    FIELD(m_sliceBar).Required();
}

// OnCreate uses the player without a null test, so its absence is reported here.
void WaveManagerRhythm::Check(Faults& faults) const {
    if (!GetComponent<RhythmTrackPlayer>()) faults.emplace_back("its object needs a RhythmTrackPlayer");
}

void WaveManagerRhythm::OnCreate() {
    WaveManager::OnCreate();
    m_trackPlayer = GetComponent<RhythmTrackPlayer>();
    m_cachedBeatsPerSecond = m_trackPlayer->m_trackInfoConfig->BeatsPerSecond();
    m_startPos = m_scrollTransform->Position();
    // Negative, so the scroll carries the grids back by as much per beat as they are spaced ahead.
    // With a distance of 2, a grid on beat 4 lies 8 ahead, and by beat 4 the scroll has moved back
    // 8.
    m_scrollDirection = m_scrollTransform->Forward() * -m_distanceBetweenBeats;

    Spawners = GetComponentsInChildren<SpawnerBeatGrid>();
    for (const Ref<SpawnerBeatGrid>& grid : Spawners) {
        Object& object = grid->Owner();
        object.SetLocalPosition({Vec2(object.LocalPosition()), m_distanceBetweenBeats * grid->m_beat});
        grid->RhythmManager = this;
    }
    m_trackPlayer->OnTrackFinished.Subscribe(this, &WaveManagerRhythm::StopSpawning);
    Owner().SetLocalPosition({0, 0, m_forwardPositionOffset});
}

void WaveManagerRhythm::Initialise() {
    WaveManager::Initialise();
    // Placed at once rather than eased, and UpdateBeat also refreshes m_trackTimer.
    m_scrollTransform->SetPosition(UpdateBeat());
    for (const Ref<SpawnerBeatGrid>& grid : Spawners) {
        grid->Reset();
        m_totalFruitToSpawn += grid->GetNumFruitToSpawn();
    }
    if (StreakManagerLegacy::Instance) StreakManagerLegacy::Instance->ResetStreak();
    m_sliceBar->DoFadeIn();
}

void WaveManagerRhythm::StartSpawning() {
    WaveManager::StartSpawning();
    m_trackPlayer->StartTrack();
}

void WaveManagerRhythm::StopSpawning() {
    WaveManager::StopSpawning();
    m_trackPlayer->Stop();
    if (StreakManager::Instance) StreakManager::Instance->RecycleStreakEffects();
    // Pooled fruit must not be destroyed along with the grids that carry them.
    for (const Ref<SpawnerBeatGrid>& grid : Spawners) grid->Despawn(false);
}

Ref<SpawnableFruit> WaveManagerRhythm::GetSpawnableFruitAt(int index) const {
    return index >= 0 && index < std::ssize(m_spawnableList) ? m_spawnableList[index] : nullptr;
}

Vec3 WaveManagerRhythm::UpdateBeat() {
    m_trackTimer = static_cast<float>(m_cachedBeatsPerSecond * m_trackPlayer->CurrentTrackTime());
    return m_startPos + m_scrollDirection * m_trackTimer;
}

void WaveManagerRhythm::OnFrame() {
    if (!m_trackPlayer->IsTrackPlaying || m_trackPlayer->IsPaused) return;
    // Only the scroll is eased. m_trackTimer takes the exact beat, so the spawn tests do not lag
    // with it.
    m_scrollTransform->SetPosition(Lerp(m_scrollTransform->Position(), UpdateBeat(), m_trackLerpSpeed * Time::Delta()));
}

void WaveManagerRhythm::OnLateFrame() {
    if (CurrentState() != State::Running) return;
    for (const Ref<SpawnerBeatGrid>& grid : Spawners) {
        // With the default limits, a grid on beat 20 spawns from beat 12 and is despawned from
        // beat 22. HasSpawned must turn true once the routine starts, or the next frame would
        // start another.
        if (!grid->HasSpawned()) {
            if (grid->m_beat - m_trackTimer <= m_spawnFruitBeforeNumberOfBeats) StartRoutine(grid->Spawn());
        } else if (!grid->HasDespawned() && m_trackTimer - grid->m_beat >= m_killFruitAfterNumberOfBeats) {
            grid->Despawn(true);
        }
    }
}

}  // namespace orvex
