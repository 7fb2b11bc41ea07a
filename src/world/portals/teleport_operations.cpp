/*
 * Components that pass a request to move the player on to `Player::Instance`. Only
 * `TeleportPlayerToPosition` has something to prepare: its `OnStart` merges the detail tables of
 * its two areas, and `Teleport` hands over that stored result, or null where there was nothing to
 * merge.
 */
#include "world/portals/teleport_operations.h"

#include "player/rig/player.h"
#include "world/startup/scene_loader.h"

namespace orvex {

std::optional<AreaLODData> MergedLODOf(AreaType first, AreaType second) {
    const SceneConfig& scenes = *SceneLoader::Instance->SceneConfig;
    const AreaLODData* lodA = scenes.GetLODData(first);
    const AreaLODData* lodB = scenes.GetLODData(second);
    if (!scenes.m_useLODs || !lodA || !lodB) return {};
    return AreaLODData::Merge(*lodA, *lodB);
}

DESCRIBE_TYPE(TeleportPlayerToLocation) {
    FIELD(m_location);
    FIELD(m_teleportDelay);
    FIELD(m_blinkTime);
    OPERATION(TeleportPlayer);
}

Routine TeleportPlayerToLocation::TeleportRoutine() {
    if (m_teleportDelay > 0) co_await Seconds(m_teleportDelay);
    // The blink is split evenly: 1 second gives 0.5 for each fade.
    Player::Instance->Teleport(m_location, {.fadeInTime = m_blinkTime / 2, .fadeOutTime = m_blinkTime / 2});
}

DESCRIBE_TYPE(TeleportPlayerToPosition) {
    FIELD(m_teleportFromArea);
    FIELD(m_teleportToArea);
    FIELD(m_teleportPosition).Required();
    FIELD(m_blinkTime);
    OPERATION(Teleport);
}

// Taken once, so a later change to the tables or to `m_useLODs` does not reach this component.
void TeleportPlayerToPosition::OnStart() { m_mergedLod = MergedLODOf(m_teleportFromArea, m_teleportToArea); }

void TeleportPlayerToPosition::Teleport() {
    Player::Instance->TeleportWithLODData(
        m_teleportToArea, m_mergedLod ? &*m_mergedLod : nullptr,
        {.fadeInTime = m_blinkTime / 2, .fadeOutTime = m_blinkTime / 2, .customLocation = m_teleportPosition});
}

DESCRIBE_TYPE(TeleportUIButton) {
    FIELD(m_areaType);
    OPERATION(Teleport);
}

void TeleportUIButton::Teleport() { Player::Instance->Teleport(m_areaType); }

}  // namespace orvex
