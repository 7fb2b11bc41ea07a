/*
 * Adds two things to the timed waves: a countdown that launches power bananas, and the switches
 * for frenzy and freeze. A launched banana leaves the pool of available ones; reaching the ground
 * puts it back, while a cut is only announced to listeners. The freeze slows the global clock and
 * raises the wave speed by the inverse. The countdown divides the time scale out, so the freeze
 * does not stretch it.
 */
#include "game/waves/wave_manager_arcade.h"

#include "audio/mixer/audio_mixer_manager.h"
#include "core/collections/list_operations.h"
#include "engine/particles/particle_system.h"
#include "game/manager/game_manager.h"
#include "game/spawning/spawner_queued.h"
#include "game/waves/wave.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {
namespace {

constexpr float kLastBananaTime = 56;         ///< Seconds of play.
constexpr float kBananaHurry = 0.5F * 0.05F;  ///< How much faster the countdown runs, for each unit of wave speed.
constexpr float kFrozenTimeScale = 0.5F;
constexpr float kFreezeMixTime = 1;

}  // namespace

DESCRIBE_TYPE(WaveManagerArcade) {
    FIELD(m_powerBananas);
    FIELD(m_frenzyEmitters);
    FIELD(m_minWaitForBanana);
    FIELD(m_maxWaitForBanana);
    FIELD(m_bananaChanceStart);
    FIELD(m_frenzyWave);
    FIELD(m_freezeWave);
    FIELD(m_freezeMixerSnapshot);
    OPERATION(ForceStartFreezeWave);
}

void WaveManagerArcade::Initialise() {
    WaveManagerTimed::Initialise();
    m_timeToNextPowerBanana = DrawBananaWait();
    m_availableBananas = m_powerBananas;

    // Initialising again must not leave two subscriptions, which would announce a cut twice and
    // put a grounded banana back twice.
    Fruit::OnFruitSliced->UnsubscribeAll(this);
    Fruit::OnFruitSliced->Subscribe(this, &WaveManagerArcade::OnFruitSliced);
    Fruit::OnFruitGrounded->UnsubscribeAll(this);
    Fruit::OnFruitGrounded->Subscribe(this, &WaveManagerArcade::OnFruitGrounded);
}

void WaveManagerArcade::OnDestroy() {
    WaveManagerTimed::OnDestroy();
    // The time scale is global and would otherwise stay halved after this manager is gone.
    SetFreezeEnabled(false);
}

void WaveManagerArcade::OnFrame() {
    WaveManagerTimed::OnFrame();
    if (m_isPaused || m_timeToNextPowerBanana <= 0) return;

    // The floor of 0.01 keeps a time scale of 0 from dividing by zero. At a pace of 2 the last
    // factor is 1 + 2 * 0.025 = 1.05.
    m_timeToNextPowerBanana -= Time::Delta() / std::max(Time::Scale(), 0.01F) * (1 + WaveDTScale() * kBananaHurry);
    if (m_timeToNextPowerBanana > 0) return;
    // No new wait is drawn on this path, so the countdown stays at or below 0 and no more bananas
    // come until the next initialise.
    if (GameManager::CurrentGame && GameManager::CurrentGame->GameTime() > kLastBananaTime) return;

    LaunchPowerBanana();
    m_timeToNextPowerBanana = DrawBananaWait();
}

void WaveManagerArcade::OnGamePaused(bool paused) {
    // Without this test, the end of a pause would start the emitters with no frenzy on.
    if (!m_frenzyEnabled) return;
    for (const Ref<ParticleSystem>& emitter : m_frenzyEmitters) paused ? emitter->Pause() : emitter->Play();
}

void WaveManagerArcade::SetFrenzyEnabled(bool enabled) {
    m_frenzyEnabled = enabled;
    for (const Ref<ParticleSystem>& emitter : m_frenzyEmitters) enabled ? emitter->Play() : emitter->Stop();
}

void WaveManagerArcade::SetFreezeEnabled(bool enabled) {
    Time::SetScale(enabled ? kFrozenTimeScale : 1);
    // Reads the scale that was just set: 1 / 0.5 gives 2, and a value above 1 is also what marks
    // the freeze as on.
    m_freezeModifier = 1 / Time::Scale();
    if (enabled) {
        AudioMixerManager::SetMixerSnapshot(m_freezeMixerSnapshot, this, kFreezeMixTime);
    } else {
        AudioMixerManager::ReleaseSnapshot(this);
    }
}

float WaveManagerArcade::DrawBananaWait() const {
    const float roll = RandomValue();
    // With the defaults, a roll of 0.1 gives 4 seconds and 0.5 gives 4 + 18 * 0.5 = 13. The same
    // roll serves for both the test and the blend, so no wait falls between 4 and 8.5.
    return roll < m_bananaChanceStart ? m_minWaitForBanana : Lerp(m_minWaitForBanana, m_maxWaitForBanana, roll);
}

void WaveManagerArcade::LaunchPowerBanana() {
    if (m_availableBananas.empty() || m_spawners.empty()) return;
    const Ref<SpawnableFruit> banana = Extensions::RemoveRandom(m_availableBananas);
    Extensions::Random(m_spawners)->Spawn({.m_fruit = banana, .m_waveId = 0}, true);
}

void WaveManagerArcade::AddAvaliableBanana(const Ref<FruitConfig>& banana) { m_availableBananas.emplace_back(banana); }

bool WaveManagerArcade::IsPowerBanana(const Fruit& fruit) const {
    return Utils::Contains(m_powerBananas, fruit.Config());
}

void WaveManagerArcade::OnFruitSliced(Fruit& fruit, FruitHalf*, FruitHalf*, const FruitSlicedEvent&) {
    if (IsPowerBanana(fruit)) OnPowerBananaSliced.Raise(fruit.Config());
}

void WaveManagerArcade::OnFruitGrounded(Fruit& fruit) {
    if (IsPowerBanana(fruit)) AddAvaliableBanana(fruit.Config());
}

}  // namespace orvex
