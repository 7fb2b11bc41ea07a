#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "engine/ui/events/event_handlers.h"

namespace orvex::Analytics {

/// Marks the component at the root of a screen. Clicks below it are reported under its object's name.
class IScreen : public Interface {};

/// Reports clicks on its element.
class AnalyticsUIInteraction : public Component, public IPointerClickHandler {
    DECLARE_TYPE(AnalyticsUIInteraction, Component, IPointerClickHandler);

public:
    void OnPointerClick(PointerEventData& /*event*/) override { FireUIInteraction(); }
    void FireUIInteraction();

private:
    void OnStart() override;

    std::string m_name;                       ///< Empty: the object's.
    std::optional<std::string> m_screenName;  ///< Only counts outside any screen.
};

}  // namespace orvex::Analytics
