/*
 * Runs the pad's panels, its pending notifications and the bracelets that signal them. Panel
 * switches alternate between two drawers and are announced through `OnPanelSwitched`. Missions,
 * areas and items add entries to one notification list, and each change to it raises
 * `OnNotificationUpdated` and then sets the bracelet glow anew. Mission entries are recounted from
 * the mission manager, while those of other panels are dropped when their panel is opened.
 */
#include "ui/pad/panels/pad_ui_controller.h"

#include "core/logging/logging.h"
#include "engine/animation/tween/tweens.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/manager/between_games.h"
#include "gameplay/items/item_manager.h"
#include "player/rig/player.h"
#include "progression/missions/mission_manager.h"
#include "ui/pad/device/pad_storage_controller.h"
#include "ui/pad/missions/mission_display_manager.h"
#include "ui/pad/panels/pad_pullout.h"
#include "ui/pad/panels/pad_ui_panel.h"
#include "world/areas/area_manager.h"

namespace orvex {

namespace {

const ShaderName kUseGlow = "_UseGlow";
const ShaderName kGlow = "_Glow";
constexpr Color kNoGlow{0, 0, 0, 1};
constexpr float kStartUpStep = 0.05F;  // Seconds.

template <class List, class Value>
bool Holds(const List& list, const Value& value) {
    // Plain equality lets a list of `Ref`s be searched with a raw pointer.
    return std::ranges::any_of(list, [&](const auto& member) { return member == value; });
}

}  // namespace

DESCRIBE_TYPE(PadUIController) {
    FIELD(m_padStorageController);
    FIELD(m_syncedPadControllerLocal);
    FIELD(m_padController).Required();
    FIELD(m_missionDisplayManager);
    FIELD(m_panels);
    FIELD(m_activePanel);
    FIELD(m_backPullout).Required();
    FIELD(m_frontPullout).Required();
    FIELD(m_braceletGlowColor);
    FIELD(m_braceletPulseFrequency);
    FIELD(m_braceletPulseEase);
    FIELD(m_braceletRenderers);
    FIELD(m_braceletsEffects);
    FIELD(m_vibrateOnPulse);
    FIELD(m_pulseVibration);
    FIELD(m_maxVibrationNotificationPulses);
    FIELD(m_areaButtonTypes);
    OPERATION(SwitchPanel);
}

PadUIController::PadUIController() = default;
PadUIController::~PadUIController() = default;

Ref<IPadController> PadUIController::FindPad() {
    Ref<PadUIController> screen = Instance;
    // Lets callers find the pad before `OnStart` has set `Instance`.
    if (!screen) screen = FindComponent<PadUIController>();
    return screen ? screen->PadController() : nullptr;
}

Ref<IPadController> PadUIController::PadController() const {
    return m_padController ? m_padController->GetComponent<IPadController>() : nullptr;
}

void PadUIController::OnStart() {
    Instance = this;
    Mission::OnMissionCompleted->Subscribe(this, &PadUIController::OnMissionCompleted);
    Mission::OnMissionCollected->Subscribe(this, &PadUIController::UpdateMissionNotifications);
    Mission::OnMissionActivated->Subscribe(this, &PadUIController::OnMissionActivated);
    AreaManager::OnAreaUnlocked->Subscribe(this, &PadUIController::OnAreaUnlocked);
    ItemManager::OnItemUnlocked->Subscribe(this, &PadUIController::OnItemUnlocked);

    // So that whatever content does on a grab and on a release has run once.
    PadController()->OnGrabbed().Raise();
    // Must precede the first notifications, since the glow and its effects do nothing until the
    // material exists.
    SetUpBracelets();
    if (MissionManager::IsReady()) {
        UpdateMissionNotifications();
    } else {
        MissionManager::OnMissionsInitialized->Subscribe(this, &PadUIController::UpdateMissionNotifications);
    }
    PadController()->OnReleased().Raise();
    if (!m_padStorageController) StartRoutine(InitAndOpenAllPanels());
}

void PadUIController::OnDestroy() {
    // Clearing the entries also stops the pulse, whose callbacks hold `this`.
    for (const PanelType type : {PanelType::Mission, PanelType::Map, PanelType::Armory}) RemoveAllNotifications(type);
}

// Panels

void PadUIController::SwitchPanel(PanelType toType) {
    const auto panel = std::ranges::find(m_panels, toType, [](const auto& each) { return each->m_panelType; });
    if (panel == m_panels.end())
        return Logging::LogError(fmt::format("The pad has no {} panel", EnumName(toType)), this);
    m_activePanel = *panel;
    *CurrentPanel = toType;

    // The drawers take turns: with the back one open, the front opens as the back closes, and the
    // next switch goes the other way. For a panel shown in place the open drawer just closes,
    // though listeners still receive a pullout.
    const bool useFront = m_backPullout->IsOpen();
    PadPullout& pullout = useFront ? *m_frontPullout : *m_backPullout;
    (useFront ? m_backPullout : m_frontPullout)->Close();
    if (OpensInDrawer(toType)) pullout.Open();
    if (toType == PanelType::Mission && m_missionDisplayManager) {
        m_missionDisplayManager->Scroll(NotificationCount(PanelType::Mission) > 0);
    }

    OnPanelSwitched->Raise(toType, pullout);
    // Mission entries stay after a visit, because they stand for rewards that are still to be
    // collected.
    if (toType != PanelType::Mission) RemoveAllNotifications(toType);
}

// Initializes each panel and then shows each once, spread over time by short waits, before
// settling on Main with the pad closed. Seven panels make 16 waits of 0.05 seconds, 0.8 in all,
// plus the wait for the frame's end.
Routine PadUIController::InitAndOpenAllPanels() {
    for (const Ref<PadUIPanel>& panel : m_panels) {
        panel->Initialize(*this);
        co_await Seconds(kStartUpStep);
    }
    co_await EndOfFrame();
    for (const Ref<PadUIPanel>& panel : m_panels) {
        panel->SwitchToThisPanel();
        co_await Seconds(kStartUpStep);
    }
    co_await Seconds(kStartUpStep);
    SwitchPanel(PanelType::Main);
    co_await Seconds(kStartUpStep);

    // Raised by hand for both drawers, without waiting for a closing animation to report its end.
    m_backPullout->FinishClosing();
    m_frontPullout->FinishClosing();
    if (m_padStorageController) m_padStorageController->ClosePad(true);
    if (m_syncedPadControllerLocal) m_syncedPadControllerLocal->ClosePad();
}

// Notifications

int PadUIController::NotificationCount(PanelType type) const {
    return static_cast<int>(std::ranges::count(m_notifications, type));
}

void PadUIController::AddNotification(PanelType type) {
    // Duplicates are kept on purpose of counting: two missions with waiting rewards make two
    // Mission entries.
    m_notifications.push_back(type);
    OnNotificationUpdated->Raise(type, true);
    SetBraceletGlowActive(NotificationsActive());
}

void PadUIController::RemoveAllNotifications(PanelType type) {
    // With nothing removed, listeners hear nothing and a running pulse is not restarted.
    if (std::erase(m_notifications, type) == 0) return;
    OnNotificationUpdated->Raise(type, false);
    SetBraceletGlowActive(NotificationsActive());
}

// Rebuilds the Mission entries from scratch, so a collected reward drops out and none is counted
// twice. Until the manager is ready the list simply has no Mission entries.
void PadUIController::UpdateMissionNotifications() {
    RemoveAllNotifications(PanelType::Mission);
    if (!MissionManager::IsReady()) return;
    for (const Ref<Mission>& mission : MissionManager::Instance->m_missions) {
        if (!mission->m_isHidden && mission->IsCompleteNotCollected() && !IsMissionLockedByGroup(*mission)) {
            AddNotification(PanelType::Mission);
        }
    }
}

// A mission counts as locked while the group that tracks it is inactive. A group mission itself is
// never locked, nor is a mission the manager does not list. One that is listed but belongs to no
// group is logged and treated as unlocked.
bool PadUIController::IsMissionLockedByGroup(const Mission& mission) {
    if (!MissionManager::Instance || !Holds(MissionManager::Instance->m_missions, &mission)) return false;
    for (const MissionManager::GroupMissionInfo& info : MissionManager::Instance->m_groupMissionsInfo) {
        const MissionTrackOtherMissions& group = *info.m_groupMission;
        if (&group == &mission) return false;
        if (Holds(group.m_missionsToTrack, &mission)) return !group.IsActive();
    }
    Logging::LogError("Did not find Mission " + mission.Name() + " in any group mission and is not a group mission.");
    return false;
}

void PadUIController::OnMissionCompleted(Mission& mission) {
    if (!mission.m_isHidden && !IsMissionLockedByGroup(mission)) AddNotification(PanelType::Mission);
}

void PadUIController::OnMissionActivated(bool active, Mission& /*mission*/) {
    // Activating a group unlocks its members, so rewards already waiting in it begin to count;
    // hence the full recount.
    if (active) UpdateMissionNotifications();
}

void PadUIController::OnAreaUnlocked(AreaType area) {
    if (area != AreaType::DojoInterior && Holds(m_areaButtonTypes, area)) AddNotification(PanelType::Map);
}

// Bracelets

void PadUIController::SetUpBracelets() {
    if (m_braceletRenderers.empty()) return;
    // All bracelets share one copy, so a single colour change tints them together and leaves the
    // original material alone.
    m_braceletMaterial = m_braceletRenderers.front()->SharedMaterial().Copy();
    m_braceletMaterial->SetInt(kUseGlow, 1);
    for (const Ref<MeshRenderer>& bracelet : m_braceletRenderers) bracelet->SetMaterial(*m_braceletMaterial);
}

void PadUIController::SetBraceletGlowActive(bool on) {
    if (!m_braceletMaterial) return;
    // The old tween has to stop before the colour is reset, or it would go on writing its own.
    m_pulseTween.Kill();
    m_braceletMaterial->SetColor(kGlow, kNoGlow);
    if (on) {
        // Each call with the glow on restarts the pulse and allows the full number of vibrations
        // again, so a new notification is felt even after earlier ones used theirs up.
        m_currentVibrationPulseCount = 0;
        m_pulseTween = Tweens::Tint(*this, kNoGlow, m_braceletGlowColor, m_braceletPulseFrequency,
                                    [this](Color glow) { m_braceletMaterial->SetColor(kGlow, glow); })
                           .SetEase(m_braceletPulseEase)
                           .SetLoops(kEndlessLoops, LoopType::BackAndForth)
                           .OnLoop([this] { VibratePulse(); });
    } else {
        m_pulseLoopCount = 0;
    }
    for (const Ref<Object>& effect : m_braceletsEffects) {
        if (effect) effect->SetActive(on);
    }
}

void PadUIController::VibratePulse() {
    // A pulse takes two loops, up and back, so only even loops vibrate: with a maximum of 3, those
    // are loops 2, 4 and 6 after a fresh start.
    if (++m_pulseLoopCount % 2 != 0 || m_currentVibrationPulseCount >= m_maxVibrationNotificationPulses) return;
    // Pulses skipped here are not counted, so the vibrations are kept for when the player is
    // between games.
    if (!m_vibrateOnPulse || !Player::Instance || !IsBetweenGames()) return;
    Player::Instance->LeftHandInput()->Vibrate(m_pulseVibration);
    Player::Instance->RightHandInput()->Vibrate(m_pulseVibration);
    ++m_currentVibrationPulseCount;
}

}  // namespace orvex
