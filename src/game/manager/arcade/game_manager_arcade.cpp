/*
 * Adds timed power effects, time changes from certain cuts and ranked end bonuses to the base
 * game. A banana cut reported by the wave manager turns on its effect and restarts one countdown
 * shared by all effects. When that countdown runs out, a bomb is cut or the game ends,
 * ResetPowerBananas ends whatever is running. Meanwhile the three active flags hold the clock,
 * bank points and put off the finish. Scores per effect and counts per fruit gather during play
 * and leave with the game over event and the level end record.
 */
#include "game/manager/arcade/game_manager_arcade.h"

#include <algorithm>

#include "analytics/events/level_events.h"
#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "audio/triggers/sound_trigger.h"
#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/logging/logging.h"
#include "engine/animation/animator/animator.h"
#include "engine/text/text_graphic.h"
#include "game/manager/arcade/combo_blitz_manager.h"
#include "game/manager/arcade/freeze_effect.h"
#include "game/waves/wave_manager_arcade.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"
#include "ui/screens/game/classic_cross.h"

namespace orvex {
namespace {

constexpr int kTickingSeconds = 3;
constexpr std::size_t kEndBonusesKept = 3;
constexpr AnimatorId kDoubleTrigger = "Double";

}  // namespace

DESCRIBE_TYPE(GameManagerArcade) {
    FIELD(m_configTimePeach);
    FIELD(m_configFrenzy);
    FIELD(m_configFreeze);
    FIELD(m_configDouble);
    FIELD(m_powerBananaEffectLength);
    FIELD(m_powerBananaTickSound).Required();
    FIELD(m_powerBananaTockSound).Required();
    FIELD(m_doubleBananaUI).Required();
    FIELD(m_doubleBananaScoreText).Required();
    FIELD(m_doubleBananaUIParticles).Required();
    FIELD(m_doubleSoundEnd);
    FIELD(m_freezeSoundEnd);
    FIELD(m_frenzySoundEnd);
    FIELD(m_freezeSoundLoop);
    FIELD(m_freezeEffect).Required();
    FIELD(m_doubleDisplay).Required();
    FIELD(m_freezeDisplay).Required();
    FIELD(m_frenzyDisplay).Required();
}

void GameManagerArcade::StartGame(const Ref<Level>& level, bool isRestart) {
    // Cleared on a restart too, so the figures reported at the end belong to one game.
    m_fruitStatistics.clear();
    m_scoreDuringFrenzy = m_scoreDuringFreeze = m_scoreDuringDouble = 0;
    GameManagerVR1::StartGame(level, isRestart);
    HideMarkers(true);
}

void GameManagerArcade::HideMarkers(bool animate) {
    for (const Ref<ClassicCross>& marker : {m_doubleDisplay, m_freezeDisplay, m_frenzyDisplay})
        marker->SetVisible(false, animate);
}

void GameManagerArcade::SetupWaveManager() {
    GameManagerVR1::SetupWaveManager();
    // The base call has to come first, since the cast reads the wave manager it creates. The class
    // name is qualified because the getter WaveManagerArcade hides it inside this class.
    m_waveManagerArcade = m_currentWaveManager.As<orvex::WaveManagerArcade>();
    m_waveManagerArcade->OnPowerBananaSliced.Subscribe(this, &GameManagerArcade::OnPowerBananaSliced);
}

void GameManagerArcade::OnFrame() {
    GameManagerVR1::OnFrame();
    // The base frame may pause or end the game, so the state is tested after it.
    if (!IsRunning() || IsPaused() || m_currentPowerBananaTimer <= 0) return;
    // Dividing by the time scale turns the step into real seconds: at scale 0.5 a step of 0.01
    // counts as 0.02. The floor of 0.01 prevents a division by zero when time stands still.
    m_currentPowerBananaTimer -= Time::Delta() / std::max(Time::Scale(), 0.01f);
    // The counter starts at 3, so a tick sounds as the timer falls below 3, a tock below 2 and a
    // tick below 1. If the last step takes the timer below 0, one more tock sounds just before the
    // reset.
    if (m_currentPowerBananaTimer < static_cast<float>(m_currentPowerBananaTickTimer)) {
        (m_currentPowerBananaTickTimer-- % 2 != 0 ? m_powerBananaTickSound : m_powerBananaTockSound)->Play();
    }
    if (m_currentPowerBananaTimer <= 0) ResetPowerBananas(false);
}

void GameManagerArcade::UpdateGameTimeRemaining() {
    if (!RunTimer(m_isFreezeBananaActive ? 0 : Time::Delta())) return;
    // A running effect puts off the start of the wait for the finish. Once the wait has begun, the
    // flags are no longer asked. During a freeze the timer above is run with a step of 0.
    if (!m_waitingToFinish && !CanStopWaves()) return;
    if (!m_waitingToFinish) StartWaitingToFinish();
    FinishWhenAirIsClear();
}

// The base gets the plain delta even while points count double; the second share is banked and
// paid by EndDouble. A cut worth 10 adds 10 to the score and 10 to the bank, but 20 to
// m_scoreDuringDouble. Penalties shrink the bank, though never below 0.
void GameManagerArcade::ModifyScore(int delta) {
    const int effective = m_isDoubleBananaActive ? 2 * delta : delta;
    if (m_isDoubleBananaActive) {
        m_doubleScoreValue = std::max(0, m_doubleScoreValue + delta);
        m_doubleBananaScoreText->SetText(std::to_string(m_doubleScoreValue));
        m_scoreDuringDouble += effective;
    }
    if (m_isFreezeBananaActive) m_scoreDuringFreeze += effective;
    if (m_isFrenzyBananaActive) m_scoreDuringFrenzy += effective;
    GameManagerVR1::ModifyScore(delta);
}

void GameManagerArcade::OnFruitLaunched(Fruit& fruit) {
    GameManagerVR1::OnFruitLaunched(fruit);
    ++m_fruitStatistics[fruit.Config()].m_spawned;
}

void GameManagerArcade::OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                                      const FruitSlicedEvent& sliced) {
    GameManagerVR1::OnFruitSliced(fruit, leftHalf, rightHalf, sliced);
    ++m_fruitStatistics[sliced.m_fruitConfig].m_sliced;
    // The base has handled the cut by now, with the effects still on. A bomb then ends them all
    // early, which also pays out the double bank.
    if (sliced.m_fruitConfig->m_isBomb) {
        m_gameTimeRemaining -= kBombSeconds;
        if (ComboBlitzManager::Instance) ComboBlitzManager::Instance->ResetBlitz();
        ResetPowerBananas(false);
    } else if (sliced.m_fruitConfig == m_configTimePeach) {
        m_gameTimeRemaining += kTimePeachSeconds;
    }
}

void GameManagerArcade::OnCombo(const GameEventCombo& event) {
    // The base call goes first because the blitz is fed from m_cachedComboCount, which belongs to
    // the latest combo event.
    GameManagerVR1::OnCombo(event);
    if (!ComboBlitzManager::Instance) return Logging::LogError("ComboBlitzManager was Null somehow??");
    ComboBlitzManager::Instance->OnCombo(m_cachedComboCount);
}

void GameManagerArcade::OnPowerBananaSliced(const Ref<FruitConfig>& config) {
    GameEventPowerBananaSliced event;
    event.GameRules = CurrentRules();
    // Double is the preset type, so its branch below only has to start the effect.
    event.m_bananaType = PowerBananas::Double;
    if (config == m_configFreeze) {
        event.m_bananaType = PowerBananas::Freeze;
        StartFreeze();
    } else if (config == m_configFrenzy) {
        event.m_bananaType = PowerBananas::Frenzy;
        StartFrenzy();
    } else if (config == m_configDouble) {
        StartDouble();
    }
    event.Trigger();
    // One timer serves all effects, so a new banana prolongs those already running. With a length
    // of 8, a freeze followed 5 seconds later by a double lasts 13 seconds in all.
    m_currentPowerBananaTimer = m_powerBananaEffectLength;
    m_currentPowerBananaTickTimer = kTickingSeconds;
}

void GameManagerArcade::StartFreeze() {
    m_isFreezeBananaActive = true;
    m_freezeEffect->SetActive(true);
    m_waveManagerArcade->SetFreezeEnabled(true);
    // A second freeze may start while the first still runs. Its loop is stopped before the handle
    // is overwritten, or nothing here could stop it later.
    if (m_freezeSoundLoopContext) m_freezeSoundLoopContext->StopPlayback();
    if (m_freezeSoundLoop)
        m_freezeSoundLoopContext = m_freezeSoundLoop->Play(AudioManager::Instance(), Owner().Position());
    m_freezeDisplay->SetVisible(true, true);
}

// EndFrenzy takes back the marker, the speed override and the frenzy switch; the forced wave is
// stopped by ResetPowerBananas.
void GameManagerArcade::StartFrenzy() {
    m_isFrenzyBananaActive = true;
    m_waveManagerArcade->SetSpeedOverride(true, 1);
    m_waveManagerArcade->ForceStartFrenzyWave();
    m_frenzyDisplay->SetVisible(true, true);
    m_waveManagerArcade->SetFrenzyEnabled(true);
}

void GameManagerArcade::StartDouble() {
    m_isDoubleBananaActive = true;
    m_doubleScoreValue = 0;
    m_doubleBananaScoreText->SetText("0");
    m_doubleBananaUIParticles->SetActive(false);
    m_doubleBananaUI->Owner().SetActive(true);
    m_doubleDisplay->SetVisible(true, true);
}

void GameManagerArcade::ResetPowerBananas(bool fromGameOver) {
    m_currentPowerBananaTimer = 0;
    m_currentPowerBananaTickTimer = 0;
    // Outside a game only the timers are cleared, because ending an effect needs the wave manager.
    if (!m_waveManagerArcade) return;
    m_waveManagerArcade->StopForcedWave();

    // Frenzy goes before freeze and freeze before double. An effect without an end sound leaves
    // the choice to the next one that is ending.
    Ref<ISound> endSound;  // Only the first plays.
    if (m_isFrenzyBananaActive) {
        EndFrenzy();
        endSound = m_frenzySoundEnd;
    }
    if (m_isFreezeBananaActive) {
        EndFreeze();
        if (!endSound) endSound = m_freezeSoundEnd;
    }
    // The flag is cleared before the payout; otherwise ModifyScore would bank the paid points
    // again and raise the bank that is being settled.
    if (std::exchange(m_isDoubleBananaActive, false)) {
        EndDouble(fromGameOver);
        if (!endSound) endSound = m_doubleSoundEnd;
    }
    if (endSound) endSound->Play(AudioManager::Instance(), Owner().Position());
    m_isFrenzyBananaActive = m_isFreezeBananaActive = false;
}

void GameManagerArcade::EndFrenzy() {
    m_frenzyDisplay->SetVisible(false, true);
    m_waveManagerArcade->SetFrenzyEnabled(false);
    m_waveManagerArcade->SetSpeedOverride(false, 1);
}

void GameManagerArcade::EndFreeze() {
    m_freezeEffect->SetActive(false);
    m_waveManagerArcade->SetFreezeEnabled(false);
    m_waveManagerArcade->AddAvaliableBanana(m_configFreeze);
    m_freezeDisplay->SetVisible(false, true);
    if (const SoundHandle loop = std::move(m_freezeSoundLoopContext)) loop->StopPlayback();
}

// Pays the banked points a second time and shows the doubled total: a bank of 40 adds 40 to the
// score and displays 80. At game over the display is hidden at once, without particles or the
// closing animation.
void GameManagerArcade::EndDouble(bool fromGameOver) {
    if (m_doubleScoreValue > 0) {
        ModifyScore(m_doubleScoreValue);
        UpdateScore();
    }
    m_doubleBananaScoreText->SetText(std::to_string(2 * m_doubleScoreValue));
    m_doubleBananaUIParticles->SetActive(!fromGameOver);
    fromGameOver ? m_doubleBananaUI->Owner().SetActive(false) : m_doubleBananaUI->SetTrigger(kDoubleTrigger);
    m_waveManagerArcade->AddAvaliableBanana(m_configDouble);
    m_doubleDisplay->SetVisible(false, true);
}

BonusCalculationInfo GameManagerArcade::ModifyScoreBasedOnBonuses() {
    BonusCalculationInfo info;
    std::vector<ScoreBonus::BonusData>& rows = info.m_bonusesData;
    for (const auto& bonus : m_currentLevel->m_endGameBonuses) {
        ScoreBonus::BonusData row = bonus->GetScoreBonus(*this);
        // Each row goes in after those of equal or higher score, which keeps the list in falling
        // order and ties in the level's order. Bonuses of 5, 20, 10 and 20 become 20, 20, 10 and
        // 5; the 5 is dropped and 50 points are added. All bonuses are computed before any is
        // added, so none sees another's points.
        rows.insert(
            std::ranges::upper_bound(rows, row.m_scoreBonus, std::greater(), &ScoreBonus::BonusData::m_scoreBonus),
            std::move(row));
    }
    rows.resize(std::min(rows.size(), kEndBonusesKept));
    for (const ScoreBonus::BonusData& row : rows) ModifyScore(row.m_scoreBonus);
    return info;
}

void GameManagerArcade::GameOver(GameOverReason reason) {
    const float timeInMaxBlitz = ComboBlitzManager::Instance ? ComboBlitzManager::Instance->TimeSpentInMaxTier() : 0;
    if (m_waveManagerArcade) {
        m_waveManagerArcade->OnPowerBananaSliced.Unsubscribe(this, &GameManagerArcade::OnPowerBananaSliced);
        m_waveManagerArcade->ResetWaves();
    }
    // Has to run before the base ends the game, so that the double bank is in the score by then,
    // and before the wave manager is let go, which the effects need to end.
    ResetPowerBananas(true);
    GameManagerVR1::GameOver(reason);
    m_waveManagerArcade = nullptr;

    GameEventGameOverArcade event;
    event.GameRules = CurrentRules();
    event.m_pointsDuringFrenzy = m_scoreDuringFrenzy;
    event.m_pointsDuringDouble = m_scoreDuringDouble;
    event.m_pointsDuringFreeze = m_scoreDuringFreeze;
    event.m_timeSpentInMaxBlitz = timeInMaxBlitz;
    event.Trigger();
}

std::unique_ptr<Analytics::Events::LevelEnd> GameManagerArcade::CreateLevelEndEvent(const LevelData*,
                                                                                    const GameOverInfo&) {
    auto end = std::make_unique<Analytics::Events::LevelEndArcade>(MakeLevelEvent<Analytics::Events::LevelEndArcade>());
    // Indexing the map adds a zeroed entry for a banana that never appeared, so its counts are
    // reported as 0.
    end->bananaFrenzySpawned = m_fruitStatistics[m_configFrenzy].m_spawned;
    end->bananaFrenzySliced = m_fruitStatistics[m_configFrenzy].m_sliced;
    end->bananaFreezeSpawned = m_fruitStatistics[m_configFreeze].m_spawned;
    end->bananaFreezeSliced = m_fruitStatistics[m_configFreeze].m_sliced;
    end->bananaDoubleSpawned = m_fruitStatistics[m_configDouble].m_spawned;
    end->bananaDoubleSliced = m_fruitStatistics[m_configDouble].m_sliced;
    return end;
}

}  // namespace orvex
