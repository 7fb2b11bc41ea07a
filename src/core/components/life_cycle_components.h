#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Lets content react to its own life cycle.
class GenericEventTriggers : public Component {
    DECLARE_TYPE(GenericEventTriggers, Component);

    void OnEnable() override { m_onObjectEnable.Raise(); }
    void OnDisable() override { m_onObjectDisable.Raise(); }
    void OnStart() override { m_onObjectStart.Raise(); }
    void OnDestroy() override { m_onObjectDestroy.Raise(); }

    EventList<> m_onObjectEnable;
    EventList<> m_onObjectDisable;
    EventList<> m_onObjectStart;
    EventList<> m_onObjectDestroy;
};

/// Deactivates its object a while after each time that it is enabled.
class DisableAfterTime : public Component {
    DECLARE_TYPE(DisableAfterTime, Component);

    void OnEnable() override { StartRoutine(DisableLater()); }
    Routine DisableLater();

    float m_seconds = 1;  ///< Scaled. Content calls it "sec".
    bool m_onlyOnce = false;
};

/// Destroys its object once that has no children, after telling the object's components "AboutToDestroy".
class ObjectDestroyWhenNoChildren : public Component {
    DECLARE_TYPE(ObjectDestroyWhenNoChildren, Component);

    void OnFrame() override;
};

/// Keeps another object active exactly while it is not enabled itself.
class OppositeObjectEnabler : public Component {
    DECLARE_TYPE(OppositeObjectEnabler, Component);

    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> m_oppositeObject;
};

/// Marks an object that is posed for an icon's picture. It does nothing in the game.
class ScreenShotIcon : public Component {
    DECLARE_TYPE(ScreenShotIcon, Component);
};

}  // namespace orvex
