/*
 * Keeps a chain of child waves going until it is told to stop. A child's end comes in through
 * OnChildFinished and its timer through OnFrame; both lead to MakeWaveStartNextWave, which picks
 * an idle child and starts it. m_startedNextWave lets the first of the two win for that run. The
 * waiting and due lists hold pointers into m_waveConfigs, so that vector must not change while the
 * looper runs.
 */
#include "game/waves/kinds/wave_looper.h"

#include "core/collections/list_operations.h"
#include "core/logging/logging.h"
#include "game/manager/game_manager.h"
#include "game/waves/kinds/weighted_pick.h"

namespace orvex {
namespace {

/// It stands still in a pause. The hub's mini-games run outside any game, on the scaled clock.
float PlayTime() {
    const Ref<GameManager>& game = GameManager::CurrentGame;
    return game && game->IsInGame() ? game->GameTime() : Time::Now();
}

}  // namespace

DESCRIBE_TYPE(WaveLooper::WaveConfig) {
    FIELD(m_wave).Required();
    FIELD(m_weight);
    FIELD(m_loopingType);
    FIELD(m_timeBeforeStartingNextWaveRange);
}

DESCRIBE_TYPE(WaveLooper) {
    FIELD(m_initialDelay);
    FIELD(m_waveConfigs);
}

void WaveLooper::SetWaveLoopingActive(bool isActive) {
    if (isActive == (m_state == State::Running)) return;
    isActive ? StartSpawningInternal() : StopSpawningInternal();
}

void WaveLooper::StartSpawningInternal() {
    m_state = State::Running;
    m_hasStartedAWave = false;
    m_currentWaitingWaves.reserve(m_waveConfigs.size());
    m_dueWaves.reserve(m_waveConfigs.size());
    if (m_initialDelay.m_min > 0 || m_initialDelay.m_max > 0) {
        m_delayOverTime = Time::Now() + m_initialDelay.GetRandomValue();
    } else {
        StartFirstWave();
    }
}

void WaveLooper::StopSpawningInternal() {
    // Set first, so that a child which finishes inside StopSpawning finds no running looper and
    // starts no successor.
    m_state = State::Ended;
    m_hasStartedAWave = false;
    m_currentWaitingWaves.clear();
    for (const WaveConfig& config : m_waveConfigs) config.m_wave->StopSpawning();
}

void WaveLooper::CancelAndEndSpawning() {
    StopSpawningInternal();
    for (const WaveConfig& config : m_waveConfigs) config.m_wave->CancelAndEndSpawning();
}

void WaveLooper::OnFrame() {
    if (m_state != State::Running) return;
    if (!m_hasStartedAWave && Time::Now() > m_delayOverTime) StartFirstWave();

    const float now = PlayTime();
    m_dueWaves.clear();
    for (WaveConfig* config : m_currentWaitingWaves) {
        const float dueTime = config->m_countdownStartTime + config->m_timeBeforeStartingNextWave;
        if (!config->m_startedNextWave && now > dueTime) m_dueWaves.push_back(config);
    }
    // Walks a separate list, because MakeWaveStartNextWave removes from and adds to
    // m_currentWaitingWaves. When no child can be picked the whole countdown starts over: with a
    // wait of 4, a try at 14.1 that fails is repeated after 18.1.
    for (WaveConfig* config : m_dueWaves) {
        if (!MakeWaveStartNextWave(*config)) config->m_countdownStartTime = now;
    }
}

WaveLooper::WaveConfig* WaveLooper::PickWaveConfig() {
    // A running child weighs 0. With weights 3, 1 and 1 and the first running, the other two have
    // an even chance.
    return PickByWeight(m_waveConfigs,
                        [](const WaveConfig& config) { return config.m_wave->IsRunning() ? 0 : config.m_weight; });
}

void WaveLooper::StartFirstWave() {
    if (WaveConfig* config = PickWaveConfig()) StartWave(*config);
}

void WaveLooper::StartWave(WaveConfig& waveConfig) {
    Wave& wave = *waveConfig.m_wave;
    wave.OnWaveFinished.UnsubscribeAll(this);
    wave.OnWaveFinished.Subscribe(this, &WaveLooper::OnChildFinished);

    waveConfig.m_startedNextWave = false;
    waveConfig.m_timeBeforeStartingNextWave = waveConfig.m_timeBeforeStartingNextWaveRange.GetRandomValue();
    waveConfig.m_countdownStartTime = PlayTime();
    // A child that ended before its timer ran out can be picked again while still listed; its
    // single entry then carries the new countdown.
    if (HasAny(waveConfig.m_loopingType, LoopingType::OnTimeReached) &&
        !Utils::Contains(m_currentWaitingWaves, &waveConfig)) {
        m_currentWaitingWaves.push_back(&waveConfig);
    }

    m_hasStartedAWave = true;
    wave.ResetState();
    wave.StartSpawning();
}

bool WaveLooper::MakeWaveStartNextWave(WaveConfig& waveConfig) {
    WaveConfig* next = m_state == State::Running ? PickWaveConfig() : nullptr;
    if (!next) return false;

    // Done before StartWave, because next can be this same config: StartWave then clears the flag
    // and lists it again, and a later erase would drop the new timer.
    waveConfig.m_startedNextWave = true;
    std::erase(m_currentWaitingWaves, &waveConfig);
    StartWave(*next);
    return true;
}

void WaveLooper::OnChildFinished(Wave& wave) {
    wave.OnWaveFinished.UnsubscribeAll(this);
    const auto config = std::ranges::find_if(m_waveConfigs, [&](const WaveConfig& c) { return c.m_wave == &wave; });
    if (config == m_waveConfigs.end()) {
        Logging::LogError(wave.Owner().Name() + "Wave ended that is not part of the currently running wave", this);
    } else if (HasAny(config->m_loopingType, LoopingType::OnWaveFinished) && !config->m_startedNextWave) {
        MakeWaveStartNextWave(*config);
    }
}

}  // namespace orvex
