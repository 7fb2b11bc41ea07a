/*
 * Turns area changes into analytics events. Both handlers are exposed as operations so that a
 * scene can bind them.
 */
#include "analytics/triggers/analytics_area_events.h"

#include "analytics/analytics_service.h"
#include "analytics/events/application_events.h"
#include "platform/game_status.h"

namespace orvex::Analytics {

DESCRIBE_TYPE(AnalyticsAreaEvents) {
    OPERATION(OnAreaEnter);
    OPERATION(OnAreaExit);
}

void AnalyticsAreaEvents::OnAreaEnter(AreaType area) {
    AnalyticsService::EmitEvent(Events::AreaEnter{.areaEntered = area});
}

void AnalyticsAreaEvents::OnAreaExit(AreaType area) {
    const Platform::IAreaStatus* areas = Platform::IAreaStatus::Instance.Get();
    const Platform::IPlayerStatus* player = Platform::IPlayerStatus::Instance.Get();
    // Entering at 100 and leaving at 130 unscaled seconds reports 30. Without an area status the
    // time is 0, and without a player nothing counts as held.
    AnalyticsService::EmitEvent(
        Events::AreaExit{.areaExited = area,
                         .timeSpentInArea = areas ? Time::UnscaledNow() - areas->TimeEnteredArea() : 0,
                         .wasHoldingObject = player && player->IsHoldingSomething()});
}

}  // namespace orvex::Analytics
