#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class PooledObject;

/// Destroys its object some time after it is enabled.
class AutoDestroy : public Component {
    DECLARE_TYPE(AutoDestroy, Component);

public:
    Routine SelfDestruct();

private:
    void OnEnable() override { m_countdown = StartRoutine(SelfDestruct()); }
    void OnDisable() override;

    float m_waitTime = 1;  ///< Seconds.
    EventList<> m_beforeDestroy;
    bool m_destroyOnDisable = false;
    RoutineHandle m_countdown;
};

/// Some time after it is enabled, leaves an effect in its object's place.
class AutoDestroyWithParticle : public Component {
    DECLARE_TYPE(AutoDestroyWithParticle, Component);

public:
    Routine SelfDestruct();

private:
    void OnEnable() override;

    float m_waitTime = 1;                ///< Seconds.
    Ref<PooledObject> m_objectTemplate;  ///< Optional.
    bool m_destroy = true;               ///< Off, the object is only deactivated.
    RoutineHandle m_countdown;
};

}  // namespace orvex
