/*
 * Follows the trigger volumes the player is inside and turns changes into area events. OnAreaEnter
 * and OnAreaExit keep m_areaPath in order of entry, and EnterLatestVolume calls EnterArea when the
 * last volume's area differs from the current one. Once every volume has been left, the current
 * area stays as it was.
 */
#include "world/areas/area_manager.h"

#include "core/events/world_events.h"
#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "world/areas/area_components.h"

namespace orvex {
namespace {

AreaUnlocksPlayerDataObject& AreaUnlocks() { return PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>(); }

}  // namespace

DESCRIBE_TYPE(AreaManager) {
    FIELD(m_onAreaEnterEvent);
    FIELD(m_onAreaExitEvent);
    OPERATION(EnterArea);
    OPERATION(UnlockArea);
}

void AreaManager::OnStart() {
    // The manager that starts last wins and replaces the earlier one.
    if (Instance) Destroy(*Instance);
    Instance = this;
    Platform::IAreaStatus::Instance = this;
    OnIntitialized->Raise();
}

bool AreaManager::IsUnlocked(AreaType area) { return AreaUnlocks().IsAreaUnlocked(area); }

void AreaManager::OnAreaEnter(AreaTriggerCollider& areaCollider) {
    m_areaPath.emplace_back(&areaCollider);
    EnterLatestVolume();
}

void AreaManager::OnAreaExit(AreaTriggerCollider& areaCollider) {
    const auto first = std::ranges::find(m_areaPath, &areaCollider, &Ref<AreaTriggerCollider>::Get);
    // Takes out a single entry, the oldest for this volume. From A, B, A the first A goes, and A
    // is still the latest.
    if (first != m_areaPath.end()) m_areaPath.erase(first);
    EnterLatestVolume();
}

void AreaManager::EnterLatestVolume() {
    // A volume that goes with its scene reports no exit.
    std::erase_if(m_areaPath, [](const Ref<AreaTriggerCollider>& volume) { return !volume; });
    // Moving between two volumes of the same area raises nothing, and neither does leaving A while
    // B, entered later, is still occupied.
    if (!m_areaPath.empty() && m_areaPath.back()->m_areaType != m_currentArea) EnterArea(m_areaPath.back()->m_areaType);
}

void AreaManager::EnterArea(AreaType areaEntered) {
    GameEventOnAreaEntered event;
    event.m_areaEntered = areaEntered;
    event.m_areaLeft = m_currentArea;
    event.Trigger();

    m_onAreaExitEvent.Raise(m_currentArea);
    OnAreaExited->Raise(m_currentArea);
    // Changed between the exit and enter events, so that listeners to the latter already read the
    // new area and its time.
    m_currentArea = areaEntered;
    m_timeEnteredArea = Time::UnscaledNow();
    m_onAreaEnterEvent.Raise(areaEntered);
    OnAreaEntered->Raise(areaEntered);
    UnlockArea(areaEntered);
}

void AreaManager::UnlockArea(AreaType type) {
    if (IsUnlocked(type)) return;
    AreaUnlocks().UnlockArea(type);
    OnAreaUnlocked->Raise(type);
}

}  // namespace orvex
