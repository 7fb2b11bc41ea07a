#pragma once

#include <string_view>
#include <unordered_map>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class GameEventGamePaused;
class Wave;

/// Launches one game's fruit, and sets the pace of waves and spawners. It is made from the level's template, and then
/// initialised, started and stopped. Its object is also the frame in which required cut directions are taken.
class WaveManager : public Component {
    DECLARE_TYPE(WaveManager, Component);

public:
    enum class State { NotStarted, Running, Finished };

    /// The one created, enabled or started last.
    static inline PerRun<Ref<WaveManager>> Instance;

    /// Silent unless wave logging is compiled in.
    static void Log(std::string_view message, const Entity* sender);

    /// Wave seconds to a scaled second; 0 while paused.
    virtual float WaveDTScale() const { return m_isPaused ? 0 : 1; }
    /// The same for the flight of fruit, which heeds it only if `WaveDTAffectsFruit`.
    virtual float FruitDTScale() const { return m_isPaused ? 0 : 1; }

    virtual void Initialise();
    /// Also removes every live fruit.
    virtual void StartSpawning();
    virtual void StopSpawning() { m_state = State::Finished; }
    virtual void ResetWaves() {}
    /// Runs that wave, over and over, instead of the usual ones.
    virtual void ForceWave(const Ref<Wave>& wave) { m_forcedWave = wave; }
    virtual void StopForcedWave() { m_forcedWave = nullptr; }

    void AddFruitCountForWave(int waveId, int fruitCount) { m_fruitSpawnedInWave[waveId] += fruitCount; }
    int GetNumberOfFruitSpawnedInWave(int waveId) const;

    /// Waits that many wave seconds, and in any case for a pause to end.
    Routine WaitForTimeScaled(float time);

    State CurrentState() const { return m_state; }
    int TotalFruitToSpawn() const { return m_totalFruitToSpawn; }
    bool WaveDTAffectsFruit() const { return m_dtScaleAffectsFruit; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// `m_isPaused` is already set.
    virtual void OnGamePaused(bool /*paused*/) {}

    bool m_isPaused = false;
    int m_totalFruitToSpawn = 0;
    Ref<Wave> m_forcedWave;

private:
    void OnPauseEvent(const GameEventGamePaused& event);

    bool m_dtScaleAffectsFruit = false;

    std::unordered_map<int, int> m_fruitSpawnedInWave;
    State m_state = State::NotStarted;
};

}  // namespace orvex
