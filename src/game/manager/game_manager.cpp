/*
 * Takes a game from level selection through blink and countdown into play and pause, and switches
 * screens, board and arena objects to match. PlayGame checks that a start is allowed, StartGame
 * resets the state, and StartSequence sets up the arena and launches the countdown that calls
 * StartGameInternal. From then on OnFrame runs the clock and calls GameOver when the time or the
 * waves run out. The game state decides which of these steps may act. Several managers can exist,
 * so reactions to application pauses and newly held items are limited to the one in CurrentGame.
 */
#include "game/manager/game_manager.h"

#include "analytics/analytics_service.h"
#include "analytics/events/game_events.h"
#include "analytics/events/level_events.h"
#include "analytics/events/ui_events.h"
#include "core/config/game_config.h"
#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "game/manager/level_grabbable_set_up.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit.h"
#include "platform/application_state_manager.h"
#include "platform/high_performance.h"
#include "player/grabbing/grabbable.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/kit/ui_canvas.h"
#include "ui/screens/game/ui_game_display.h"
#include "ui/screens/game/ui_pause_menu.h"
#include "world/areas/lod_canvas.h"
#include "world/utility/view_adjusters.h"

namespace orvex {

using Analytics::AnalyticsService;
using Platform::ApplicationStateManagerBase;
namespace Events = Analytics::Events;

namespace {

/// Seconds for which the start blink stays black.
constexpr float kBlinkHoldTime = 0.25f;

// Empty entries are skipped, so the lists may have gaps.
void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& object : objects)
        if (object) object->SetActive(active);
}

ItemType HeldItemType(const IHand& hand) {
    const Ref<Grabbable> held = hand.CurrentGrabbedObject();
    return held ? Utils::ConvertTagIntoItemType(held->Owner().Tag()) : ItemType::Unassigned;
}

bool IsPauseButtonDown() {
    return Player::Instance && (Player::Instance->LeftHandInput()->GetButtonDown(LogicalButton::Pause) ||
                                Player::Instance->RightHandInput()->GetButtonDown(LogicalButton::Pause));
}

}  // namespace

DESCRIBE_TYPE(GameManager::DisableBasedOnSku) {
    FIELD(m_sku);
    FIELD(m_disableAttachmentBreaking);
    FIELD(m_overrideRenderScale);
    FIELD(m_renderScaleOverride);
    FIELD(m_disableDuringGameplay);
}

DESCRIBE_TYPE(GameManager) {
    FIELD(m_boardAnimator);
    FIELD(m_playTargetAnimator);
    FIELD(m_levelSelectCanvas);
    FIELD(m_levelSelectLODCanvas);
    FIELD(m_endGameCanvas);
    FIELD(m_pauseCanvas);
    FIELD(m_pauseMenuUI);
    FIELD(m_endGameSequenceUI);
    FIELD(m_uiGameDisplay).Required();
    FIELD(m_availableModes).Required();
    FIELD(m_disableBasedOnSkus);
    FIELD(m_disableDuringGameplay);
    FIELD(m_enableDuringGameplay);
    FIELD(m_delayBeforeResettingObjects);
    FIELD(m_playerTransform).Required();
    FIELD(m_waveManagerOrigin).Required();
    FIELD(m_newGameBlinkTime);
    FIELD(m_gameHeightAdjuster);
    FIELD(m_setlistsToForceCheck);
    OPERATION(PlayGame);
    OPERATION(SetSelectedLevel);
    OPERATION(SelectNextLevel);
    OPERATION(DisplayLevelSelectMenu);
    OPERATION(SetPaused);
    OPERATION(QuitGame);
    OPERATION(RestartGame);
    OPERATION(ReplayGame);
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::OnCreate() {
    SetUIInteractionActive(true);
    m_currentGameMode = m_availableModes.at(0);
    const auto& lastSelected = PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>().LastSelectedLevel;
    // The remembered id may match no level of this mode; the default level is then selected.
    const Ref<Level> remembered = lastSelected ? m_currentGameMode->GetLevelById(*lastSelected) : nullptr;
    SetSelectedLevel(remembered ? remembered : m_currentGameMode->GetDefaultLevel());

    // The first row for this SKU is copied. Without a match the default settings stay, which
    // disable nothing and leave the render scale alone.
    const auto row = std::ranges::find(m_disableBasedOnSkus, GameConfig::Instance()->SKU(), &DisableBasedOnSku::m_sku);
    if (row != m_disableBasedOnSkus.end()) m_skuSettings = *row;
    // The level select screen depends on this: when it has a LOD canvas, SetActiveUiCanvas
    // switches that canvas and does not touch the screen's own object.
    for (const Ref<UICanvas>& canvas : {m_pauseCanvas, m_levelSelectCanvas, m_endGameCanvas})
        if (canvas) canvas->Owner().SetActive(true);
}

void GameManager::OnEnable() {
    // Set before the menu opens and the event goes out, so that listeners already find this
    // manager as the current game.
    CurrentGame = this;
    m_uiGameDisplay->SetEnabled(true);
    DisplayLevelSelectMenu();
    ApplicationStateManagerBase::OnApplicationStateChanged->Subscribe(this, &GameManager::OnApplicationStateChanged);
    LevelGrabbableSetUp::OnGrabbableAssigned->Subscribe(this, &GameManager::OnLevelGrabbableAssigned);
    GameEventGameModeActivated().Trigger();
}

void GameManager::OnDisable() {
    ApplicationStateManagerBase::OnApplicationStateChanged->Unsubscribe(this, &GameManager::OnApplicationStateChanged);
    LevelGrabbableSetUp::OnGrabbableAssigned->Unsubscribe(this, &GameManager::OnLevelGrabbableAssigned);
    // If another manager has been enabled since, the hands are its concern and are left as they
    // are.
    if (CurrentGame == this) SetPullingAndGrabbingEnabled(true);
    // A countdown counts as being in a game too, so it is quit here as well. Results that are
    // still running are settled by the next call.
    if (IsInGame()) QuitGame();
    CutEndSequenceShort();
    SetBoardOpen(false);
    if (m_uiGameDisplay) m_uiGameDisplay->SetEnabled(false);
    SetActiveUiCanvas(nullptr);
    SetPlayTargetActive(false);
}

void GameManager::OnFrame() {
    if (!IsRunning() || m_isPaused) return;
    if (IsPauseButtonDown()) SetPaused(true);
    // A level without a timer ends when its wave manager has finished; a timed one is left to
    // UpdateGameTimeRemaining, which modes may override.
    if (m_currentLevel->IsTimed()) {
        UpdateGameTimeRemaining();
    } else if (m_currentWaveManager->CurrentState() == WaveManager::State::Finished) {
        GameOver(GameOverReason::Finished);
    }
    // Reached even on the frame that ends the game, so its time still counts and the clock is
    // drawn once more.
    m_gameTimeElapsed += Time::Delta();
    UpdateGameTimer();
}

void GameManager::UpdateGameTimeRemaining() {
    // Clamping makes the exact comparison with 0 reliable: 0.01 seconds left and a step of 0.016
    // give 0, not -0.006.
    m_gameTimeRemaining = std::max(0.0f, m_gameTimeRemaining - Time::Delta());
    if (m_gameTimeRemaining == 0) GameOver(GameOverReason::TimeOut);
}

void GameManager::UpdateGameTimer() {
    // The cast drops the fraction, so 59.9 is shown as 59. Timed levels count down and the others
    // count up.
    m_uiGameDisplay->UpdateGameTimer(
        static_cast<int>(m_currentLevel->IsTimed() ? m_gameTimeRemaining : m_gameTimeElapsed));
}

void GameManager::SetSelectedLevel(const Ref<Level>& level) {
    // Assigned before the event is filled, because CurrentRules reads the rules from this level.
    // The event goes out even if the same level is chosen again.
    m_currentLevel = level;
    GameEventLevelSelected event;
    event.GameRules = CurrentRules();
    event.SelectedLevel = level;
    event.GameMode = m_currentGameMode;
    event.Trigger();
}

Ref<Level> GameManager::GetNextLevel() const {
    const Ref<GameModeSetlists> mode = GetGameModeSetlists();
    return mode ? mode->GetNextLevel(m_currentLevel) : nullptr;
}

void GameManager::SelectNextLevel() {
    const Ref<Level> next = GetNextLevel();
    // The next level must exist and be unlocked, and the current one must be complete. The
    // fallback is a copy, so that SetSelectedLevel does not receive a reference to the very member
    // it assigns.
    SetSelectedLevel(next && next->IsUnlocked() && m_currentLevel->IsComplete() ? next : Ref(m_currentLevel));
}

void GameManager::GetSetlistStats(int& setlistNum, int& levelNum) const {
    const Ref<GameModeSetlists> mode = GetGameModeSetlists();
    const Ref<LevelSetlist> setlist = mode ? mode->GetSetlistByLevel(m_currentLevel) : nullptr;
    // A setlist can only have come from a mode, so testing the setlist covers both.
    setlistNum = setlist ? mode->GetSetlistNumber(setlist) : -1;
    levelNum = setlist ? setlist->GetLevelNumber(m_currentLevel) : -1;
}

void GameManager::DisplayLevelSelectMenu() {
    SetUIInteractionActive(true);
    SetBoardOpen(true);
    SetPlayTargetActive(true);
    SetActiveUiCanvas(m_levelSelectCanvas);
}

bool GameManager::PlayGame() {
    if (IsInGame() || !Player::Instance || Player::Instance->IsTeleporting() || ModalDialog::Current) return false;
    StartGame(m_currentLevel, false);
    return true;
}

void GameManager::StartGame(const Ref<Level>& level, bool isRestart) {
    // The previous game's unfinished ending is settled before its level and counters are
    // overwritten.
    CutEndSequenceShort();
    IsRestarting = false;
    m_currentLevel = level;
    // Set before the blink, because PlayGame refuses a second start as soon as the state is
    // CountingDown.
    m_currentGameState = GameState::CountingDown;
    ResetCounters();  // Or a game that is left in its countdown would end with the last one's score and grade.
    SetBoardOpen(false);
    SetUIInteractionActive(false);
    Player::Instance->LocomotionBlock.Lock(this);

    GameEventGameSequenceStarted event;
    event.Level = m_currentLevel;
    event.GameManager = this;
    event.Trigger();
    // A restart may come while an earlier blink is still running, which must not go on to open a
    // second countdown.
    m_startSequence.Stop();
    m_startSequence = StartRoutine(StartSequence(isRestart));
}

// Another fade may cut the blink short, and the game must begin all the same.
Routine GameManager::StartSequence(bool isRestart) {
    m_isArenaSetUp = false;
    // The callback keeps the stage it was made in. If that was 4 and a later start or end has
    // raised m_stage to 5, a late midpoint does nothing.
    const Callback<> atMidpoint(this, [this, stage = ++m_stage] {
        if (stage == m_stage) SetUpArena();
    });
    co_await Player::Instance->ScreenFade()->Blink(m_newGameBlinkTime, atMidpoint, {}, false, kBlinkHoldTime);
    // Catches a blink that ended without its midpoint. The flag keeps the arena from being set up
    // twice, which would replace the wave manager just made.
    if (!m_isArenaSetUp) SetUpArena();

    m_countdown = StartRoutine(m_uiGameDisplay->DoCountDown({this, &GameManager::StartGameInternal}));
    GameEventGameCountdownStarted event;
    event.Level = m_currentLevel;
    event.GameManager = this;
    event.m_dueToRestart = isRestart;
    event.Trigger();
}

void GameManager::SetUpArena() {
    m_isArenaSetUp = true;
    Player& player = *Player::Instance;
    // The teleport keeps the player's present rotation; the direction to face is passed to the
    // movement controller as the yaw of the start mark.
    player.LocomotionController()->LocomotionTeleport()->Teleport(m_playerTransform->Position(),
                                                                  player.Owner().Rotation());
    player.m_movementController->DesiredYRotation = m_playerTransform->Euler().y;
    if (m_skuSettings.m_overrideRenderScale) player.OverrideRenderScale(m_skuSettings.m_renderScaleOverride);
    if (m_gameHeightAdjuster) m_gameHeightAdjuster->AdjustPlayerHeight();
    SetupWaveManager();
    SetActiveUiCanvas(nullptr);
    SetGameplayObjects(true);
}

void GameManager::SetupWaveManager() {
    // The last game's wave manager goes first, so that a restart never leaves two in the arena.
    if (m_currentWaveManager) Destroy(m_currentWaveManager->Owner());
    m_currentWaveManager = Instantiate(*m_currentLevel->m_wavelistTemplate, m_waveManagerOrigin.Get());
}

// Order matters here: the state, time and scoring are ready before the wave manager is
// initialised, listeners then receive an initialised wave manager, and spawning starts last, so no
// fruit can appear before they have heard of the game.
void GameManager::StartGameInternal() {
    HoldHighPerformance(*this, true);
    Player::Instance->SaveDataBlock.Lock(this);
    const Ref<GameRules> rules = CurrentRules();
    m_currentGameState = GameState::Playing;
    m_gameTimeRemaining = rules ? static_cast<float>(rules->m_timer) : 0;
    *GameRulesAllowSkewering = rules && rules->m_canSkewer;
    StartScoring();
    UpdateGameTimer();

    m_currentWaveManager->Initialise();
    GameEventGameStart event;
    event.GameRules = rules;
    event.GameManager = this;
    event.Level = m_currentLevel;
    event.WaveManager = m_currentWaveManager;
    event.Trigger();
    m_currentWaveManager->StartSpawning();

    auto start = MakeLevelEvent<Events::LevelStart>();
    start.holdingBow = Player::Instance->IsHoldingBow();
    AnalyticsService::EmitEvent(start);
    // The application may have been paused during the countdown, when OnApplicationStateChanged
    // ignores it because the game is not running yet. That pause is made up for here.
    if (ApplicationStateManagerBase::IsPaused()) SetPaused(true);
}

// The clock stands still because OnFrame returns while m_isPaused is set. Everything else learns
// of the change through OnGamePaused and GameEventGamePaused, which are raised after the screens
// have switched.
void GameManager::SetPaused(bool paused) {
    m_isPaused = paused;
    SetBoardOpen(paused);
    SetActiveUiCanvas(m_pauseCanvas);
    SetPlayTargetActive(false);
    if (!paused) {
        SetActiveUiCanvas(nullptr);
        LevelGrabbableSetUp::StopHandsFromGrabbing();
    }
    if (m_pauseMenuUI) m_pauseMenuUI->Pause(paused);
    SetUIInteractionActive(paused);

    OnGamePaused->Raise(paused);
    GameEventGamePaused event;
    event.GameRules = CurrentRules();
    event.m_isPaused = paused;
    event.Trigger();
    if (paused) {
        AnalyticsService::EmitEvent(
            Events::LevelPause{.gameModeID = m_currentGameMode->m_id, .levelID = m_currentLevel->m_id});
    } else {
        AnalyticsService::EmitEvent(
            Events::LevelResume{.gameModeID = m_currentGameMode->m_id, .levelID = m_currentLevel->m_id});
    }
}

void GameManager::OnApplicationStateChanged(bool isPaused) {
    // Returning to the application does not resume the game; that takes a separate
    // SetPaused(false).
    if (isPaused && CurrentGame == this && IsRunning() && !m_isPaused) SetPaused(true);
}

void GameManager::OnLevelGrabbableAssigned() {
    if (CurrentGame != this) return;
    LastLeftHandItemAssigned = HeldItemType(*Player::Instance->LeftHand());
    LastRightHandItemAssigned = HeldItemType(*Player::Instance->RightHand());
}

// Shows the requested screen and hides the others; nullptr hides them all. Missing screens are
// skipped, so an empty request never matches one.
void GameManager::SetActiveUiCanvas(const Ref<UICanvas>& requested) {
    for (const Ref<UICanvas>& canvas : {m_pauseCanvas, m_levelSelectCanvas, m_endGameCanvas}) {
        if (!canvas) continue;
        if (canvas == m_levelSelectCanvas && m_levelSelectLODCanvas) {
            m_levelSelectLODCanvas->SetLODCanvasActive(canvas == requested);
        } else {
            canvas->Owner().SetActive(canvas == requested);
            canvas->SetEnabled(canvas == requested);
        }
    }
    // Asking for the screen already shown refreshes its objects above but reports nothing, and its
    // display time runs on.
    if (requested == m_currentCanvas) return;
    if (m_currentCanvas) {
        // Unscaled time is used so that slowed or stopped game time does not shorten the figure. A
        // screen opened at 100 and left at 112.5 reports 12.5 seconds.
        const float shownFor = Time::UnscaledNow() - m_timeCurrentCanvasDisplayed;
        AnalyticsService::EmitEvent(
            Events::UIScreenClosed{.screen = m_currentCanvas->Owner().Name(), .timeSpentOnScreen = shownFor});
    }
    if (requested) AnalyticsService::EmitEvent(Events::UIScreenDisplayed{.screen = requested->Owner().Name()});
    m_currentCanvas = requested;
    m_timeCurrentCanvasDisplayed = Time::UnscaledNow();
}

void GameManager::SetBoardOpen(bool open) {
    if (m_boardAnimator) m_boardAnimator->SetBool(AnimatorStringIds::Open, open);
}

void GameManager::SetPlayTargetActive(bool active) {
    if (m_playTargetAnimator)
        m_playTargetAnimator->SetTrigger(active ? AnimatorStringIds::Activate : AnimatorStringIds::Deactivate);
}

// The enable list is applied last, so an object that is also in a disable list is on during play
// and off outside it.
void GameManager::SetGameplayObjects(bool inPlay) {
    SetAllActive(m_skuSettings.m_disableDuringGameplay, !inPlay);
    SetAllActive(m_disableDuringGameplay, !inPlay);
    SetAllActive(m_enableDuringGameplay, inPlay);
}

void GameManager::SetEnabledDisabledObjectToInitialValues() { SetGameplayObjects(false); }

void GameManager::SetUIInteractionActive(bool active) {
    // The flag is inverted: making the interface active releases this manager's lock, and making
    // it inactive takes the lock.
    if (Player::Instance) Player::Instance->UIInteractionBlock.LockOrRelease(this, !active);
}

void GameManager::SetPullingAndGrabbingEnabled(bool enabled) {
    if (!Player::Instance) return;
    Player::Instance->LeftHand()->SetPullingAndGrabbingEnabled(enabled);
    Player::Instance->RightHand()->SetPullingAndGrabbingEnabled(enabled);
}

}  // namespace orvex
