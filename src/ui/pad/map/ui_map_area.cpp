/*
 * Shows one area on the pad's map as locked, open or occupied by the player, and offers a teleport
 * there when its button is clicked. The saved unlocks set m_unlocked, and each area change then
 * combines it with the player's whereabouts in OnAreaUpdate.
 */
#include "ui/pad/map/ui_map_area.h"

#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/ui/controls/button.h"
#include "ui/pad/map/ui_map_display.h"
#include "world/areas/area_manager.h"

namespace orvex {

namespace {

const AreaUnlocksPlayerDataObject& SavedUnlocks() {
    return PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>();
}

}  // namespace

DESCRIBE_TYPE(UIMapArea) {
    FIELD(m_mapDisplay);
    FIELD(m_mapArea);
    FIELD(m_subAreas);
    FIELD(m_unlockEffects);
    FIELD(m_playerIcon);
    FIELD(m_lockMark);
    FIELD(m_button);
    OPERATION(OnMapButtonSelected);
}

Ref<Button> UIMapArea::Button() const { return m_button ? m_button : GetComponent<engine::Button>(); }

// An area without a button counts as unlocked. With one, the answer is also false while the player
// is in that area, because OnAreaUpdate turns the button off there.
bool UIMapArea::Unlocked() const { return !Button() || Button()->IsInteractable(); }

void UIMapArea::OnStart() {
    if (!m_mapDisplay) m_mapDisplay = GetComponentInParent<UIMapDisplay>();
    if (Button()) Button()->OnClick().Subscribe(this, &UIMapArea::OnMapButtonSelected);
    AreaManager::OnAreaEntered->Subscribe(this, &UIMapArea::OnAreaUpdate);
    UpdateUnlockStatus(SavedUnlocks());
}

void UIMapArea::OnEnable() {
    // Makes up for an update that found no AreaManager.
    if (m_updateUnlockStateOnNextEnable) UpdateUnlockStatus(SavedUnlocks());
    if (AreaManager::Instance) OnAreaUpdate(AreaManager::Instance->CurrentArea());
}

void UIMapArea::OnDisable() {
    if (m_unlockEffects) m_unlockEffects->SetActive(false);
}

void UIMapArea::OnAreaUpdate(AreaType currentArea) {
    const bool isHere = currentArea == m_mapArea || std::ranges::count(m_subAreas, currentArea) > 0;
    if (m_playerIcon) m_playerIcon->SetActive(isHere);
    // Unlocked is not enough: the area where the player already is, or whose sub-area they are in,
    // offers no teleport.
    if (Button()) Button()->SetInteractable(m_unlocked && !isHere);
}

void UIMapArea::UpdateUnlockStatus(const AreaUnlocksPlayerDataObject& unlocks) {
    // Without the manager the current area is unknown, so the whole update is put off until the
    // next enable.
    m_updateUnlockStateOnNextEnable = !AreaManager::Instance;
    if (m_updateUnlockStateOnNextEnable) return;
    // Must be set before OnAreaUpdate below, which reads it for the button.
    m_unlocked = unlocks.IsAreaUnlocked(m_mapArea);
    if (m_lockMark) m_lockMark->SetActive(!m_unlocked);
    OnAreaUpdate(AreaManager::Instance->CurrentArea());
    // An area already unlocked in the save has nothing left to celebrate, so its effects are
    // removed for good.
    if (m_unlocked && m_unlockEffects) Destroy(*m_unlockEffects);
}

void UIMapArea::Unlock() {
    // Keeps the effects from playing for an area that the save already had open.
    if (m_unlocked) return;
    if (Button()) Button()->SetInteractable(true);
    if (m_lockMark) m_lockMark->SetActive(false);
    if (m_unlockEffects) m_unlockEffects->SetActive(true);
}

void UIMapArea::OnMapButtonSelected() {
    m_mapDisplay->SetTeleportLocation(*this);
    m_mapDisplay->MoveTeleportPopup();
    m_mapDisplay->ToggleTeleportPopup(true);
}

}  // namespace orvex
