#include "game/waves/wave_manager_timeline.h"

#include "core/logging/logging.h"
#include "engine/animation/sequencer/sequence_director.h"

namespace orvex {

DESCRIBE_TYPE(WaveManagerTimeline) { FIELD(m_director).Required(); }

void WaveManagerTimeline::Initialise() {
    WaveManager::Initialise();
    const Ref<Sequence> sequence = m_director->GetSequence();
    if (!sequence) return Logging::LogError("m_director does not have a playable asset", this);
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
    m_director->OnStopped().Unsubscribe(this, &WaveManagerTimeline::OnDirectorStopped);
    StopSpawning();
}

}  // namespace orvex
