#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "engine/ui/events/event_handlers.h"

namespace orvex::Analytics {

/// Reports clicks on its element, under the name of the `UICanvas` above it.
class AnalyticsUIInteraction : public Component, public IPointerClickHandler {
    DECLARE_TYPE(AnalyticsUIInteraction, Component, IPointerClickHandler);

public:
    void OnPointerClick(PointerEventData& /*event*/) override { FireUIInteraction(); }
    void FireUIInteraction();

private:
    void OnStart() override;

    std::string m_name;                       ///< Empty: the object's.
    std::optional<std::string> m_screenName;  ///< Only counts outside any canvas.
};

}  // namespace orvex::Analytics
