/*
 * Maps each type that a reflected parameter can hold to its member of the wire value, by overload.
 * A new type in the variant needs its own overload here.
 */
#include "analytics/client/event_parameter.h"

namespace orvex::Tidewell::Analytics {
namespace {

EventParamValue ToWireValue(const Text& text) { return {.StringValue = text}; }
EventParamValue ToWireValue(int value) { return {.IntValue = value}; }
// False gives 0 and "false", so the text still tells it from an integer that was never set.
EventParamValue ToWireValue(bool value) { return {.IntValue = value ? 1 : 0, .StringValue = value ? "true" : "false"}; }
EventParamValue ToWireValue(float value) { return {.FloatValue = value}; }
EventParamValue ToWireValue(double value) { return {.DoubleValue = value}; }

}  // namespace

EventParamElement ToWireParameter(const orvex::Analytics::ReflectedEvent::Parameter& parameter) {
    return {std::string(parameter.name),
            std::visit([](const auto& value) { return ToWireValue(value); }, parameter.value)};
}

}  // namespace orvex::Tidewell::Analytics
