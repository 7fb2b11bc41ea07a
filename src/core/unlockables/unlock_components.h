#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/scene/component.h"

namespace orvex {

class Unlockable;

/// Unlocks what the player has from the start.
class DefaultUnlocks : public Component {
    DECLARE_TYPE(DefaultUnlocks, Component);

    void OnCreate() override;

    std::vector<Ref<Unlockable>> m_unlockables;
};

/// Shows or hides its object by the state of an unlockable, from its start on.
class DisplayBasedOnUnlockable : public Component {
    DECLARE_TYPE(DisplayBasedOnUnlockable, Component);

public:
    /// At the start only the `Seen` flag counts as seen; afterwards any new flag does.
    enum class DisplayType {
        DisplayWhileNotUnlocked,
        DisplayWhileUnlockNotSeen,
        DisplayWhenUnlocked,
        DisplayWhenUnlockedSeen
    };

    void TurnObjectOn() { Owner().SetActive(true); }
    void TurnObjectOff() { Owner().SetActive(false); }

private:
    void OnStart() override;
    void Follow(bool hasHappened, Event<>& happening, bool shownAfterwards);

    Ref<Unlockable> m_unlockable;
    DisplayType m_displayType = DisplayType::DisplayWhileNotUnlocked;
};

/// Hides its object if an area is unlocked when it starts.
class DisplayBasedOnMapAreaUnlockable : public Component {
    DECLARE_TYPE(DisplayBasedOnMapAreaUnlockable, Component);

    void OnStart() override;

    AreaType m_areaType = AreaType::Unknown;
};

}  // namespace orvex
