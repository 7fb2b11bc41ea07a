#pragma once

#include <deque>

#include "ui/pad/map/ui_map_area.h"

namespace orvex {

/// A map of the hub, whose buttons open a popup that takes the player to their area.
class UIMapDisplay : public Component {
    DECLARE_TYPE(UIMapDisplay, Component);

public:
    /// For its panel's opening and closing.
    void SetMapActive(bool isActive);
    /// For the popup's button. `fromSettings` is for a map in the settings menu, which the move closes.
    void TeleportToLocation(bool fromSettings);
    void SetTeleportLocation(UIMapArea& mapArea);
    void MoveTeleportPopup();
    void ToggleTeleportPopup(bool shown);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { HidePopup(); }

    void HidePopup() { ToggleTeleportPopup(false); }
    void ApplyAreaUnlocks();
    void OnUnlocksChanged(const AreaUnlocksPlayerDataObject& unlocks);
    void UpdateNotification();
    Routine RevealQueued();

    Ref<Object> m_mapObject;
    Ref<Object> m_mapNotificationObject;  ///< Optional. Shown while reveals are waiting.
    Ref<Object> m_lockedCaption;          ///< Optional. Says what opens a locked area, while there is one.
    Ref<Object> m_teleportPopup;
    std::vector<Ref<UIMapArea>> m_mapButtons;
    float m_unlockEffectsInterval = 0.25F;  ///< Real seconds.

    std::deque<Ref<UIMapArea>> m_unlockedMapButtonsQueue;
    AreaType m_currentSelectedArea = AreaType::Dojo;
    Ref<UIMapArea> m_currentMapArea;
    bool m_isFollowingUnlocks = false;
};

}  // namespace orvex
