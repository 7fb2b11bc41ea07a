/*
 * Runs one small game from play to finish or abort. Playing clears leftover waves, then
 * initialises and starts the list; stopping reports the result, gives back what playing took, and
 * raises the finished or the aborted event. The abort flag picks between the two, so it is set
 * before stopping and cleared on initialising. The collider methods ignore calls that don't fit
 * the present state.
 */
#include "game/waves/wave_manager_minigame.h"

#include "game/levels/game_rules.h"
#include "game/waves/wave.h"
#include "game/world/world_interaction.h"
#include "gameplay/fruit/fruit.h"
#include "platform/provider_base.h"

namespace orvex {

using Platform::ProviderBase;

DESCRIBE_TYPE(WaveManagerMinigame) {
    FIELD(m_ID);
    FIELD(m_rules);
    FIELD(m_standaloneMinigame);
    FIELD(m_onPlay);
    FIELD(m_onAborted);
    FIELD(m_onFinished);
    FIELD(m_onAreaEnter);
    FIELD(m_onAreaExit);
    OPERATION(Play);
    OPERATION(AbortGame);
    OPERATION(FoundInteraction);
    OPERATION(ColliderStart);
    OPERATION(ColliderAbort);
    OPERATION(ColliderEnterArea);
    OPERATION(ColliderLeaveArea);
}

void WaveManagerMinigame::OnDestroy() {
    WaveManagerStandard::OnDestroy();
    // Covers a game destroyed in mid-run, whose lock has not yet been released by stopping.
    ReleasePerformanceLock();
}

void WaveManagerMinigame::Initialise() {
    WaveManagerStandard::Initialise();
    m_aborted = false;
}

void WaveManagerMinigame::Play() {
    if (m_minigamePlaying) return;

    if (ProviderBase::Instance) {
        ProviderBase::Instance->HighPerformanceModeCPU.Lock(this, ProviderBase::HighPerformanceType::Medium);
    }
    Fruit::OnFruitSliced->Subscribe(this, &WaveManagerMinigame::OnFruitSliced);
    for (const Ref<Wave>& wave : m_waveList) {
        // Cancels whatever the wave still has running from an earlier game; the reset then takes
        // it out of the ended state.
        wave->EndWaveNow();
        wave->ResetState();
    }
    Instance = this;  // The hub has several, and waves look their manager up as they initialise.
    Initialise();
    StartSpawning();

    if (m_standaloneMinigame) WorldInteraction::ReportStarted(InteractionId());
    m_minigameStartTime = Time::UnscaledNow();
    m_onPlay.Raise();
    m_minigamePlaying = true;
}

void WaveManagerMinigame::StopSpawning() {
    WaveManagerStandard::StopSpawning();
    m_minigamePlaying = false;
    // Must come before the sliced count is cleared, because the report carries it.
    if (m_standaloneMinigame) ReportCompletion();
    Fruit::OnFruitSliced->Unsubscribe(this, &WaveManagerMinigame::OnFruitSliced);
    m_fruitSliced = 0;
    ReleasePerformanceLock();  // Before the listeners, which may start the next game.
    (m_aborted ? m_onAborted : m_onFinished).Raise();
}

void WaveManagerMinigame::ReleasePerformanceLock() {
    if (ProviderBase::Instance) ProviderBase::Instance->HighPerformanceModeCPU.Release(this);
}

void WaveManagerMinigame::AbortGame() {
    m_aborted = true;
    StopSpawning();
}

void WaveManagerMinigame::ColliderStart() {
    if (CurrentState() != State::Running) Play();
}

void WaveManagerMinigame::ColliderAbort() {
    if (CurrentState() == State::Running) AbortGame();
}

void WaveManagerMinigame::ColliderEnterArea() {
    // A repeated enter finds the flag already set and raises nothing.
    if (!std::exchange(m_inArea, true)) m_onAreaEnter.Raise();
}

void WaveManagerMinigame::ColliderLeaveArea() {
    // Aborting comes first, so its listeners hear before those of the area exit.
    ColliderAbort();
    if (std::exchange(m_inArea, false)) m_onAreaExit.Raise();
}

const std::string& WaveManagerMinigame::InteractionId() {
    // The object's name is taken once, on first use, so a later renaming does not change the id.
    if (m_ID.empty()) m_ID = Owner().Name();
    return m_ID;
}

void WaveManagerMinigame::FoundInteraction() { WorldInteraction::ReportFound(InteractionId()); }

void WaveManagerMinigame::ReportCompletion() {
    const auto state = m_aborted ? WorldInteraction::State::Aborted : WorldInteraction::State::Completed;
    WorldInteraction::ReportEnded(
        WorldInteraction::Complete(InteractionId(), m_rules, state, m_fruitSliced, m_minigameStartTime));
}

}  // namespace orvex
