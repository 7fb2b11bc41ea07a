/*
 * Runs the full pad for its owner: the model in the hand, a separate canvas that follows that
 * hand, the finger input and the UI panels. Open enables the input, PadRender updates it and moves
 * the canvas while it stays enabled, Close disables it, and CloseImmediately puts the canvas out
 * of sight. At spawn a routine goes through this cycle once to initialise the armory. The pad, its
 * player and the hands are reached through m_networkPad.
 */
#include "multiplayer/pad/synced_pad_controller_local.h"

#include "analytics/analytics_service.h"
#include "analytics/events/ui_events.h"
#include "engine/animation/animator/animator.h"
#include "engine/net/network_object.h"
#include "engine/scene/time.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/player_data.h"
#include "platform/provider_base.h"
#include "player/rig/player.h"
#include "progression/avatar/dummy_avatar_handler.h"
#include "ui/pad/armory/armory.h"
#include "ui/pad/device/pad_input.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/pad/panels/pad_ui_panel.h"

namespace orvex {

namespace {

// The canvas is detached from the pad, so hiding the model does not hide it; it is moved far below
// instead.
constexpr Vec3 kOutOfSight{0, -1000000, 0};
constexpr float kInitialiseStep = 0.1F;  // Seconds of real time.

void SetCameraActive(bool active) {
    if (DummyAvatarHandler::Instance) DummyAvatarHandler::Instance->SetCameraActive(active);
}

}  // namespace

DESCRIBE_TYPE(SyncedPadControllerLocal) {
    FIELD(m_hologram);
    FIELD(m_padArmory);
    FIELD(m_detectionTrigger).Required();
    FIELD(m_padCanvasTransform).Required();
    FIELD(m_onGrabbed);
    FIELD(m_onReleaseStarted);
    FIELD(m_onReleaseCompleted);
    FIELD(m_buildInfoText);
    OPERATION(ClosePad);
}

bool SyncedPadControllerLocal::InDetectionTrigger() const { return m_detectionTrigger->IsDetected; }

Ref<IHand> SyncedPadControllerLocal::InteractionHand() const { return m_interactionHand.Get(); }

PadInput& SyncedPadControllerLocal::Input() const { return *m_padInput; }

Ref<IGrabbable> SyncedPadControllerLocal::Grabbable() const {
    return m_networkPad ? m_networkPad->NetworkGrabbable().Get() : nullptr;
}

void SyncedPadControllerLocal::ClosePad() {
    if (m_networkPad) m_networkPad->ClosePad();
}

// Null until the pad is spawned. Without a known player, the whole networked object is searched,
// inactive children included.
Ref<PlayerData> SyncedPadControllerLocal::PlayersData() const {
    if (!m_networkPad || !m_networkPad->IsSpawned()) return nullptr;
    if (const Ref<NetworkPlayer> player = m_networkPad->NetworkPlayer()) return player->PlayerData();
    return m_networkPad->NetObject().Owner().GetComponentInChildren<PlayerData>(Inactive::Include);
}

Ref<NetworkHand> SyncedPadControllerLocal::PlayersHand(HandSide side) const {
    if (!m_networkPad || !m_networkPad->IsSpawned()) return nullptr;
    if (const Ref<NetworkPlayer> player = m_networkPad->NetworkPlayer()) {
        return side == HandSide::Left ? player->LeftNetworkHand() : player->RightNetworkHand();
    }
    for (const Ref<NetworkHand>& hand :
         m_networkPad->NetObject().Owner().GetComponentsInChildren<NetworkHand>(Inactive::Include)) {
        if (hand->Side() == side) return hand;
    }
    // Reached when no hand of that side exists, so callers must check the result.
    return nullptr;
}

void SyncedPadControllerLocal::OnCreate() {
    m_padInput = GetComponent<PadInput>();
    m_padUIController = GetComponentInChildren<PadUIController>(Inactive::Include);
    // PadRender drives the input instead, so that it runs once the pad has been placed for the
    // frame.
    if (m_padInput) m_padInput->SetUpdateInputOnUpdate(false);
}

void SyncedPadControllerLocal::OnStart() {
    if (m_padUIController) {
        // The pad is assigned only after Instantiate has returned, so the bracelets are handed
        // over here and not in OnCreate.
        if (m_networkPad)
            m_padUIController->SetBracelets(m_networkPad->BraceletRenderers(), m_networkPad->BraceletsEffects());
        for (const Ref<PadUIPanel>& panel : m_padUIController->m_panels) {
            if (!panel) continue;
            m_onReleaseStarted.Subscribe(panel.Get(), &PadUIPanel::OnPadClosed);
            m_onGrabbed.Subscribe(panel.Get(), &PadUIPanel::OnPadOpened);
        }
    }
    if (m_buildInfoText) m_buildInfoText->SetText(Platform::ProviderBase::GetBuildVersionLabel());
    // From here on the canvas moves only when this class poses it, and it no longer goes away with
    // the pad; OnDestroy has to destroy it.
    m_padCanvasTransform->SetParent(nullptr);
}

void SyncedPadControllerLocal::OnFrame() {
    // Counts only time in which the pad can be used, leaving out teleports. Close reports the sum
    // and sets it back to zero.
    if (m_padInput && m_padInput->InputEnabled() && !(Player::Instance && Player::Instance->IsTeleporting())) {
        m_timeOpen += Time::Delta();
    }
}

void SyncedPadControllerLocal::OnDestroy() {
    // A canvas that still has a parent, as before OnStart, is left to that parent.
    if (m_padCanvasTransform && !m_padCanvasTransform->Parent()) DestroyImmediate(*m_padCanvasTransform);
}

void SyncedPadControllerLocal::PadSpawned() {
    CloseImmediately(true);
    StartRoutine(OpenClosePadToInitialize());
}

Routine SyncedPadControllerLocal::OpenClosePadToInitialize() {
    // Without a left hand the opening is skipped, but the armory is still initialised.
    if (const Ref<NetworkHand> left = PlayersHand(HandSide::Left)) Open(*left);
    co_await RealSeconds(kInitialiseStep);
    if (m_padArmory) m_padArmory->Initialize();
    co_await RealSeconds(kInitialiseStep);
    Close();
    // No flight follows this closing, so the step that FlyBack makes on landing is made here.
    CloseImmediately(false);
}

void SyncedPadControllerLocal::PadRender() {
    // The input is off during the flight home, so the canvas stays where it last followed the hand
    // until CloseImmediately moves it.
    if (!m_padInput || !m_padInput->InputEnabled()) return;
    m_padInput->UpdateInput();
    FollowHoldingHand();
}

void SyncedPadControllerLocal::FollowHoldingHand() {
    if (!m_currentFollowTransform) return;
    m_padCanvasTransform->SetPose(m_currentFollowTransform->Position(), m_currentFollowTransform->Rotation());
}

void SyncedPadControllerLocal::Open(NetworkHand& hand) {
    if (m_hologram) m_hologram->SetActive(false);
    if (m_animator) m_animator->SetEnabled(true);
    m_currentFollowTransform = hand.PadFollowTransform();
    // The finger's first poke is measured from where the screen is shown, not from where it lay out of sight.
    FollowHoldingHand();
    // Sets m_interactionHand, which the input needs below, so it must run before the input is
    // enabled.
    SyncedPadControllerBase::Open(hand);
    if (m_padUIController) {
        m_padUIController->SwitchPanel(PadPanelType::Main);
        // Raised after the switch, so that it reaches the main panel and not the one shown before.
        if (m_padUIController->m_activePanel) m_padUIController->m_activePanel->OnOpened().Raise();
    }
    m_onGrabbed.Raise();
    if (m_padInput && m_interactionHand) m_padInput->Enable(*m_interactionHand);
    SetCameraActive(true);
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::PadOpened{});
}

void SyncedPadControllerLocal::Close() {
    SyncedPadControllerBase::Close();
    if (m_padUIController) m_padUIController->SwitchPanel(PadPanelType::Main);
    m_onReleaseStarted.Raise();
    if (m_padInput) m_padInput->Disable();
    SetCameraActive(false);
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::PadClosed{.timeSpentInPad = m_timeOpen});
    // Null once the pad is no longer spawned; nothing is sent then.
    if (const Ref<PlayerData> data = PlayersData()) data->UpdatePlayerSettingOnServer();
    m_onReleaseStarted.Raise();
    m_timeOpen = 0;
}

void SyncedPadControllerLocal::CloseImmediately(bool init) {
    SyncedPadControllerBase::CloseImmediately(init);
    m_onReleaseStarted.Raise();
    const Ref<NetworkPlayer> player = m_networkPad ? m_networkPad->NetworkPlayer() : nullptr;
    // SettingsBlock is networked state, so it is read only from a spawned player; without one the
    // pad counts as not blocked.
    const bool blocked = player && player->IsSpawned() && player->SettingsBlock.Get();
    // The hologram takes the model's place on the arm: Open hides it, and it returns here unless
    // the settings are blocked.
    if (m_hologram) m_hologram->SetActive(!blocked);
    m_onReleaseCompleted.Raise();
    m_padCanvasTransform->SetPosition(kOutOfSight);
}

void SyncedPadControllerLocal::SetPadVisuals(bool value) {
    // A true value brings back only the hologram; the model waits for Open, so a closed pad does
    // not appear.
    if (!value) m_model->SetActive(false);
    if (m_hologram) m_hologram->SetActive(value);
}

}  // namespace orvex
