#pragma once

#include <vector>

#include "game/spawning/spawner_base.h"

namespace engine {
class ClipPlayer;
}

namespace orvex {

/// A launcher that stays in view and throws one fruit for each request. It finishes whenever its queue runs dry.
class SpawnerQueued : public SpawnerBase {
    DECLARE_TYPE(SpawnerQueued, SpawnerBase);

public:
    void Spawn(const SpawnData& data) override { Spawn(data, false); }
    void Spawn(const SpawnData& data, bool nextInLine);
    /// Drops what is queued, without finishing. A later request starts it again.
    void Stop();

    Ref<Fruit> SpawnFruit(const Ref<FruitConfig>& config, int waveId) override;

    /// With the wave id of a request that gave a bomb, or nothing.
    Event<int> OnRequestUnfilled;

protected:
    void OnStart() override { StartQueue(); }
    void OnDisable() override;

    virtual Routine SpawnFruitRoutine();

private:
    void StartQueue();

    Ref<ClipPlayer> m_animation;    ///< Optional: the shoot animation.
    float m_shootAnimDelay = 0.3F;  ///< Wave seconds from that to the shot.
    float m_delayBetweenFruit = 0;  ///< Wave seconds, that delay included.

    std::vector<SpawnData> m_spawnQueue;
};

}  // namespace orvex
