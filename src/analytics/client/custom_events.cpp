/*
 * Turns ready-made events into records and hands them to an AnalyticsService by two routes.
 * CustomEvent::Emit goes through reflection and converts what it finds in an AnalyticsEvent, so a
 * new field has to be listed in the type's description as well as declared. The post events skip
 * reflection and share one helper, which sends the post's id as the single parameter.
 */
#include "analytics/client/custom_events.h"

#include "analytics/client/event_parameter.h"
#include "engine/content/project.h"
#include "engine/system/system_info.h"

namespace orvex::Tidewell::Analytics {
namespace {

using orvex::Analytics::ReflectedEvent;

void AddPostEvent(std::string_view name, const std::string& postId, AnalyticsService& service) {
    service.AddEvent(service.NewRecord(name, {{"PostId", {.StringValue = postId}}}));
}

}  // namespace

DESCRIBE_TYPE(AnalyticsEvent) {
    FIELD(sku);
    FIELD(version);
    FIELD(deviceLanguage);
    FIELD(deviceModel);
    FIELD(isDev);
}

// Takes a snapshot of the platform and project settings; isDev keeps the initializer from the
// class.
AnalyticsEvent::AnalyticsEvent()
    : sku(SystemInfo::Get().platform),
      version(ProjectSettings::Get().version),
      deviceLanguage(SystemInfo::Get().language),
      deviceModel(SystemInfo::Get().deviceModel) {}

void CustomEvent::Emit(const AnalyticsEvent& event, AnalyticsService& service) {
    const ReflectedEvent reflected = ReflectedEvent::Of(event);
    std::vector<EventParamElement> parameters;
    for (const ReflectedEvent::Parameter& parameter : reflected.parameters) {
        parameters.push_back(ToWireParameter(parameter));
        // ToWireParameter gives a true flag both 1 and "true". Clearing the integer leaves 0
        // beside "true", so here only the text tells true from false.
        if (std::holds_alternative<bool>(parameter.value)) parameters.back().Value.IntValue = 0;
    }
    service.AddEvent(service.NewRecord(reflected.name, std::move(parameters)));
}

void PostButtonClickEvent::Emit(const std::string& postId, AnalyticsService& service) {
    AddPostEvent("Post Button Click", postId, service);
    LogInfo("Post Button Click event added");
}

void PostImpressionEvent::Emit(const std::string& postId, AnalyticsService& service) {
    LogInfo("making new event");
    service.Log("adding event to the service");
    AddPostEvent("Post Impression", postId, service);
    service.Log("Post impression event added");
}

void PostOpenEvent::Emit(const std::string& postId, AnalyticsService& service) {
    AddPostEvent("Post Open", postId, service);
    service.Log("Post open event added");
}

}  // namespace orvex::Tidewell::Analytics
