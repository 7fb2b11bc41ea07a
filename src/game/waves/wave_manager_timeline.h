#pragma once

#include "game/waves/wave_manager.h"

namespace engine {
class SequenceDirector;
}

namespace orvex {

/// Plays a sequence of fruit cannon clips, each of which counts as a wave, and finishes with it.
class WaveManagerTimeline : public WaveManager {
    DECLARE_TYPE(WaveManagerTimeline, WaveManager);

public:
    void Initialise() override;
    void StartSpawning() override;
    void StopSpawning() override;

private:
    void OnGamePaused(bool paused) override;
    void OnDirectorStopped();

    Ref<SequenceDirector> m_director;
};

}  // namespace orvex
