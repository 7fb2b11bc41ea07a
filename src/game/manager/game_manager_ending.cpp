/*
 * Ends a game and leads from the last slice to the results screen. Quit, restart, a failing bomb
 * and other callers meet in GameOver, which stops play, fixes the score and triggers the game-over
 * event. An aborted game is then released at once, while a finished one runs InitiateEndSequence
 * over several frames to submit the score, report progress, pay the reward and show the results.
 * The steps share m_results, the m_isRewardOwed flag and m_stage, a counter that makes late
 * callbacks of an older ending harmless. CutEndSequenceShort must be able to stop the sequence at
 * any step without losing the reward or leaving a lock behind.
 */
#include "analytics/analytics_service.h"
#include "analytics/events/game_events.h"
#include "analytics/events/level_events.h"
#include "analytics/events/progression_events.h"
#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "game/manager/game_manager.h"
#include "game/rhythm/streaks/streak_manager.h"
#include "game/scoring/bonuses/archery_bonuses.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit_manager.h"
#include "platform/high_performance.h"
#include "platform/leaderboard_base.h"
#include "platform/provider_base.h"
#include "player/rig/player.h"
#include "progression/currency/level_reward_config.h"
#include "ui/screens/results/ui_end_game_sequence.h"

namespace orvex {

using Analytics::AnalyticsService;
namespace Events = Analytics::Events;

namespace {

// An aborted game gets no end bonuses, no score submission, no reward and no results, because
// GameOver branches on this before the end sequence starts.
bool IsAborted(GameOverReason reason) { return reason == GameOverReason::Quit || reason == GameOverReason::Restart; }

}  // namespace

void GameManager::QuitGame() {
    if (!IsInGame()) return;
    auto quit = MakeLevelEvent<Events::LevelQuit>();
    quit.quitTime = m_gameTimeElapsed;
    AnalyticsService::EmitEvent(quit);
    GameOver(GameOverReason::Quit);
    DisplayLevelSelectMenu();
    SetPullingAndGrabbingEnabled(true);
}

void GameManager::RestartGame() {
    // The results of the previous game may still be running. They are closed and their reward paid
    // first, because GameOver with Restart starts no end sequence and so would never reach
    // PayReward.
    CutEndSequenceShort();
    IsRestarting = true;
    auto restart = MakeLevelEvent<Events::LevelRestart>();
    restart.restartTime = m_gameTimeElapsed;
    AnalyticsService::EmitEvent(restart);
    GameOver(GameOverReason::Restart);
    StartGame(m_currentLevel, true);
}

void GameManager::ReplayGame(const Ref<Level>& level) {
    if (IsInGame()) return;
    const LevelData* record = m_currentLevel->Record();
    auto replay = MakeLevelEvent<Events::LevelReplay>();
    // Analytics gets "N/A" both when the level has no record and when the record holds no grade
    // yet.
    replay.gradeBeforeReplay = record && record->m_grade ? *record->m_grade : "N/A";
    AnalyticsService::EmitEvent(replay);
    StartGame(level, false);
}

// Tears the game down in a fixed order: stop the timers, end spawning and scoring, add the
// bonuses, then tell the listeners. It can run for a game that has already ended, as in a restart
// from the results, so the steps here must tolerate a second call.
void GameManager::GameOver(GameOverReason reason) {
    // Any results callback that captured the earlier number is ignored from now on; see
    // ShowResults.
    ++m_stage;
    m_startSequence.Stop();
    m_countdown.Stop();
    if (m_isPaused) SetPaused(false);
    // StartScoring adds this callback, but StopScoring drops only the fruit and bomb ones, so this
    // line has to stay paired with it.
    GameEvent::RemoveEventTypeCallback<GameEventCombo>(this, &GameManager::OnCombo);
    if (FruitManager::Instance) FruitManager::Instance->DestroyAllFruit(true);
    if (m_currentWaveManager) {
        m_currentWaveManager->StopSpawning();
        Destroy(m_currentWaveManager->Owner());
    }
    *GameRulesAllowSkewering = true;
    // Must come before the bonuses: it stores the raw score and ends bonus tracking, and both
    // would be wrong if bonus points were already in.
    StopScoring();

    BonusCalculationInfo bonuses = IsAborted(reason) ? BonusCalculationInfo() : ModifyScoreBasedOnBonuses();
    // This and the event are taken before listeners hear of the game over, so a record they update
    // can change neither the previous score nor the first-pass check.
    const bool wasLevelComplete = m_currentLevel->IsComplete();
    const GameEventGameOver event = CreateGameOverEvent(reason, bonuses);
    event.Trigger();
    if (m_skuSettings.m_overrideRenderScale && Player::Instance) Player::Instance->ResetRenderScale();
    if (IsAborted(reason)) return FinishAbortedGame();
    m_endSequence = StartRoutine(InitiateEndSequence(event, wasLevelComplete, std::move(bonuses)));
}

// No routine follows an aborted game, so everything it held is given back within this one call and
// the state goes straight to GameOver.
void GameManager::FinishAbortedGame() {
    SetPullingAndGrabbingEnabled(true);
    ReleaseEverything();
    GameOverSequenceDone(true);
}

// Gives back in one go what InitiateEndSequence gives back over several frames. It may run when
// part of that is already done. A block or hold released in the sequence must be released here
// too, or cutting the sequence short would leave it in place.
void GameManager::ReleaseEverything() {
    SetUIInteractionActive(true);
    if (Player::Instance) {
        Player::Instance->LocomotionBlock.Release(this);
        Player::Instance->SaveDataBlock.Release(this);
    }
    SetEnabledDisabledObjectToInitialValues();
    HoldHighPerformance(*this, false);
}

// Adds the bonuses in list order, so each one is worked out on a score that already contains those
// before it. With a raw score of 100 and bonuses of 20 and 30 the score ends at 150, while
// m_rawEndGameScore stays 100. Every bonus keeps its row, but only time and accuracy also fill the
// named fields.
BonusCalculationInfo GameManager::ModifyScoreBasedOnBonuses() {
    BonusCalculationInfo info;
    for (const auto& bonus : m_currentLevel->m_endGameBonuses) {
        // The reference points into the vector and holds only until the next emplace_back, which
        // is why it does not leave the loop body.
        const ScoreBonus::BonusData& row = info.m_bonusesData.emplace_back(bonus->GetScoreBonus(*this));
        ModifyScore(row.m_scoreBonus);
        if (Cast<ScoreBonusTime>(bonus.get())) {
            info.m_timeBonus = static_cast<float>(row.m_scoreBonus);
            info.m_timePercentBonus = row.m_percentBonus;
        } else if (Cast<ScoreBonusAccuracy>(bonus.get())) {
            info.m_accuracyBonus = static_cast<float>(row.m_scoreBonus);
            info.m_accuracyPercentBonus = row.m_percentBonus;
        }
    }
    return info;
}

GameEventGameOver GameManager::CreateGameOverEvent(GameOverReason reason, const BonusCalculationInfo& bonuses) const {
    const LevelData* record = m_currentLevel->Record();
    const bool aborted = IsAborted(reason);
    GameEventGameOver event;
    event.GameRules = CurrentRules();
    event.Level = m_currentLevel;
    event.m_score = m_currentScore;
    // -1 stands for no record, so that it can be told from a best score of 0.
    event.m_previousScore = record ? record->m_highScore : -1;
    event.m_fruitsSpawned = m_fruitSpawned;
    event.m_fruitSliced = m_fruitSliced;
    event.m_fruitsSkewered = m_fruitSkewered;
    event.m_bombsSliced = m_bombsSliced;
    event.m_time = m_gameTimeElapsed;
    event.m_grade = m_currentLevel->GetGrade(m_currentScore).m_grade;
    event.m_gradeIndex = m_currentLevel->GetGradeIndex(m_currentScore);
    event.m_win = !aborted && m_currentLevel->DidPass(m_currentScore);
    event.m_abortedGame = aborted;
    // A tie is no new best: against a high score of 500, a score of 500 gives false and 501 gives
    // true. Without a record a game that was not aborted counts as one.
    event.m_newPersonalBest = !aborted && (!record || (record->m_isComplete && m_currentScore > record->m_highScore));
    event.m_gameOverReason = reason;
    // -1 marks an aborted game, whereas a finished level without this bonus reports 0.
    event.m_accuracyBonusPercent = aborted ? -1 : bonuses.m_accuracyPercentBonus;
    event.m_timeBonusPercent = aborted ? -1 : bonuses.m_timePercentBonus;
    event.m_slicedAllFruits = m_fruitSliced >= m_fruitSpawned;
    return event;
}

// Leaves the first-play and first-pass flags, the bonuses and the reward at their defaults.
// InitiateEndSequence and PayReward fill them in afterwards.
GameOverInfo GameManager::CreateGameOverInfoFromEvent(const GameEventGameOver& event) const {
    return {.m_level = event.Level,
            .m_score = event.m_score,
            .m_previousScore = event.m_previousScore,
            .m_fruitSliced = event.m_fruitSliced,
            .m_fruitSpawned = m_fruitSpawned,
            .m_time = event.m_time,
            .m_grade = event.m_grade,
            .m_gradeIndex = event.m_gradeIndex,
            .m_win = event.m_win,
            .m_abortedGame = event.m_abortedGame,
            .m_newPersonalBest = event.m_newPersonalBest,
            .m_gameOverReason = event.m_gameOverReason};
}

// One step a frame, so that no single frame carries it all.
Routine GameManager::InitiateEndSequence(GameEventGameOver event, bool wasLevelComplete, BonusCalculationInfo bonuses) {
    // With a delay of 0 the objects are reset in the first step. With a delay of 2 they wait two
    // seconds at the very end, and the high performance hold lasts until they are done.
    const bool resetsLater = m_delayBeforeResettingObjects > 0;
    // CutEndSequenceShort reads this state to learn that results are in progress, even after the
    // routine itself has finished.
    m_currentGameState = GameState::EndSequence;
    SubmitScore(event.m_score);
    m_results = CreateGameOverInfoFromEvent(event);
    m_results.m_bonusCalculationInfo = std::move(bonuses);
    // The attempt count must already include this game for 1 to mean a first play.
    m_results.m_isFirstPlay = m_currentLevel->Record() && m_currentLevel->Record()->m_attempts == 1;
    m_results.m_isFirstPass = !wasLevelComplete && m_currentLevel->IsComplete();
    // Set before the first wait, so a cut from here on still pays.
    m_isRewardOwed = true;
    // Needs the bonuses and m_isFirstPass set above, since it sends the bonuses to analytics and
    // checks for full completion only on a first pass.
    ReportProgress(m_results);
    if (!resetsLater) SetEnabledDisabledObjectToInitialValues();

    co_await NextFrame();
    if (Player::Instance) Player::Instance->SaveDataBlock.Release(this);

    co_await NextFrame();
    SetUIInteractionActive(true);
    // Has to precede ShowResults, which hands over m_results with the reward in it.
    PayReward();
    SetBoardOpen(true);
    SetPlayTargetActive(false);
    SetActiveUiCanvas(m_endGameCanvas);

    co_await NextFrame();
    ShowResults();

    co_await NextFrame();
    if (Player::Instance) Player::Instance->LocomotionBlock.Release(this);
    // Releasing the grab lock lets the hands grab again, but a level that hands out nothing never took it.
    if (Player::Instance && !Player::Instance->GrabBlock.IsLocked()) SetPullingAndGrabbingEnabled(true);

    co_await NextFrame();
    if (resetsLater) {
        co_await Seconds(m_delayBeforeResettingObjects);
        SetEnabledDisabledObjectToInitialValues();
        co_await NextFrame();
    }
    HoldHighPerformance(*this, false);
}

// Under age restrictions nothing is sent, so neither the finished signal nor the submitted event
// follows.
void GameManager::SubmitScore(int score) {
    if (Platform::ProviderBase::Instance->AgeRestrictionsEnabled) return;
    const LeaderboardEntryExtraData held{.m_leftHandItem = LastLeftHandItemAssigned,
                                         .m_rightHandItem = LastRightHandItemAssigned};
    // The score is captured by value because the answer can arrive after a new game has reset
    // m_currentScore.
    const auto onAnswer = [this, score](bool failed, const std::shared_ptr<Platform::LeaderboardBase>& request) {
        OnScoreSubmitted(failed, *request, score);
    };
    Platform::LeaderboardBase::SubmitScore(m_currentLevel->m_id, score, held, {this, onAnswer});
}

// The finished signal is raised for failures too, while the game event goes out only for a score
// that was accepted.
void GameManager::OnScoreSubmitted(bool failed, const Platform::LeaderboardBase& request, int score) {
    OnScoreSubmittedRequestFinished->Raise(request.LevelId, failed);
    if (failed) return;
    GameEventLeaderboardScoreSubmitted event;
    event.m_levelId = request.LevelId;
    event.m_score = score;
    event.Trigger();
}

void GameManager::ReportProgress(const GameOverInfo& info) {
    if (const Ref<GameModeSetlists> mode = GetGameModeSetlists()) {
        mode->OnLevelCompleted(CurrentRules());
        if (const Ref<LevelSetlist> setlist = mode->GetSetlistByLevel(m_currentLevel))
            setlist->OnLevelCompleted(CurrentRules());
    }
    // These setlists are told whichever mode is being played, provided they contain the level; a
    // negative level number means they do not.
    for (const Ref<LevelSetlist>& setlist : m_setlistsToForceCheck)
        if (setlist->GetLevelNumber(m_currentLevel) >= 0) setlist->OnLevelCompleted(CurrentRules());

    const std::unique_ptr<Events::LevelEnd> end = CreateLevelEndEvent(m_currentLevel->Record(), info);
    FillLevelEndEvent(*end, m_currentLevel->Record(), info);
    AnalyticsService::EmitEvent(*end);
    // Only a level passed for the first time can complete the set, so other games skip the check.
    if (info.m_isFirstPass) CheckForAllLevelCompletion();
}

std::unique_ptr<Events::LevelEnd> GameManager::CreateLevelEndEvent(const LevelData*, const GameOverInfo&) {
    return std::make_unique<Events::LevelEnd>(MakeLevelEvent<Events::LevelEnd>());
}

void GameManager::FillLevelEndEvent(Events::LevelEnd& end, const LevelData* record, const GameOverInfo& info) const {
    end.endScore = info.m_score;
    end.endGrade = info.m_grade;
    end.endTime = m_gameTimeElapsed;
    end.endTimeBonus = info.m_bonusCalculationInfo.m_timeBonus;
    end.endAccuracyBonus = info.m_bonusCalculationInfo.m_accuracyBonus;
    end.bombsHit = m_bombsSliced;
    end.fruitSliced = m_fruitSliced;
    end.fruitSkewered = m_fruitSkewered;
    end.maxFruitToSlice = m_fruitSpawned;
    end.newPersonalBest = record && record->m_wasLastAttemptPersonalBest;
    // Without a streak manager both streak fields are -1, which keeps them apart from a game with
    // no streaks.
    const Ref<StreakManager> streaks = StreakManager::Instance;
    end.highestStreakTier = streaks ? streaks->HighestStreakTierAchieved() : -1;
    end.streakCount = streaks ? streaks->NumStreaksStarted() : -1;
    end.gameOverReason = std::string(EnumName(info.m_gameOverReason));
}

void GameManager::CheckForAllLevelCompletion() const {
    if (m_currentGameMode->HasCompletedAllLevels())
        AnalyticsService::EmitEvent(Events::AllLevelsCompleted{.gameModeID = m_currentGameMode->m_id});
}

// Pays at most once per finished game: the exchange clears the flag, so whichever of the sequence
// and CutEndSequenceShort comes first pays and the other returns. The level's own reward config
// wins over the game mode's, and with neither the reward info stays empty.
void GameManager::PayReward() {
    if (!std::exchange(m_isRewardOwed, false)) return;
    const Ref<Level> level = m_results.m_level;
    const Ref<LevelRewardConfig> config =
        level->m_rewardConfig ? level->m_rewardConfig : m_currentGameMode->m_rewardConfig;
    if (!config) return;
    const BonusCalculationInfo& bonuses = m_results.m_bonusCalculationInfo;
    m_results.m_rewardInfo =
        config->RewardCurrency(m_results.m_grade, bonuses.m_timePercentBonus, bonuses.m_accuracyPercentBonus,
                               m_results.m_isFirstPlay, m_results.m_isFirstPass);
}

void GameManager::ShowResults() {
    if (!m_endGameSequenceUI) return GameOverSequenceDone(true);
    // The screen may answer long after this game is over. Comparing the captured stage with the
    // current one stops an old answer from putting a newer game into the GameOver state.
    const auto onDone = [this, stage = m_stage](bool completed) {
        if (stage == m_stage) GameOverSequenceDone(completed);
    };
    m_endGameSequenceUI->StartSequence(m_results, {this, onDone});
}

void GameManager::GameOverSequenceDone(bool) { m_currentGameState = GameState::GameOver; }

// Finishes at once whatever is left of an end sequence: it pays what is owed, releases the player
// and closes the screen. Does nothing when no sequence is under way.
void GameManager::CutEndSequenceShort() {
    const bool areResultsRunning = m_currentGameState == GameState::EndSequence;
    // Either sign is enough, because the routine can have ended while the results screen is still
    // waiting to finish.
    if (!m_endSequence && !areResultsRunning) return;
    // Raised before StopSequence, so a completion callback from the screen being closed is
    // ignored.
    ++m_stage;
    m_endSequence.Stop();
    PayReward();
    ReleaseEverything();
    m_currentGameState = GameState::GameOver;
    if (areResultsRunning && m_endGameSequenceUI) m_endGameSequenceUI->StopSequence();
    OnEndSequenceCutShort();
}

}  // namespace orvex
