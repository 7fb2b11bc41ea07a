#pragma once

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace orvex {

class AreaUnlocksPlayerDataObject;
class UIMapDisplay;

/// An area's button on the map. It can be pressed while that area is unlocked and the player is elsewhere.
class UIMapArea : public Component {
    DECLARE_TYPE(UIMapArea, Component);

public:
    /// Whether it can be pressed.
    bool Unlocked() const;
    /// Whether its area was unlocked at the last refresh.
    bool IsAreaUnlocked() const { return m_unlocked; }
    void OnMapButtonSelected();
    /// Reveals it, unless it is known to be unlocked already.
    void Unlock();
    void UpdateUnlockStatus(const AreaUnlocksPlayerDataObject& unlocks);

    AreaType m_mapArea = AreaType::Unknown;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAreaUpdate(AreaType currentArea);
    Ref<engine::Button> Button() const;

    Ref<UIMapDisplay> m_mapDisplay;    ///< The nearest above it unless set.
    std::vector<AreaType> m_subAreas;  ///< Where the player also counts as being here.
    Ref<Object> m_unlockEffects;
    Ref<Object> m_playerIcon;      ///< Optional.
    Ref<Object> m_lockMark;        ///< Optional: shown while the area is locked.
    Ref<engine::Button> m_button;  ///< The one on its object unless set.

    bool m_updateUnlockStateOnNextEnable = false;
    bool m_unlocked = false;
};

}  // namespace orvex
