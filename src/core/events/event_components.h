#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Runs authored calls for every game event of one class, while it is enabled.
class GameEventListener : public Component {
    DECLARE_TYPE(GameEventListener, Component);

public:
    void Check(Faults& faults) const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Respond() { m_eventResponse.Raise(); }

    std::string m_event;  ///< The class's name.
    EventList<> m_eventResponse;
    const Type* m_eventType = nullptr;
};

/// Lets event lists and animations raise a game event, with all its fields at zero.
class GameEventTrigger : public Component {
    DECLARE_TYPE(GameEventTrigger, Component);

public:
    void TriggerEvent();
    void Check(Faults& faults) const override;

private:
    std::string m_event;  ///< The class's name.
};

}  // namespace orvex
