#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "world/startup/scene_config.h"

namespace orvex {

/// Sends the player to an area when an event list asks.
class TeleportPlayerToLocation : public Component {
    DECLARE_TYPE(TeleportPlayerToLocation, Component);

public:
    void TeleportPlayer() { StartRoutine(TeleportRoutine()); }

private:
    Routine TeleportRoutine();

    AreaType m_location = AreaType::Unknown;
    float m_teleportDelay = 0;
    float m_blinkTime = 1;  ///< Seconds for both fades together.
};

/// Sends the player to a spot from which two areas are seen, and shows each at the higher of its levels of detail.
class TeleportPlayerToPosition : public Component {
    DECLARE_TYPE(TeleportPlayerToPosition, Component);

public:
    void Teleport();

private:
    void OnStart() override;

    AreaType m_teleportFromArea = AreaType::Unknown;
    AreaType m_teleportToArea = AreaType::Unknown;
    Ref<Object> m_teleportPosition;
    float m_blinkTime = 1;  ///< Seconds for both fades together.

    std::optional<AreaLODData> m_mergedLod;
};

/// For a button that leads to an area.
class TeleportUIButton : public Component {
    DECLARE_TYPE(TeleportUIButton, Component);

public:
    void Teleport();

    AreaType m_areaType = AreaType::Unknown;
};

/// The merge of two areas' tables in the scene configuration in use. Nothing if either has none, or if levels of detail
/// are switched off.
std::optional<AreaLODData> MergedLODOf(AreaType first, AreaType second);

}  // namespace orvex
