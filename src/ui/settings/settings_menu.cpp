/*
 * Opens and closes the free-standing settings menu and reports which settings changed in between.
 * A long press on either hand leads through CanSettingsBeOpenOrClosed to SetActive, which flips
 * m_isActive and runs Open or Close. Open stores the camera mask, the UI layers and a snapshot of
 * the settings; Close puts the first two back and compares the snapshot with the current settings.
 * The locks and masks belong to the player, so an Open needs a ReleasePlayer to undo it.
 */
#include "ui/settings/settings_menu.h"

#include "analytics/analytics_service.h"
#include "analytics/events/settings_events.h"
#include "core/events/world_events.h"
#include "core/saves/objects/settings_data.h"
#include "core/types/layers.h"
#include "engine/render/components/camera.h"
#include "engine/scene/runtime.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "game/manager/between_games.h"
#include "player/pointer/vr_input_module.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "ui/dialogs/modal_dialog.h"

namespace orvex {

namespace {

namespace Events = Analytics::Events;
using Analytics::AnalyticsService;

constexpr float kQuitFadeTime = 1;  // Seconds.

bool HasSettingChanged(float before, float now) {
    return std::abs(now - before) > SettingsControls::FloatComparisonTolerance;
}

template <class T>
bool HasSettingChanged(T before, T now) {
    return before != now;
}

void SetBlocks(const SettingsMenu& menu, bool locked) {
    Player& player = *Player::Instance;
    for (FeatureLock* block : {&player.LocomotionBlock, &player.SnapTurnBlock, &player.GrabBlock}) {
        block->LockOrRelease(&menu, locked);
    }
}

void AnnounceInSettings(bool inSettings) {
    GameEventPlayerInSettings event;
    event.m_inSettings = inSettings;
    event.Trigger();
}

}  // namespace

DESCRIBE_TYPE(SettingsMenu) {
    FIELD(m_menusDistanceFromPlayer);
    FIELD(m_settingsMenu).Required();
    FIELD(m_visionBlocker).Required();
    FIELD(m_cameraCullingMaskWhenInSettings);
    FIELD(m_onSettingsClosed);
    OPERATION(ToggleMenu);
    OPERATION(Exit);
    OPERATION(TeleportTo);
    OPERATION(QuitGame);
}

SettingsMenu::Snapshot SettingsMenu::Snapshot::Take() {
    const SettingsPlayerDataObject& saved = Settings();
    // Filled by position, so the order must match the fields of Snapshot. Swapping two of the
    // bools would still compile and would mix up the settings.
    return {saved.MusicVolume(),    saved.SfxVolume(),         saved.LocomotionMode(),   saved.BowPullingRange(),
            saved.BowAutoRelease(), saved.BowTrajectoryLine(), saved.FlipMovementHands()};
}

void SettingsMenu::OnCreate() {
    // The first menu stays; a later one removes its whole object and leaves Instance alone.
    if (Instance) return Destroy(Owner());
    Instance = this;
    SetShown(false);
}

void SettingsMenu::OnEnable() {
    if (!Player::Instance) return;
    for (const auto& input : {Player::Instance->LeftHandInput(), Player::Instance->RightHandInput()}) {
        input->ButtonSettings.OnLongPress.Subscribe(this, &SettingsMenu::OnButtonPress);
    }
}

void SettingsMenu::OnDisable() {
    if (!Player::Instance) return;
    for (const auto& input : {Player::Instance->LeftHandInput(), Player::Instance->RightHandInput()}) {
        input->ButtonSettings.OnLongPress.UnsubscribeAll(this);
    }
}

void SettingsMenu::OnDestroy() {
    // Covers a menu destroyed while open, which does not go through Close and would leave the
    // player locked.
    if (m_isActive) ReleasePlayer();
}

bool SettingsMenu::CanSettingsBeOpenOrClosed() const {
    // An open menu may close even during a teleport, which TeleportTo relies on when it passes
    // Exit as its callback. The conditions below apply to opening only.
    if (m_isActive) return true;
    const Ref<Player> player = Player::Instance;
    return IsBetweenGames() && player && !player->SettingsButtonBlock.IsLocked() && !player->IsTeleporting();
}

void SettingsMenu::OnButtonPress() {
    if (CanSettingsBeOpenOrClosed()) ToggleMenu();
}

void SettingsMenu::Exit() {
    if (CanSettingsBeOpenOrClosed()) SetActive(false);
}

void SettingsMenu::SetActive(bool active) {
    // Without this, a second Open would store the menu's own masks as the originals, and closing
    // would restore those.
    if (active == m_isActive) return;
    m_isActive = active;
    // Runs before SetShown, so the menu is filled and placed before it appears. On closing,
    // listeners of m_onSettingsClosed find IsActive() false while the menu's objects are still
    // switched on.
    active ? Open() : Close();
    SetShown(active);
    AnnounceInSettings(active);
}

void SettingsMenu::SetShown(bool shown) {
    m_settingsMenu->SetActive(shown);
    m_visionBlocker->SetActive(shown);
}

void SettingsMenu::Open() {
    ShowSavedValues();
    Player& player = *Player::Instance;
    m_originalUiInteractionLayers = player.m_inputModule->UiInteractionLayers;
    m_originalCameraCullingMask = player.Camera()->CullingMask();
    SetBlocks(*this, true);
    player.Camera()->SetCullingMask(m_cameraCullingMaskWhenInSettings);
    player.m_inputModule->UiInteractionLayers = LayerMask::Of(Layers::SettingsMenu());
    // Taken after ShowSavedValues, so whatever the controls write while being set is not reported
    // as the player's change.
    m_original = Snapshot::Take();
    ModalDialog::FreeUpHands();
    AnalyticsService::EmitEvent(Events::SettingsOpened{});
    PlaceBeforePlayer();
}

void SettingsMenu::PlaceBeforePlayer() {
    const Object& head = Player::Instance->Camera()->Owner();
    // Drops the tilt of the head: a forward of (0.6, -0.8, 0) becomes (1, 0, 0), so the menu
    // stands upright at head height and at the full distance.
    const Vec3 ahead = Normalized(head.Forward() * Vec3(1, 0, 1));
    m_settingsMenu->SetPose(head.Position() + ahead * m_menusDistanceFromPlayer, LookRotation(ahead, kUp));
    m_visionBlocker->SetPosition(head.Position());
}

void SettingsMenu::Close() {
    ReleasePlayer();
    EmitSettingsChangedEvents();
    AnalyticsService::EmitEvent(Events::SettingsClosed{});
    m_onSettingsClosed.Raise();
}

void SettingsMenu::ReleasePlayer() {
    if (!Player::Instance) return;
    SetBlocks(*this, false);
    Player::Instance->Camera()->SetCullingMask(m_originalCameraCullingMask);
    Player::Instance->m_inputModule->UiInteractionLayers = m_originalUiInteractionLayers;
}

void SettingsMenu::ShowSavedValues() {
    // One copy is taken up front, so a handler that saves a value while the controls are being set
    // cannot alter what the later ones show.
    const Snapshot saved = Snapshot::Take();
    SetBlinkDashToggles(saved.locomotionMode);
    SetBowAutoReleaseToggle(saved.autoRelease);
    SetBowTrajectoryLine(saved.trajectoryLine);
    SetFlipMovementHands(saved.flipMovementHands);
    m_musicSlider->SetValue(saved.musicVolume);
    m_sfxSlider->SetValue(saved.sfxVolume);
    m_bowPullingRangeSlider->SetValue(static_cast<float>(saved.pullingRange));
}

void SettingsMenu::SetBlinkDashToggles(LocomotionMode mode) {
    m_blinkToggle->SetIsOn(mode == LocomotionMode::Blink);
    m_dashToggle->SetIsOn(mode == LocomotionMode::Dash);
}

void SettingsMenu::SetBowAutoReleaseToggle(bool isOn) { m_bowAutoReleaseToggle->SetIsOn(isOn); }

void SettingsMenu::SetBowTrajectoryLine(bool isOn) { m_bowTrajectoryToggle->SetIsOn(isOn); }

// The handlers of both toggles write without looking at the state, so the one going off is set
// silently. With flip true, just the left toggle can notify, and its handler saves true.
void SettingsMenu::SetFlipMovementHands(bool flip) {
    // While the menu is hidden its toggles are in no group.
    (flip ? m_rightMovementHandsToggle : m_leftMovementHandsToggle)->SetIsOnWithoutNotify(false);
    (flip ? m_leftMovementHandsToggle : m_rightMovementHandsToggle)->SetIsOn(true);
}

void SettingsMenu::EmitSettingsChangedEvents() const {
    const Snapshot now = Snapshot::Take();
    // The empty record passed in only supplies the event's type. Just the end values count: music
    // moved from -10 to -30 and back sends nothing.
    const auto emitIfChanged = [&]<class Record>(auto Snapshot::* setting, Record) {
        if (HasSettingChanged(m_original.*setting, now.*setting)) AnalyticsService::EmitEvent(Record{now.*setting});
    };
    emitIfChanged(&Snapshot::musicVolume, Events::SettingsChangedMusic{});
    emitIfChanged(&Snapshot::sfxVolume, Events::SettingsChangedSFX{});
    emitIfChanged(&Snapshot::locomotionMode, Events::SettingsChangedLocomotion{});
    emitIfChanged(&Snapshot::pullingRange, Events::SettingsChangedPullRange{});
    emitIfChanged(&Snapshot::autoRelease, Events::SettingsChangedAutoFire{});
    emitIfChanged(&Snapshot::trajectoryLine, Events::SettingsChangedTrajectoryLine{});
    emitIfChanged(&Snapshot::flipMovementHands, Events::SettingsChangedFlipMovementHands{});
}

void SettingsMenu::TeleportTo(int location) {
    Player::Instance->Teleport(static_cast<AreaType>(location), {.onTeleport = {this, &SettingsMenu::Exit}});
}

void SettingsMenu::QuitGame() {
    // Quitting does not go through Close, so the changes are reported here, before the fade.
    EmitSettingsChangedEvents();
    Player::Instance->ScreenFade()->Fade(kQuitFadeTime, true, {this, [] { Runtime::RequestQuit(); }});
}

}  // namespace orvex
