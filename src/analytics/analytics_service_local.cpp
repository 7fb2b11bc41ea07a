/*
 * Writes an event as one log entry: a heading with the event's name, then a line for each
 * parameter, first the event's own and then those on the user, session and device.
 */
#include "analytics/analytics_service_local.h"

#include <fmt/format.h>

#include "core/logging/logging.h"
#include "engine/localisation/localisation.h"

namespace orvex::Analytics {
namespace {

// Preferred to the template below for an optional string, since a plain function wins over a
// template on an equal match. Without a value it prints Null.
std::string ToText(const std::optional<std::string>& text) { return text.value_or("Null"); }
std::string ToText(auto value) { return fmt::to_string(value); }

}  // namespace

void AnalyticsServiceLocal::EmitEventInternal(const ReflectedEvent& event) {
    const PlatformInformation& info = PlatformInfo();
    // Copied because the event is const and the common parameters are appended to it.
    std::vector<ReflectedEvent::Parameter> parameters = event.parameters;
    parameters.insert(parameters.end(), {{"userID", UserID()},
                                         {"sessionID", SessionID},
                                         {"gameVersion", GameVersion()},
                                         {"vrHeadsetMake", info.vrHeadsetMake},
                                         {"vrHeadsetModel", info.vrHeadsetModel},
                                         {"osVersion", info.osVersion},
                                         {"language", Localisation::CurrentLanguage()}});

    std::string text = fmt::format("{} | Got event {}...", ServiceName, event.name);
    for (const auto& [name, value] : parameters) {
        text += fmt::format("\n{} = {}", name, std::visit([](const auto& held) { return ToText(held); }, value));
    }
    Logging::LogAlways(text);
}

}  // namespace orvex::Analytics
