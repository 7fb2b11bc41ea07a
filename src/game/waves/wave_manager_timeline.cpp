/*
 * Lets a sequence drive the fruit in place of a wave list. Initialising counts the shots in its
 * cannon clips, starting plays it, and the end of playback ends the run. Pausing the game pauses
 * the director too.
 */
#include "game/waves/wave_manager_timeline.h"

#include "core/logging/logging.h"
#include "engine/animation/sequencer/sequence_director.h"
#include "gameplay/props/fruit_cannon_track.h"

namespace orvex {

DESCRIBE_TYPE(WaveManagerTimeline) { FIELD(m_director).Required(); }

void WaveManagerTimeline::Initialise() {
    WaveManager::Initialise();
    const Ref<Sequence> sequence = m_director->GetSequence();
    if (!sequence) return Logging::LogError("m_director does not have a playable asset", this);

    for (const auto& track : sequence->Tracks()) {
        // Other kinds of track, and other clips on this kind, add nothing to the counts.
        if (!dynamic_cast<const FruitCannonTrack*>(track.get())) continue;
        for (const auto& clip : track->Clips()) {
            const auto* volley = dynamic_cast<const FruitCannonClip*>(clip.get());
            if (!volley) continue;
            const int shots = static_cast<int>(volley->m_shots.size());
            // The clip's id serves as the wave id: a clip with 5 shots adds 5 to its own count and
            // 5 to the total.
            AddFruitCountForWave(static_cast<int>(volley->Id()), shots);
            m_totalFruitToSpawn += shots;
        }
    }
}

void WaveManagerTimeline::StartSpawning() {
    WaveManager::StartSpawning();
    m_director->Play();
    m_director->OnStopped().Subscribe(this, &WaveManagerTimeline::OnDirectorStopped);
}

void WaveManagerTimeline::StopSpawning() {
    WaveManager::StopSpawning();
    m_director->Stop();
}

void WaveManagerTimeline::OnGamePaused(bool paused) { paused ? m_director->Pause() : m_director->Resume(); }

void WaveManagerTimeline::OnDirectorStopped() {
    // Dropped first, because stopping the run also stops the director, and that must not lead back
    // here.
    m_director->OnStopped().Unsubscribe(this, &WaveManagerTimeline::OnDirectorStopped);
    StopSpawning();
}

}  // namespace orvex
