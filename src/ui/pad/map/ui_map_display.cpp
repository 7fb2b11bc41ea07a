/*
 * Keeps the map's buttons in step with the saved area unlocks, collects newly opened areas in a
 * queue, and plays their reveals one after another once the map is opened. SetTeleportLocation has
 * to come before MoveTeleportPopup or TeleportToLocation, since both read what it stores. A
 * refresh, an area change, opening the map and disabling it all close the popup.
 */
#include "ui/pad/map/ui_map_display.h"

#include <algorithm>

#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "player/rig/player.h"
#include "ui/settings/settings_menu.h"
#include "world/areas/area_manager.h"

namespace orvex {

DESCRIBE_TYPE(UIMapDisplay) {
    FIELD(m_mapObject).Required();
    FIELD(m_mapNotificationObject);
    FIELD(m_lockedCaption);
    FIELD(m_teleportPopup).Required();
    FIELD(m_mapButtons);
    FIELD(m_unlockEffectsInterval);
    OPERATION(SetMapActive);
    OPERATION(TeleportToLocation);
    OPERATION(MoveTeleportPopup);
    OPERATION(ToggleTeleportPopup);
}

void UIMapDisplay::OnStart() {
    // OnEnable skips its refresh until this is set, so an enable that comes before the start
    // leaves the buttons alone.
    m_isFollowingUnlocks = true;
    AreaManager::OnAreaEntered->Subscribe(this, &UIMapDisplay::HidePopup);
    if (!AreaManager::Instance) AreaManager::OnIntitialized->Subscribe(this, &UIMapDisplay::ApplyAreaUnlocks);
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<AreaUnlocksPlayerDataObject>(
        this, &UIMapDisplay::OnUnlocksChanged);
}

void UIMapDisplay::OnEnable() {
    if (m_isFollowingUnlocks) ApplyAreaUnlocks();
}

void UIMapDisplay::ApplyAreaUnlocks() {
    const auto& unlocks = PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>();
    for (const Ref<UIMapArea>& button : m_mapButtons) button->UpdateUnlockStatus(unlocks);
    // One locked area is enough to show the caption. An empty button list counts as all unlocked,
    // which hides it.
    if (m_lockedCaption) m_lockedCaption->SetActive(!std::ranges::all_of(m_mapButtons, &UIMapArea::IsAreaUnlocked));
    HidePopup();
}

void UIMapDisplay::OnUnlocksChanged(const AreaUnlocksPlayerDataObject& unlocks) {
    ApplyAreaUnlocks();
    for (const Ref<UIMapArea>& button : m_mapButtons) {
        if (!button->Unlocked() && unlocks.IsAreaUnlocked(button->m_mapArea)) {
            m_unlockedMapButtonsQueue.push_back(button);
        }
    }
    UpdateNotification();
}

void UIMapDisplay::UpdateNotification() {
    if (m_mapNotificationObject) m_mapNotificationObject->SetActive(!m_unlockedMapButtonsQueue.empty());
}

void UIMapDisplay::SetMapActive(bool isActive) {
    m_mapObject->SetActive(isActive);
    if (isActive) {
        HidePopup();
        // Reopened in the middle of its reveals, it must not run two rounds over one queue.
        StopAllRoutines();
        if (!m_unlockedMapButtonsQueue.empty()) StartRoutine(RevealQueued());
    }
    // Runs on closing too, so the notification goes once the reveals have emptied the queue.
    UpdateNotification();
}

Routine UIMapDisplay::RevealQueued() {
    // The count is taken once, so buttons queued during this round wait for the next. Because a
    // button is popped before its reveal and the wait, a round stopped halfway leaves just the
    // unrevealed ones in the queue.
    for (std::size_t left = m_unlockedMapButtonsQueue.size(); left > 0; --left) {
        const Ref<UIMapArea> button = m_unlockedMapButtonsQueue.front();
        m_unlockedMapButtonsQueue.pop_front();
        button->Unlock();
        co_await RealSeconds(m_unlockEffectsInterval);
    }
}

void UIMapDisplay::SetTeleportLocation(UIMapArea& mapArea) {
    m_currentMapArea = mapArea;
    m_currentSelectedArea = mapArea.m_mapArea;
}

void UIMapDisplay::MoveTeleportPopup() { m_teleportPopup->SetPosition(m_currentMapArea->Owner().Position()); }

void UIMapDisplay::ToggleTeleportPopup(bool shown) {
    if (m_teleportPopup) m_teleportPopup->SetActive(shown);
}

void UIMapDisplay::TeleportToLocation(bool fromSettings) {
    if (fromSettings) {
        SettingsMenu::Instance->TeleportTo(static_cast<int>(m_currentSelectedArea));
    } else {
        Player::Instance->Teleport(m_currentSelectedArea);
    }
}

}  // namespace orvex
