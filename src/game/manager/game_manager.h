#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/types/item_types.h"
#include "engine/scene/component.h"
#include "game/levels/game_mode.h"
#include "game/manager/game_over_info.h"
#include "game/scoring/scoring_system.h"

namespace engine {
class Animator;
}

namespace orvex {

namespace Analytics::Events {
class LevelEnd;
}
namespace Platform {
class LeaderboardBase;
}

class Fruit;
class FruitHalf;
class GameEventCombo;
class GameEventGameOver;
class GameHeightAdjuster;
class LODCanvas;
class UICanvas;
class UIEndGameSequence;
class UIGameDisplay;
class UIPauseMenu;
enum class BombExplosionReason;

/// Runs one arena's games, one at a time: level selection, the start blink and countdown, play with its timer, pause
/// and scoring, and the end sequence. Each mode is a subclass. The manager enabled last is the current game.
///
/// game_manager.cpp leads up to play, game_manager_scoring.cpp scores it, and game_manager_ending.cpp ends it.
class GameManager : public Component {
    DECLARE_TYPE(GameManager, Component);

public:
    enum class GameState { NotStarted, CountingDown, Playing, EndSequence, GameOver };
    using GameOverReason = orvex::GameOverReason;
    using GameOverInfo = orvex::GameOverInfo;
    using BonusCalculationInfo = orvex::BonusCalculationInfo;

    /// What a build for weaker headsets does without during play.
    struct DisableBasedOnSku {
        DECLARE_RECORD(DisableBasedOnSku);
        std::string m_sku;
        bool m_disableAttachmentBreaking = false;
        bool m_overrideRenderScale = false;
        float m_renderScaleOverride = 0;
        std::vector<Ref<Object>> m_disableDuringGameplay;
    };

    /// It stays set when that manager is disabled.
    static inline PerRun<Ref<GameManager>> CurrentGame;
    static inline PerRun<bool> GameRulesAllowSkewering{true};
    static inline PerRun<Event<const FruitSlicedEvent&, int>> OnFruitSlicedPoints;
    static inline PerRun<Event<bool>> OnGamePaused;
    /// With the level's id, and whether it failed.
    static inline PerRun<Event<const std::string&, bool>> OnScoreSubmittedRequestFinished;

    GameManager();
    ~GameManager() override;

    /// Starts the selected level. False while a game runs, the player teleports or a dialog is open.
    bool PlayGame();
    void SetSelectedLevel(const Ref<Level>& level);
    /// Selects the next level if the player has earned it, else the current one again.
    void SelectNextLevel();
    virtual void DisplayLevelSelectMenu();
    void SetPaused(bool paused);
    virtual void QuitGame();
    virtual void RestartGame();
    virtual void ReplayGame(const Ref<Level>& level);
    /// The board shows it at the next `UpdateScore`.
    void AddScore(int amount) { ModifyScore(amount); }

    GameState CurrentState() const { return m_currentGameState; }
    bool IsRunning() const { return m_currentGameState == GameState::Playing; }
    /// Counting down or playing.
    bool IsInGame() const { return IsRunning() || m_currentGameState == GameState::CountingDown; }
    bool IsPaused() const { return m_isPaused; }
    /// Seconds of unpaused play.
    float GameTime() const { return m_gameTimeElapsed; }
    int CurrentScore() const { return m_currentScore; }
    /// At game over, before the end bonuses.
    int RawEndGameScore() const { return m_rawEndGameScore; }
    int BombsSliced() const { return m_bombsSliced; }
    int FruitSliced() const { return m_fruitSliced; }
    /// Launched since play began, bombs aside.
    int FruitSpawned() const { return m_fruitSpawned; }
    bool DisableAttachmentBreaking() const { return m_skuSettings.m_disableAttachmentBreaking; }

    const Ref<GameMode>& CurrentGameMode() const { return m_currentGameMode; }
    const Ref<Level>& CurrentlySelectedLevel() const { return m_currentLevel; }
    /// Of the selected level; may be empty.
    Ref<GameRules> CurrentRules() const { return m_currentLevel ? m_currentLevel->m_gameRules : nullptr; }
    /// Empty in a mode without setlists.
    Ref<GameModeSetlists> GetGameModeSetlists() const { return m_currentGameMode.As<GameModeSetlists>(); }
    Ref<Level> GetNextLevel() const;
    /// Both from 0, or both -1 outside a setlist.
    void GetSetlistStats(int& setlistNum, int& levelNum) const;
    /// Every cut so far of that wave's fruit and bombs, in order.
    std::span<const FruitSlicedEvent> GetFruitSlicedInWave(int waveId) const;

    Ref<Object> m_playerTransform;  ///< Where the player stands and faces.
    ItemType LastLeftHandItemAssigned = ItemType::Unassigned;
    ItemType LastRightHandItemAssigned = ItemType::Unassigned;
    bool CountDownPaused = false;
    bool IsRestarting = false;

protected:
    using LevelData = GameLevelsPlayerDataObject::LevelData;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    virtual void StartGame(const Ref<Level>& level, bool isRestart);
    virtual void SetupWaveManager();
    /// When the countdown ends.
    virtual void StartGameInternal();
    virtual void UpdateGameTimeRemaining();

    virtual void OnFruitLaunched(Fruit& fruit);
    virtual void OnFruitSkewered(Fruit& fruit);
    virtual void OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf, const FruitSlicedEvent& sliced);
    virtual void OnCombo(const GameEventCombo& event);
    virtual void ProcessCombos(std::span<const SliceInfo> slicedFruits,
                               std::span<const ScoringSystem::AchievedCombo> combos);
    virtual void ModifyScore(int delta);
    virtual void UpdateScore();

    virtual void GameOver(GameOverReason reason);
    virtual BonusCalculationInfo ModifyScoreBasedOnBonuses();
    virtual Routine InitiateEndSequence(GameEventGameOver event, bool wasLevelComplete, BonusCalculationInfo bonuses);
    virtual std::unique_ptr<Analytics::Events::LevelEnd> CreateLevelEndEvent(const LevelData* record,
                                                                             const GameOverInfo& info);
    virtual void OnScoreSubmitted(bool failed, const Platform::LeaderboardBase& request, int score);
    virtual void GameOverSequenceDone(bool completed);
    virtual void SetEnabledDisabledObjectToInitialValues();
    /// A new game, or hiding the arena, has ended the results early.
    virtual void OnEndSequenceCutShort() {}

    void SetUIInteractionActive(bool active);
    /// Empty in a level without rules.
    Ref<ScoringSystem> Scoring() const { return CurrentRules() ? CurrentRules()->m_scoringSystem : nullptr; }

    /// An analytics record of a `LevelEvent` kind, with the fields that they all share.
    template <class Record>
    Record MakeLevelEvent() const {
        int setlistNum = 0;
        int levelNum = 0;
        GetSetlistStats(setlistNum, levelNum);
        return Record(m_currentGameMode->m_id, m_currentLevel->m_id, setlistNum, levelNum, m_currentLevel->Record());
    }

    Ref<UIGameDisplay> m_uiGameDisplay;
    Ref<UIEndGameSequence> m_endGameSequenceUI;  ///< Optional.

    Ref<Level> m_currentLevel;
    Ref<WaveManager> m_currentWaveManager;  ///< From the start blink to game over.
    int m_currentScore = 0;
    float m_gameTimeRemaining = 0;
    int m_cachedComboCount = 0;  ///< The cuts of the last combo event.

private:
    void OnApplicationStateChanged(bool isPaused);
    void OnLevelGrabbableAssigned();
    Routine StartSequence(bool isRestart);
    /// While the view is black.
    void SetUpArena();
    void ResetCounters();
    void StartScoring();
    void StopScoring();
    void OnBombExploded(Bomb& bomb, BombExplosionReason reason);
    void UpdateGameTimer();

    void SetActiveUiCanvas(const Ref<UICanvas>& requested);
    void SetBoardOpen(bool open);
    void SetPlayTargetActive(bool active);
    void SetGameplayObjects(bool inPlay);
    static void SetPullingAndGrabbingEnabled(bool enabled);

    GameEventGameOver CreateGameOverEvent(GameOverReason reason, const BonusCalculationInfo& bonuses) const;
    GameOverInfo CreateGameOverInfoFromEvent(const GameEventGameOver& event) const;
    void SubmitScore(int score);
    void ReportProgress(const GameOverInfo& info);
    void FillLevelEndEvent(Analytics::Events::LevelEnd& end, const LevelData* record, const GameOverInfo& info) const;
    void CheckForAllLevelCompletion() const;
    void PayReward();
    void ShowResults();
    void ReleaseEverything();
    void FinishAbortedGame();
    /// Settles at once whatever an unfinished end sequence still owes.
    void CutEndSequenceShort();

    Ref<Animator> m_boardAnimator;  ///< Optional, as are the play target, the screens and the height adjuster.
    Ref<Animator> m_playTargetAnimator;
    Ref<UICanvas> m_levelSelectCanvas;
    Ref<LODCanvas> m_levelSelectLODCanvas;
    Ref<UICanvas> m_endGameCanvas;
    Ref<UICanvas> m_pauseCanvas;
    Ref<UIPauseMenu> m_pauseMenuUI;
    std::vector<Ref<GameMode>> m_availableModes;  ///< Only the first is used.
    std::vector<DisableBasedOnSku> m_disableBasedOnSkus;
    std::vector<Ref<Object>> m_disableDuringGameplay;
    std::vector<Ref<Object>> m_enableDuringGameplay;
    float m_delayBeforeResettingObjects = 2;  ///< Seconds into the results.
    Ref<Object> m_waveManagerOrigin;
    float m_newGameBlinkTime = 0.5f;
    Ref<GameHeightAdjuster> m_gameHeightAdjuster;
    std::vector<Ref<LevelSetlist>> m_setlistsToForceCheck;

    GameState m_currentGameState = GameState::NotStarted;
    Ref<GameMode> m_currentGameMode;
    DisableBasedOnSku m_skuSettings;
    bool m_isPaused = false;
    float m_gameTimeElapsed = 0;
    int m_rawEndGameScore = 0;
    int m_fruitSpawned = 0;
    int m_fruitSliced = 0;
    int m_fruitSkewered = 0;
    int m_bombsSliced = 0;
    std::unordered_map<int, std::vector<FruitSlicedEvent>> m_fruitSlicedPerWave;
    Ref<UICanvas> m_currentCanvas;
    float m_timeCurrentCanvasDisplayed = 0;

    /// Rises when a game starts or ends, which voids the blink's and the results' callbacks of earlier ones.
    int m_stage = 0;
    RoutineHandle m_startSequence;
    bool m_isArenaSetUp = false;
    RoutineHandle m_countdown;
    bool m_isTrackingBonuses = false;
    RoutineHandle m_endSequence;
    GameOverInfo m_results;
    bool m_isRewardOwed = false;
};

}  // namespace orvex
