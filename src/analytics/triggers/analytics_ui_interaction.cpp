/*
 * Reports a click on an interface element together with the names of the element and its screen.
 * OnStart settles both names once, so renaming the objects later does not change the reports.
 */
#include "analytics/triggers/analytics_ui_interaction.h"

#include "analytics/analytics_service.h"
#include "analytics/events/ui_events.h"
#include "ui/kit/ui_canvas.h"

namespace orvex::Analytics {

DESCRIBE_TYPE(AnalyticsUIInteraction) {
    FIELD(m_name);
    FIELD(m_screenName);
    OPERATION(FireUIInteraction);
}

void AnalyticsUIInteraction::FireUIInteraction() {
    AnalyticsService::EmitEvent(Events::UIInteraction{.screen = m_screenName, .component = m_name});
}

void AnalyticsUIInteraction::OnStart() {
    if (m_name.empty()) m_name = Owner().Name();
    // Without a canvas above, the screen name set in the scene stays in use.
    if (const Ref<UICanvas> screen = GetComponentInParent<UICanvas>()) m_screenName = screen->Owner().Name();
}

}  // namespace orvex::Analytics
